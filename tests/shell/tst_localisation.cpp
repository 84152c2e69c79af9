/*
 * Checks how the interface language is chosen, loaded, switched and stored. Every test gets a
 * fresh temporary folder with a small Hebrew and a small English file, and a Localisation is
 * pointed at that folder and at a preferences object. The order of calls matters: start() picks
 * the language from the stored entry, loadTexts() then reads its file, and changeLanguage() later
 * swaps texts, direction and stored choice together. Layout direction, default locale and Qt's
 * translations belong to the whole process, so they carry over between tests unless a test or
 * init() sets them.
 */
#include "app_fixture.h"
#include "platform/language_tag.h"
#include "platform/storage/preferences.h"
#include "shell/localisation.h"
#include "memory_preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dovrinel;

namespace {

// Returns what went wrong, or an empty string once the file holds `bytes`.
[[nodiscard]] QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    // write() returns the number of bytes taken, or -1 on failure, so one comparison catches both
    // a short write and a failed one.
    if (file.write(bytes) != bytes.size())
        return QStringLiteral("short write to %1: %2").arg(path, file.errorString());
    return {};
}

// Small stand-ins for the shipped files: a few keys, one that only English has, an empty
// text and a member that is not a string.
const QByteArray hebrewFile = R"({
    "start_game": "התחל משחק",
    "bank": "קופה",
    "hidden": "",
    "round": 7
})";

// Holds a proper text for each key that is odd or absent in the Hebrew file, so a silent fall back
// to English would show up as a wrong result.
const QByteArray englishFile = R"({
    "start_game": "Start game",
    "bank": "Bank",
    "hidden": "Hidden",
    "round": "Round",
    "play_again": "Play again"
})";

}  // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// init() and cleanup() surround every row, not just every slot, so a row may damage the files
// without harming the next.
class LocalisationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tagSplitsIntoItsParts_data();
    void tagSplitsIntoItsParts();
    void storedTagSelectsLanguage_data();
    void storedTagSelectsLanguage();
    void startReadsStoredChoice_data();
    void startReadsStoredChoice();
    void firstRunIsHebrewRightToLeft();
    void storedEnglishIsLeftToRight();
    void lookupFollowsCurrentFileOnly();
    void brokenFileFailsForGood_data();
    void brokenFileFailsForGood();
    void byteOrderMarkIsAccepted();
    void changeToCurrentLanguageDoesNothing();
    void unsupportedCodeIsIgnored_data();
    void unsupportedCodeIsIgnored();
    void changeLanguageSwitchesAndStores();
    void failedChangeStoresNothing();
    void choiceSurvivesRestart();

private:
    // Valid only between init() and cleanup(), because folder_ is null outside them.
    QString root() const { return folder_->path(); }
    std::unique_ptr<Localisation> started(Preferences& preferences);

    // Owns the folder on disk: destroying the object deletes the files as well.
    std::unique_ptr<QTemporaryDir> folder_;
};

// Runs before each test and each data row. If a check in here fails, Qt Test does not run the test
// itself, so the tests may rely on both files being there.
void LocalisationTest::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    REQUIRE_OK(writeFile(root() + QStringLiteral("/he.json"), hebrewFile));
    REQUIRE_OK(writeFile(root() + QStringLiteral("/en.json"), englishFile));
    // Start every test from a direction neither language sets by accident.
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
}

void LocalisationTest::cleanup()
{
    folder_.reset();
}

// Brings a Localisation to the point the program reaches after its start. The result goes on using
// the preferences it was given, so callers declare those first and they are destroyed last. Tests
// that watch the loading itself, or that stop before it, make the calls on their own.
std::unique_ptr<Localisation> LocalisationTest::started(Preferences& preferences)
{
    // The folder is handed over here, but no file is read until loadTexts(), which needs the
    // language that start() has chosen.
    auto localisation = std::make_unique<Localisation>(preferences, root());
    localisation->start();
    localisation->loadTexts();
    return localisation;
}

void LocalisationTest::tagSplitsIntoItsParts_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("region");

    QTest::newRow("language") << "he" << "he" << "" << "";
    QTest::newRow("region") << "en_US" << "en" << "" << "US";
    // The length of the second part tells a script from a region: Hebr has four letters and is a
    // script, while US has two and is a region.
    QTest::newRow("four letters are a script") << "he_Hebr" << "he" << "Hebr" << "";
    QTest::newRow("three parts") << "en_Latn_US" << "en" << "Latn" << "US";
    QTest::newRow("a dash does not split") << "he-IL" << "he-IL" << "" << "";
    // Parsing does not normalise. The upper case survives here, and that is why HE fails to select
    // Hebrew in the next table.
    QTest::newRow("case is kept") << "HE_il" << "HE" << "" << "il";
    QTest::newRow("empty") << "" << "" << "" << "";
}

void LocalisationTest::tagSplitsIntoItsParts()
{
    QFETCH(QString, tag);
    const LanguageTag parsed = parseLanguageTag(tag);
    // QTEST compares with the column of that name in the current row, so the expected parts need
    // no QFETCH.
    QTEST(parsed.language, "language");
    QTEST(parsed.script, "script");
    QTEST(parsed.region, "region");
}

void LocalisationTest::storedTagSelectsLanguage_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("language");

    QTest::newRow("he") << "he" << "he";
    QTest::newRow("en") << "en" << "en";
    // iw is the old ISO 639 code for Hebrew, which some systems still report, so it has to lead to
    // the same file as he.
    QTest::newRow("legacy iw") << "iw" << "he";
    QTest::newRow("iw with region") << "iw_IL" << "he";
    QTest::newRow("he with region") << "he_IL" << "he";
    QTest::newRow("en with region") << "en_US" << "en";
    QTest::newRow("en with script and region") << "en_Latn_US" << "en";
    QTest::newRow("he with script") << "he_Hebr" << "he";
    // Only "_" separates the parts, and the code is compared as it stands.
    QTest::newRow("dash separated hebrew") << "he-IL" << "en";
    QTest::newRow("upper case") << "HE" << "en";
    QTest::newRow("upper case legacy") << "IW" << "en";
    // A surplus part does not spoil the tag: the language is taken from before the first
    // underscore, and he is enough.
    QTest::newRow("hebrew with two regions") << "he_Hebr_IL_x" << "he";
    // A tag that names no supported language gives English, whereas an absent entry gives Hebrew;
    // startReadsStoredChoice shows both side by side.
    QTest::newRow("unsupported") << "fr" << "en";
    QTest::newRow("unsupported with region") << "fr_FR" << "en";
    QTest::newRow("empty") << "" << "en";
    QTest::newRow("only a separator") << "_" << "en";
    QTest::newRow("region only") << "_IL" << "en";
    // The code must match as a whole. This row and the next would catch a comparison by prefix in
    // either direction.
    QTest::newRow("prefix of a code") << "h" << "en";
    QTest::newRow("code with extra letters") << "heb" << "en";
    QTest::newRow("surrounding space") << " he" << "en";
    // The result becomes part of a file name, so these rows hold it to the two known codes,
    // whatever text the preferences contain.
    QTest::newRow("path outside the folder") << "../../etc/passwd" << "en";
    QTest::newRow("path through a folder") << "he/../en" << "en";
    QTest::newRow("absolute path") << "/he" << "en";
}

void LocalisationTest::storedTagSelectsLanguage()
{
    QFETCH(QString, tag);
    QFETCH(QString, language);
    // Called on the class, without an object: the answer depends on the tag alone and not on files
    // or preferences.
    QCOMPARE(Localisation::languageForStoredTag(tag), language);
}

void LocalisationTest::startReadsStoredChoice_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("language");

    // An invalid QVariant stands for a missing entry, and that is a first run, hence Hebrew.
    QTest::newRow("nothing stored") << QVariant() << "he";
    QTest::newRow("he") << QVariant(QStringLiteral("he")) << "he";
    QTest::newRow("en") << QVariant(QStringLiteral("en")) << "en";
    QTest::newRow("en_US") << QVariant(QStringLiteral("en_US")) << "en";
    QTest::newRow("he_IL") << QVariant(QStringLiteral("he_IL")) << "he";
    QTest::newRow("fr") << QVariant(QStringLiteral("fr")) << "en";
    // A valid QVariant that holds an empty string counts as stored, so it takes the path of an
    // unsupported tag and gives English, unlike the missing entry above.
    QTest::newRow("empty string") << QVariant(QString()) << "en";
    QTest::newRow("path") << QVariant(QStringLiteral("../en")) << "en";
    // Not a string at all: read as nothing stored.
    QTest::newRow("a number") << QVariant(3) << "he";
}

void LocalisationTest::startReadsStoredChoice()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, language);

    MemoryPreferences preferences;
    // Storing the invalid value would create an entry; skipping it leaves the key truly absent.
    if (stored.isValid())
        preferences.setRaw(preference_keys::locale, stored);
    // Built by hand, because started() would also load the texts and this test is about the state
    // between the two calls.
    Localisation localisation(preferences, root());
    localisation.start();

    QCOMPARE(localisation.currentLanguage(), language);
    // Choosing a language neither loads its texts nor rewrites the stored entry.
    QCOMPARE(localisation.status(), Localisation::Status::loading);
    // Until the texts are loaded a lookup gives back the key itself, so a caller gets something to
    // show and not a failure.
    QCOMPARE(localisation.text("start_game"), QStringLiteral("start_game"));
    // Values put in with setRaw() are not listed in writtenKeys(), so the list tells what
    // Localisation wrote and not what the test prepared.
    QVERIFY(preferences.writtenKeys().isEmpty());
    QCOMPARE(preferences.raw(preference_keys::locale), stored);
}

void LocalisationTest::firstRunIsHebrewRightToLeft()
{
    MemoryPreferences preferences;
    const auto localisation = started(preferences);

    QCOMPARE(localisation->status(), Localisation::Status::ready);
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("he"));
    QCOMPARE(localisation->layoutDirection(), Qt::RightToLeft);
    // The line above asks Localisation for its answer; this one checks that the answer was also
    // applied to the application, from which the widgets take their direction.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QCOMPARE(localisation->text("start_game"), QStringLiteral("התחל משחק"));
    // A default-constructed QLocale is the process-wide default, so this holds only if
    // Localisation has replaced that default.
    QCOMPARE(QLocale().language(), QLocale::Hebrew);
    // Amounts stay in plain Western digits.
    QCOMPARE(QLocale().toString(9876543).remove(QLocale().groupSeparator()), QStringLiteral("9876543"));
    // Qt's standard controls speak Hebrew too.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
    // Hebrew was assumed here, not chosen by the user, so it must not be stored as if it were a
    // choice.
    QVERIFY(preferences.writtenKeys().isEmpty());
}

void LocalisationTest::storedEnglishIsLeftToRight()
{
    // Starts from the opposite direction, so that left to right has to be set and cannot merely be
    // what was there before.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QStringLiteral("en"));
    const auto localisation = started(preferences);

    QCOMPARE(localisation->status(), Localisation::Status::ready);
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("en"));
    QCOMPARE(localisation->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(localisation->text("start_game"), QStringLiteral("Start game"));
    QCOMPARE(QLocale().language(), QLocale::English);
    // Removing the separators leaves the digits to compare: 9,876,543 becomes 9876543.
    QCOMPARE(QLocale().toString(9876543).remove(QLocale().groupSeparator()), QStringLiteral("9876543"));
    // translate() returns its source text when no translation is installed, so this also fails if
    // Hebrew translations from an earlier test are still active.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY(preferences.writtenKeys().isEmpty());
}

void LocalisationTest::lookupFollowsCurrentFileOnly()
{
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("he"));

    QCOMPARE(localisation->text("no_such_key"), QStringLiteral("no_such_key"));
    // Only English has it; Hebrew shows the key, not the English text.
    QCOMPARE(localisation->text("play_again"), QStringLiteral("play_again"));
    // An empty text stays empty, and a member that is not a string counts as missing.
    QVERIFY(localisation->text("hidden").isEmpty());
    // The Hebrew file has the number 7 under this key; it is neither turned into text nor replaced
    // by the English Round.
    QCOMPARE(localisation->text("round"), QStringLiteral("round"));
    QCOMPARE(localisation->text(""), QString());

    localisation->changeLanguage(QStringLiteral("en"));
    QCOMPARE(localisation->text("play_again"), QStringLiteral("Play again"));
    QCOMPARE(localisation->text("round"), QStringLiteral("Round"));
    QCOMPARE(localisation->text("hidden"), QStringLiteral("Hidden"));
}

// The two flags describe what stands in the place of he.json: a file with the given contents, a
// folder, or nothing when both are false.
void LocalisationTest::brokenFileFailsForGood_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("folder");

    QTest::newRow("missing") << QByteArray() << false << false;
    QTest::newRow("a folder in its place") << QByteArray() << false << true;
    QTest::newRow("empty") << QByteArray() << true << false;
    QTest::newRow("truncated") << hebrewFile.left(hebrewFile.size() / 2) << true << false;
    QTest::newRow("array") << QByteArray(R"(["start_game", "bank"])") << true << false;
    // Well-formed JSON, but the top level has to be an object, so it is refused like the array
    // above.
    QTest::newRow("a bare string") << QByteArray(R"("start_game")") << true << false;
    // The bytes FF and FE occur nowhere in valid UTF-8. The JSON around them is intact, so the
    // encoding alone must cause the failure.
    QTest::newRow("invalid UTF-8 in a text") << QByteArray("{\"start_game\": \"\xff\xfe game\"}") << true << false;
    // E9 opens a three-byte sequence in UTF-8, but a plain m follows, so the text cannot be
    // decoded.
    QTest::newRow("Latin-1 text") << QByteArray("{\"start_game\": \"D\xe9marrer\"}") << true << false;
    // The length is given because the data contains zero bytes; without it QByteArray would stop
    // at the first one and keep 3 bytes of the 6.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe{\0}\0", 6) << true << false;
}

void LocalisationTest::brokenFileFailsForGood()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, present);
    QFETCH(bool, folder);

    const QString path = root() + QStringLiteral("/he.json");
    // init() has put a good file here. It must go first, as mkdir() below cannot create a folder
    // under a name that is taken.
    QVERIFY(QFile::remove(path));
    if (present)
        REQUIRE_OK(writeFile(path, contents));
    if (folder)
        QVERIFY(QDir(root()).mkdir(QStringLiteral("he.json")));

    MemoryPreferences preferences;
    Localisation localisation(preferences, root());
    // The spies are attached before start() and loadTexts(), since a signal sent during those
    // calls would otherwise be missed; started() would be too late.
    QSignalSpy failures(&localisation, &Localisation::loadFailed);
    QSignalSpy changes(&localisation, &Localisation::languageChanged);
    localisation.start();
    localisation.loadTexts();

    QCOMPARE(localisation.status(), Localisation::Status::failed);
    QCOMPARE(failures.count(), 1);
    const QString message = failures.at(0).at(0).toString();
    // The signal and the getter must agree, so a view created after the failure can show the same
    // message.
    QCOMPARE(message, localisation.errorMessage());
    QVERIFY2(message.contains(QStringLiteral("he.json")), qPrintable(message));
    QCOMPARE(localisation.text("start_game"), QStringLiteral("start_game"));

    // Failed is final: neither a reload nor a change of language leaves it.
    localisation.loadTexts();
    // The English file in the folder is intact, so it is the failed state that refuses this change
    // and not the file.
    localisation.changeLanguage(QStringLiteral("en"));
    QCOMPARE(localisation.status(), Localisation::Status::failed);
    QCOMPARE(localisation.currentLanguage(), QStringLiteral("he"));
    QCOMPARE(failures.count(), 1);
    QCOMPARE(changes.count(), 0);
    QVERIFY(preferences.writtenKeys().isEmpty());
}

void LocalisationTest::byteOrderMarkIsAccepted()
{
    // The three bytes are the UTF-8 byte order mark, which some editors put at the start of a
    // file. writeFile() truncates, so this replaces the file from init().
    REQUIRE_OK(writeFile(root() + QStringLiteral("/he.json"), QByteArray("\xEF\xBB\xBF") + hebrewFile));
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    QCOMPARE(localisation->status(), Localisation::Status::ready);
    QCOMPARE(localisation->text("bank"), QStringLiteral("קופה"));
}

void LocalisationTest::changeToCurrentLanguageDoesNothing()
{
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    // The file may even go away: a change to the current language does not read it.
    QVERIFY(QFile::remove(root() + QStringLiteral("/he.json")));
    QSignalSpy changes(localisation.get(), &Localisation::languageChanged);
    QSignalSpy failures(localisation.get(), &Localisation::loadFailed);

    localisation->changeLanguage(QStringLiteral("he"));

    QVERIFY(preferences.writtenKeys().isEmpty());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(failures.count(), 0);
    // Had the missing file been read, the status would now be failed and the lookup below would
    // give the key.
    QCOMPARE(localisation->status(), Localisation::Status::ready);
    QCOMPARE(localisation->text("bank"), QStringLiteral("קופה"));
}

void LocalisationTest::unsupportedCodeIsIgnored_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("fr") << "fr";
    QTest::newRow("empty") << "";
    // Stricter than the stored entry: en_US selects English when read from the preferences, but
    // changeLanguage() takes the bare codes only.
    QTest::newRow("with region") << "en_US";
    QTest::newRow("upper case") << "EN";
    QTest::newRow("path") << "../en";
}

void LocalisationTest::unsupportedCodeIsIgnored()
{
    QFETCH(QString, code);
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    QSignalSpy changes(localisation.get(), &Localisation::languageChanged);

    localisation->changeLanguage(code);

    // A refused code leaves the current language in place; it does not fall back to English as an
    // unsupported stored tag does.
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("he"));
    QCOMPARE(localisation->text("bank"), QStringLiteral("קופה"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(preferences.writtenKeys().isEmpty());
}

void LocalisationTest::changeLanguageSwitchesAndStores()
{
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    // Views rebuild when told; by then the new texts and direction must be in place.
    QString textSeen;
    Qt::LayoutDirection directionSeen = Qt::LayoutDirectionAuto;
    // The slot runs inside changeLanguage(), at the moment of the signal, so it records what a
    // view would see then and not what holds after the call returns.
    connect(localisation.get(), &Localisation::languageChanged, this, [&] {
        textSeen = localisation->text("start_game");
        directionSeen = QGuiApplication::layoutDirection();
    });
    QSignalSpy changes(localisation.get(), &Localisation::languageChanged);

    localisation->changeLanguage(QStringLiteral("en"));

    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("en"));
    QCOMPARE(textSeen, QStringLiteral("Start game"));
    QCOMPARE(directionSeen, Qt::LeftToRight);
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("en"));
    QCOMPARE(localisation->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // One switch makes one write, and of this key alone.
    QCOMPARE(preferences.writtenKeys(), QStringList{preference_keys::locale});
    QCOMPARE(preferences.raw(preference_keys::locale).toString(), QStringLiteral("en"));

    localisation->changeLanguage(QStringLiteral("he"));

    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("he"));
    QCOMPARE(textSeen, QStringLiteral("התחל משחק"));
    QCOMPARE(directionSeen, Qt::RightToLeft);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
    QCOMPARE(preferences.raw(preference_keys::locale).toString(), QStringLiteral("he"));
    // The list grows with each write and does not merge equal keys, so two switches give two
    // entries for the one key.
    QCOMPARE(preferences.writtenKeys().size(), 2);
}

void LocalisationTest::failedChangeStoresNothing()
{
    // The cut-off array damages the English file alone, so the start in Hebrew succeeds and the
    // failure comes from the switch.
    REQUIRE_OK(writeFile(root() + QStringLiteral("/en.json"), QByteArray("[1, 2")));
    MemoryPreferences preferences;
    const auto localisation = started(preferences);
    QCOMPARE(localisation->status(), Localisation::Status::ready);
    QSignalSpy changes(localisation.get(), &Localisation::languageChanged);
    QSignalSpy failures(localisation.get(), &Localisation::loadFailed);

    localisation->changeLanguage(QStringLiteral("en"));

    QCOMPARE(localisation->status(), Localisation::Status::failed);
    QCOMPARE(failures.count(), 1);
    QVERIFY2(failures.at(0).at(0).toString().contains(QStringLiteral("en.json")),
             qPrintable(failures.at(0).at(0).toString()));
    QCOMPARE(changes.count(), 0);
    // Storing has to wait until the new file has loaded; otherwise the next start would pick the
    // broken language again.
    QVERIFY(preferences.writtenKeys().isEmpty());
}

void LocalisationTest::choiceSurvivesRestart()
{
    // The settings file lies in the temporary folder, so cleanup() removes it together with the
    // translations.
    const QString iniPath = root() + QStringLiteral("/settings.ini");
    {
        SettingsPreferences preferences(iniPath);
        const auto localisation = started(preferences);
        QCOMPARE(localisation->currentLanguage(), QStringLiteral("he"));
        localisation->changeLanguage(QStringLiteral("en"));
    }
    // The first pair of objects was destroyed at the end of the block, so this pair begins as a
    // new process would, with the path alone in common.
    SettingsPreferences preferences(iniPath);
    const auto localisation = started(preferences);
    QCOMPARE(localisation->currentLanguage(), QStringLiteral("en"));
    QCOMPARE(localisation->text("bank"), QStringLiteral("Bank"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// Layout direction belongs to QGuiApplication, so these tests need a real application object,
// unlike the command line tests.
QTEST_MAIN(LocalisationTest)
#include "tst_localisation.moc"
