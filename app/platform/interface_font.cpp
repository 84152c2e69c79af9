#include "platform/interface_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#ifdef DOVRINEL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <memory>

namespace dovrinel {

namespace {

#ifdef DOVRINEL_HAS_FONTCONFIG
// Asks fontconfig, as Qt itself does, which face it gives `family` for text in `language`.
QString askFontconfig(const QString& family, const QString& language)
{
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          &FcPatternDestroy);
    const std::unique_ptr<FcLangSet, decltype(&FcLangSetDestroy)> languages(FcLangSetCreate(),
                                                                            &FcLangSetDestroy);
    if (!pattern || !languages)
        return {};
    const QByteArray familyName = family.toUtf8();
    const QByteArray languageTag = language.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.constData()));
    FcLangSetAdd(languages.get(), reinterpret_cast<const FcChar8*>(languageTag.constData()));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* chosen = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &chosen) != FcResultMatch || !chosen)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(chosen));
}
#else
QString askFontconfig(const QString&, const QString&)
{
    return {};
}
#endif

// The answers kept so far, and how many questions went to the platform.
struct KeptAnswers {
    QMutex mutex;
    QHash<QString, QString> answers;
    int platformQuestions = 0;
};

KeptAnswers& keptAnswers()
{
    static KeptAnswers kept;
    return kept;
}

}  // namespace

QString platformFamilyForLanguage(const QString& family, const QString& language)
{
    KeptAnswers& kept = keptAnswers();
    const QString key = family + QLatin1Char('\n') + language;
    // Held while asking, so two threads asking the same question ask it once.
    const QMutexLocker lock(&kept.mutex);
    const auto known = kept.answers.constFind(key);
    if (known != kept.answers.cend())
        return *known;
    ++kept.platformQuestions;
    return *kept.answers.insert(key, askFontconfig(family, language));
}

int platformFamilyQuestionsAsked()
{
    KeptAnswers& kept = keptAnswers();
    const QMutexLocker lock(&kept.mutex);
    return kept.platformQuestions;
}

QString interfaceFamily()
{
    const QString platformDefault = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    const QString family = platformFamilyForLanguage(platformDefault, QStringLiteral("he"));
    return family.isEmpty() ? platformDefault : family;
}

void applyInterfaceFont()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // One family only: a list would make Qt look up fallback faces for every font at once,
    // where a single family looks them up only if a letter is ever missing.
    font.setFamily(interfaceFamily());
    if (font != QApplication::font())
        QApplication::setFont(font);
}

}  // namespace dovrinel
