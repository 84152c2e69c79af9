#include "shell/localisation.h"

#include "platform/language_tag.h"
#include "platform/storage/preferences.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace dovrinel {

namespace {

const QString hebrew = QStringLiteral("he");
const QString english = QStringLiteral("en");

QLocale localeFor(const QString& code)
{
    if (code == hebrew)
        return QLocale(QLocale::Hebrew, QLocale::Israel);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// What went wrong in a JSON document, in our own words: Qt's own description of a parse
// error is translated into the language in use, and the error view speaks English only.
QString describeParseError(QJsonParseError::ParseError error)
{
    switch (error) {
    case QJsonParseError::UnterminatedObject:
        return QStringLiteral("an object is not closed");
    case QJsonParseError::MissingNameSeparator:
        return QStringLiteral("a colon is missing after a name");
    case QJsonParseError::UnterminatedArray:
        return QStringLiteral("an array is not closed");
    case QJsonParseError::MissingValueSeparator:
        return QStringLiteral("a comma is missing between values");
    case QJsonParseError::IllegalValue:
        return QStringLiteral("a value is not valid");
    case QJsonParseError::TerminationByNumber:
        return QStringLiteral("the text ends inside a number");
    case QJsonParseError::IllegalNumber:
        return QStringLiteral("a number is not valid");
    case QJsonParseError::IllegalEscapeSequence:
        return QStringLiteral("an escape sequence is not valid");
    case QJsonParseError::IllegalUTF8String:
        return QStringLiteral("a text is not valid UTF-8");
    case QJsonParseError::UnterminatedString:
        return QStringLiteral("a text is not closed");
    case QJsonParseError::MissingObject:
        return QStringLiteral("an object was expected");
    case QJsonParseError::DeepNesting:
        return QStringLiteral("the document is nested too deeply");
    case QJsonParseError::DocumentTooLarge:
        return QStringLiteral("the document is too large");
    case QJsonParseError::GarbageAtEnd:
        return QStringLiteral("there is more after the end of the document");
    case QJsonParseError::NoError:
        break;
    }
    return QStringLiteral("it cannot be parsed");
}

// Reads one translation file into `table`. Returns what is wrong with the file, in
// English, or an empty string when it was read.
QString readTextTable(const QString& path, QHash<QString, QString>& table)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("does not exist");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened");
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot be read");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // The parser also rejects text that is not valid UTF-8.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return QStringLiteral("is not valid JSON: %1 at offset %2")
            .arg(describeParseError(parseError.error))
            .arg(parseError.offset);
    }
    if (!document.isObject())
        return QStringLiteral("does not hold a JSON object of texts");

    const QJsonObject object = document.object();
    for (auto member = object.begin(); member != object.end(); ++member) {
        // A member that is not a string has no text: it reads as a missing key.
        if (member.value().isString())
            table.insert(member.key(), member.value().toString());
    }
    return {};
}

}  // namespace

Localisation::Localisation(Preferences& preferences, QString translationsRoot, QObject* parent)
    : Texts(parent)
    , preferences_(preferences)
    , translationsRoot_(std::move(translationsRoot))
    , currentLanguage_(startLanguage())
{
}

Localisation::~Localisation()
{
    if (qtTranslator_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(qtTranslator_.get());
}

QStringList Localisation::supportedLanguages()
{
    return {hebrew, english};
}

QString Localisation::languageForStoredTag(const QString& tag)
{
    // Only the language part can match, since the supported languages carry neither a
    // script nor a region.
    const QString code = languageCodeOf(tag);
    for (const QString& supported : supportedLanguages()) {
        if (supported == code)
            return supported;
    }
    return fallbackLanguage();
}

void Localisation::start()
{
    const std::optional<QString> stored = preferences_.readString(preference_keys::locale);
    currentLanguage_ = stored ? languageForStoredTag(*stored) : startLanguage();
}

void Localisation::loadTexts()
{
    if (status_ == Status::failed)
        return;

    // The file name comes only from the fixed list of languages, never from stored text.
    const QString path = translationsRoot_ + u'/' + currentLanguage_ + QStringLiteral(".json");
    QHash<QString, QString> table;
    const QString problem = readTextTable(path, table);
    if (!problem.isEmpty()) {
        status_ = Status::failed;
        texts_.clear();
        errorMessage_ = QStringLiteral("The translation file %1 %2.").arg(path, problem);
        emit loadFailed(errorMessage_);
        return;
    }

    texts_ = std::move(table);
    status_ = Status::ready;
    applyToApplication();
}

Qt::LayoutDirection Localisation::layoutDirection() const
{
    return currentLanguage_ == hebrew ? Qt::RightToLeft : Qt::LeftToRight;
}

QString Localisation::text(std::string_view key) const
{
    const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    const auto found = texts_.constFind(name);
    return found == texts_.cend() ? name : *found;
}

void Localisation::changeLanguage(const QString& code)
{
    if (status_ == Status::failed || !supportedLanguages().contains(code) || code == currentLanguage_)
        return;

    currentLanguage_ = supportedLanguages().at(supportedLanguages().indexOf(code));
    loadTexts();
    if (status_ != Status::ready)
        return;

    emit languageChanged(currentLanguage_);
    preferences_.writeString(preference_keys::locale, currentLanguage_);
}

void Localisation::applyToApplication()
{
    // Plain Western digits in both languages: neither locale swaps the digit set.
    QLocale::setDefault(localeFor(currentLanguage_));

    if (!QCoreApplication::instance())
        return;

    // Qt's own texts (standard dialogs, context menus) for the language, when Qt ships them.
    auto translator = std::make_unique<QTranslator>();
    const bool loaded = translator->load(QStringLiteral("qtbase_") + currentLanguage_,
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtTranslator_) {
        QCoreApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    if (loaded && QCoreApplication::installTranslator(translator.get()))
        qtTranslator_ = std::move(translator);

    // Set after the translator, whose own direction hint must not win.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(layoutDirection());
}

}  // namespace dovrinel
