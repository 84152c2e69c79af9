#pragma once

#include <QFont>
#include <QString>

namespace dovrinel {

// The interface's text font suits the interface language. The platform's default family is a
// name such as "Sans Serif" that the system's font configuration resolves; asked for text in
// a given language, the configuration may pick a different face (on Debian, a face with
// Hebrew letters for Hebrew). Using that face for the whole interface draws Latin letters,
// digits and Hebrew from one design, and each line needs one face instead of two.

// The family the platform picks for `family` when the text is in `language` ("he", "en"),
// or an empty string where the platform cannot say. Answers are kept, so a language is
// looked up once. Safe to call from any thread.
QString platformFamilyForLanguage(const QString& family, const QString& language);

// The platform's default font with the family it picks for text in `language`. Needs the
// QGuiApplication.
QFont fontForLanguage(const QString& language);

// Makes the platform's choice for `language` the application's font family, keeping the
// platform's default font otherwise. Does nothing without a QApplication.
void applyInterfaceFont(const QString& language);

}  // namespace dovrinel
