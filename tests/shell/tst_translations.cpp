/*
 * Holds the translation files to the key catalogue, both as they lie in the source tree and as
 * compiled into the program, and then asks the running service for the same keys. The languages
 * come from Localisation::supportedLanguages(), so a newly supported language is tested without a
 * change to the loops here. The _data slots turn that list into rows, and the checks read one file
 * or start one service per row. The placeholder test has no rows because it has to hold the
 * languages against each other.
 */
#include "shell/localisation.h"
#include "platform/storage/preferences.h"
#include "platform/text_keys.h"
#include "memory_preferences.h"

#include <QFile>
#include <QMap>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace dovrinel;

namespace {

// DOVRINEL_SOURCE_DIR must be a string literal, since it is joined to the rest of the path at
// compile time.
const QString sourceFolder = QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/translations");
const QString resourceFolder = QStringLiteral(":/assets/translations");

std::vector<std::string_view> catalogueKeys()
{
    std::vector<std::string_view> keys(text_keys::allTextKeys.begin(), text_keys::allTextKeys.end());
    keys.insert(keys.end(), text_keys::spokenTextKeys.begin(), text_keys::spokenTextKeys.end());
    return keys;
}

// As a set, the catalogue can be subtracted from a file's keys and the other way round; a key
// listed twice counts once.
QSet<QString> catalogue()
{
    QSet<QString> keys;
    for (const std::string_view key : catalogueKeys())
        keys.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    return keys;
}

// Looking at one UTF-16 unit at a time is enough, because the Hebrew script lies wholly within the
// range that needs no surrogate pairs. Empty text gives false.
bool hasHebrewLetter(const QString& text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Hebrew)
            return true;
    }
    return false;
}

// Texts that are the same marks in every language and carry no words.
const QSet<QString> languageNeutralKeys{QStringLiteral("app_title"), QStringLiteral("rules_card12_values"),
                                      QStringLiteral("label_value"), QStringLiteral("odds_move_chance")};

}  // namespace

// Qt Test runs a slot once for each row its _data partner adds. A failed QVERIFY returns from the
// slot, so it ends that row and the next row still runs.
class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void fileDefinesEveryKey_data();
    void fileDefinesEveryKey();
    void compiledInFilesMatchSources_data();
    void compiledInFilesMatchSources();
    void serviceFindsEveryKey_data();
    void serviceFindsEveryKey();
    void placeholdersAgreeAcrossLanguages();
};

void TranslationsTest::fileDefinesEveryKey_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");
    for (const QString& language : Localisation::supportedLanguages()) {
        // Each language gives two rows, for example "source he.json" and "compiled-in he.json", so
        // a failure tells which copy is at fault.
        const QString name = language + QStringLiteral(".json");
        QTest::newRow(qPrintable(QStringLiteral("source ") + name))
            << sourceFolder + u'/' + name << language;
        QTest::newRow(qPrintable(QStringLiteral("compiled-in ") + name))
            << resourceFolder + u'/' + name << language;
    }
}

void TranslationsTest::fileDefinesEveryKey()
{
    QFETCH(QString, path);
    QFETCH(QString, language);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isObject());
    const QJsonObject object = document.object();

    const QSet<QString> expected = catalogue();
    const QStringList names = object.keys();
    const QSet<QString> present(names.cbegin(), names.cend());
    // The difference is taken in both directions: a key missing from the file fails, and so does a
    // leftover key that the catalogue no longer has.
    const QStringList missing = (expected - present).values();
    const QStringList extra = (present - expected).values();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing: ") + missing.join(u' ')));
    QVERIFY2(extra.isEmpty(), qPrintable(QStringLiteral("not in the catalogue: ") + extra.join(u' ')));

    // Numbers go into a sentence as %1, %2 ...; no other kind of placeholder is filled in.
    static const QRegularExpression placeholder(QStringLiteral(R"(%0|%[sdn]|[{}])"));
    for (auto member = object.begin(); member != object.end(); ++member) {
        const QString key = member.key();
        // Returns the bytes by value, so the pointer from constData() is good only within the
        // expression that makes it.
        const auto where = [&key](const char* what) { return (key + QStringLiteral(": ") + what).toUtf8(); };
        QVERIFY2(member.value().isString(), where("not a string").constData());
        const QString text = member.value().toString();
        QVERIFY2(!text.trimmed().isEmpty(), where("empty").constData());
        // Screens add their own separators and amounts around a text.
        QVERIFY2(text.trimmed() == text, where("surrounding white space").constData());
        QVERIFY2(!text.startsWith(u'$') && !text.endsWith(u'$'), where("carries the currency sign").constData());
        QVERIFY2(!text.endsWith(QStringLiteral(": ")), where("ends with a separator").constData());
        // "%1 of %2" passes, while "%0", "%s" or a brace fails.
        QVERIFY2(!placeholder.match(text).hasMatch(), where("has a placeholder").constData());
        QVERIFY2(!text.contains(u'\n'), where("has a line break").constData());
        // Numbers are written in plain Western digits in both languages.
        for (const QChar c : text)
            QVERIFY2(!c.isDigit() || (c >= u'0' && c <= u'9'), where("has a digit that is not 0-9").constData());
        // One Hebrew letter is enough for "he", so Latin words may stand beside it; in any other
        // language a single one fails.
        if (!languageNeutralKeys.contains(key)) {
            if (language == QLatin1String("he"))
                QVERIFY2(hasHebrewLetter(text), where("has no Hebrew").constData());
            else
                QVERIFY2(!hasHebrewLetter(text), where("has Hebrew in the English file").constData());
        }
    }
}

void TranslationsTest::compiledInFilesMatchSources_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& language : Localisation::supportedLanguages())
        QTest::newRow(qPrintable(language)) << language + QStringLiteral(".json");
}

void TranslationsTest::compiledInFilesMatchSources()
{
    QFETCH(QString, name);
    QFile source(sourceFolder + u'/' + name);
    QFile compiled(resourceFolder + u'/' + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    // Compares raw bytes, so even a change of spacing or line endings needs the resources built
    // again.
    QCOMPARE(compiled.readAll(), source.readAll());
}

void TranslationsTest::serviceFindsEveryKey_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : Localisation::supportedLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void TranslationsTest::serviceFindsEveryKey()
{
    QFETCH(QString, language);
    MemoryPreferences preferences;
    // The language is stored before the service is built and started, so it is there whenever the
    // service reads it.
    preferences.setRaw(preference_keys::locale, language);
    Localisation localisation(preferences);
    localisation.start();
    localisation.loadTexts();

    QCOMPARE(localisation.status(), Localisation::Status::ready);
    QCOMPARE(localisation.currentLanguage(), language);
    for (const std::string_view key : catalogueKeys()) {
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        // A text equal to its own key counts as not found, so no translation may be spelled
        // exactly like its key.
        QVERIFY2(localisation.text(key) != name, qPrintable(name));
    }
}

// A sentence's numbers are its arguments: every language has the same ones, %1 upwards with
// none left out, so a translator may reorder them but never lose one.
void TranslationsTest::placeholdersAgreeAcrossLanguages()
{
    // Takes a single digit after the percent sign, so "%12" would be read as 1.
    static const QRegularExpression numbered(QStringLiteral(R"(%(\d))"));
    const auto placeholdersOf = [](const QString& text) {
        QList<int> found;
        for (auto match = numbered.globalMatch(text); match.hasNext();)
            found << match.next().captured(1).toInt();
        // std::unique drops only neighbouring repeats, so the numbers are sorted first: "%2, %1,
        // %2" gives 2, 1, 2, then 1, 2, 2 and at last 1, 2.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    QMap<QString, QList<int>> first;
    for (const QString& language : Localisation::supportedLanguages()) {
        QFile file(sourceFolder + u'/' + language + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A file that doesn't parse gives an empty object and nothing to loop over here;
        // fileDefinesEveryKey() is the test that reports it.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto member = object.begin(); member != object.end(); ++member) {
            const QList<int> found = placeholdersOf(member.value().toString());
            // With 1 and 3 found, index 1 holds 3 where 2 is due, and the check fails. A text
            // without numbers passes.
            for (int index = 0; index < found.size(); ++index)
                QVERIFY2(found[index] == index + 1, qPrintable(language + u' ' + member.key() + QStringLiteral(": a number left out")));
            // The first language that has a key sets the numbers for it, and later ones must
            // match: 1, 2 against 1 alone fails.
            if (!first.contains(member.key()))
                first.insert(member.key(), found);
            QVERIFY2(first.value(member.key()) == found,
                     qPrintable(language + u' ' + member.key() + QStringLiteral(": other numbers than the first language")));
        }
    }
}

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
