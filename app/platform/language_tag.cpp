#include "platform/language_tag.h"

#include <QStringList>

namespace dovrinel {

LanguageTag parseLanguageTag(const QString& tag)
{
    const QStringList parts = tag.split(u'_');
    LanguageTag parsed;
    parsed.language = parts.value(0);
    if (parts.size() == 2) {
        (parts.at(1).size() == 4 ? parsed.script : parsed.region) = parts.at(1);
    } else if (parts.size() >= 3) {
        parsed.script = parts.at(1);
        parsed.region = parts.at(2);
    }
    return parsed;
}

QString languageCodeOf(const QString& tag)
{
    const QString code = parseLanguageTag(tag).language;
    // Codes that older systems still store for a language that has since been renamed.
    if (code == QLatin1String("iw"))
        return QStringLiteral("he");
    return code;
}

}  // namespace dovrinel
