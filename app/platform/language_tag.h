#pragma once

#include <QString>

namespace dovrinel {

// A stored language tag read as language[_script][_region]: the parts are split at "_"
// only; with two parts the second is a script when it is four characters long and a region
// otherwise; with three they are language, script and region. Nothing is lower-cased.
struct LanguageTag {
    QString language;
    QString script;
    QString region;
};

LanguageTag parseLanguageTag(const QString& tag);

// The language code a tag names, with a legacy code replaced by its current one ("iw" is
// "he"). Compared as it stands: "HE" and "he-IL" name no language the game knows.
QString languageCodeOf(const QString& tag);

}  // namespace dovrinel
