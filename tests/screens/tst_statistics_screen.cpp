/*
 * Checks the wording and behaviour of the statistics screen against small records whose totals can
 * be worked out by hand. Two builders make such records in memory; a test encodes one into the
 * fixture's record file, starts the application, opens the screen and compares rows, sentences,
 * charts and notices with the expected figures. The language and the file have to be in place
 * before the fixture starts, because the record is read from that file after the start. Other
 * tests skip the screen and call the sentence functions directly with hand-made tallies. The
 * fixtures are local to each test, so no state passes from one test to the next.
 */
#include "app_fixture.h"

#include "platform/text_keys.h"
#include "providers/record/record_codec.h"
#include "screens/settings/settings_screen.h"
#include "screens/list/list_parts.h"
#include "screens/statistics/statistics_screen.h"
#include "screens/statistics/charts.h"
#include "screens/statistics/panel.h"
#include "screens/statistics/reset.h"
#include "screens/statistics/texts.h"
#include "screens/statistics/verdicts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <limits>

using namespace dovrinel;
using namespace dovrinel::list_detail;
using namespace dovrinel::statistics_detail;
using namespace dovrinel::testing;

// LuckTally is a column type in the test data below, so the meta-type system has to know it. The
// macro has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(dovrinel::LuckTally)

namespace {

// The mark has no visible shape, so text that carries it looks the same as text without it but
// does not compare equal.
const QString leftToRightMark(QChar(0x200E));

// One game from $1000: a win of $100 on points after standing, a loss of $200 after standing,
// a win of $300 when the dealer busts after standing, and a bust with elvarun.
PlayerRecord scriptedRecord()
{
    // The banks form a chain, 1000 to 1100 to 900 to 1200 to 700, with each round starting from
    // the bank the one before it left. The totals expected on the screen follow from it: a net of
    // 700 - 1000 = -300, a best bank of 1200 and 100 + 200 + 300 + 500 = 1100 staked. Changing a
    // round here changes those expectations too.
    PlayerRecord record = withGameStarted({}, 1000);
    // Works on the captured record: each call moves it into the settling function and takes the
    // result back, so the order of the calls is the order of the rounds.
    const auto settle = [&](RoundOutcome outcome, std::int64_t bet, std::int64_t before, std::int64_t after,
                            double atDeal, std::optional<double> whenStopped, bool elvarun = false) {
        record = withRoundSettled(std::move(record), {.outcome = outcome,
                                                      .bet = bet,
                                                      .bankBefore = before,
                                                      .bankAfter = after,
                                                      .playerUsedElvarun = elvarun,
                                                      .dealerUsedElvarun = false,
                                                      .chanceAtDeal = atDeal,
                                                      .chanceWhenStopped = whenStopped});
    };
    settle(RoundOutcome::playerWins, 100, 1000, 1100, 0.5, 0.6);
    settle(RoundOutcome::dealerWins, 200, 1100, 900, 0.4, 0.3);
    settle(RoundOutcome::dealerBust, 300, 900, 1200, 0.5, 0.5);
    // A bust ends the round without a stop, so there is no chance at stopping to give. The round
    // still counts among the four played but stays out of the three stood on.
    settle(RoundOutcome::playerBust, 500, 1200, 700, 0.5, std::nullopt, true);
    return record;
}

// Three rounds weighed into choices and luck: a win after drawing at 17 where stopping was
// better, a loss after the best stop at 15, a loss after drawing at 17 again.
PlayerRecord weighedRecord()
{
    // The sums the choices test relies on are 0.5 + 0.4 + 0.42 = 1.32 wins to expect at the deal,
    // 0.132 + 0.15 = 0.282 lost by choices and 0.2 + 0.25 + 0.2 = 0.65 of variance.
    PlayerRecord record = withGameStarted({}, 1000);
    const auto settle = [&](bool won, double atDeal, std::vector<WeighedDecision> decisions, double variance) {
        RoundReckoning reckoning{.chanceAtDeal = atDeal, .decisions = std::move(decisions), .luckVariance = variance};
        // Luck is what remains of the result once the chance at the deal and the cost of the
        // choices are accounted for. The three rounds give 1 - 0.5 + 0.132 = 0.632, 0 - 0.4 + 0 =
        // -0.4 and 0 - 0.42 + 0.15 = -0.27, together -0.038. This keeps the identity won =
        // expected - cost + luck true for each round.
        reckoning.luck = (won ? 1.0 : 0.0) - atDeal + reckoning.choiceCost();
        // Read before the record is moved from in the next statement. It needs a bank in the list,
        // which is why the game is started first.
        const std::int64_t before = record.currentGameBanks.back();
        record = withRoundSettled(std::move(record), {.outcome = won ? RoundOutcome::playerWins : RoundOutcome::dealerWins,
                                                      .bet = 10,
                                                      .bankBefore = before,
                                                      .bankAfter = before + (won ? 10 : -10),
                                                      .chanceAtDeal = atDeal,
                                                      .reckoning = reckoning});
    };
    // The move made comes first, then the best move, the total it was made at, and the chances of
    // the two. Drawing at 17 with 0.31 where stopping had 0.442 costs 0.132.
    settle(true, 0.5, {{PlayerMove::draw, PlayerMove::stop, 17, 0.31, 0.442}}, 0.2);
    // The move made is the best one, so both chances are equal and the decision costs nothing. It
    // is the one best choice out of three that the screen has to count.
    settle(false, 0.4, {{PlayerMove::stop, PlayerMove::stop, 15, 0.3, 0.3}}, 0.25);
    // The second draw at 17 costs 0.4 - 0.25 = 0.15. Being of the same kind as the first, it makes
    // that kind both the costliest and one made twice.
    settle(false, 0.42, {{PlayerMove::draw, PlayerMove::stop, 17, 0.25, 0.4}}, 0.2);
    return record;
}

// The length is passed along because a string_view need not end in a null character. Keys become
// QStrings so that they can travel in a test data column.
QString keyText(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// A short write counts as a failure, not only a failed open. The file is closed when the function
// returns, so the application can read it straight away.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives the first row with this label, or null if there is none. Labels are translated text, so
// the caller has to look them up in the language the fixture runs in; a label shown in two
// sections finds only one of its rows.
StatRow* rowNamed(StatisticsScreen* screen, const QString& label)
{
    for (StatRow* row : screen->findChildren<StatRow*>()) {
        if (row->label() == label)
            return row;
    }
    return nullptr;
}

// Whether a pixel is close to the gold of the numbers.
bool isGold(QRgb pixel)
{
    // The tolerance around D4 AF 37 lets in the softened edges of drawn glyphs: red from 183 to
    // 241, green from 146 to 204, blue from 16 to 94.
    return qAbs(qRed(pixel) - 0xD4) < 30 && qAbs(qGreen(pixel) - 0xAF) < 30 && qAbs(qBlue(pixel) - 0x37) < 40;
}

// How many gold pixels, and how many bright ones that are not gold, lie in a band of the
// row's width (from `from` to `to`, as shares of it).
struct Ink {
    // Pixels of numbers.
    int gold = 0;
    // Pixels of names and other light text.
    int other = 0;
};
// Renders the row into an image and counts pixels there. Shares rather than pixel positions are
// taken because the image is in device pixels and may be wider than the widget on a scaled
// display.
Ink inkIn(QWidget* row, double from, double to)
{
    const QImage image = row->grab().toImage();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        // The end is exclusive, so a share of 1 stops at the last column. In an image 400 wide, 0
        // to 0.25 covers columns 0 to 99 and 0.75 to 1 covers 300 to 399.
        for (int x = int(from * image.width()); x < int(to * image.width()); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Gold has to be tested first: its own grey value is about 168, well above the
            // threshold of 110, so it would otherwise be counted as ordinary text. Darker pixels
            // are background and are left out of both counts.
            if (isGold(pixel))
                ++ink.gold;
            else if (qGray(pixel) > 110)
                ++ink.other;
        }
    }
    return ink;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without the ending. A test with rows runs once per row and builds
// a new fixture each time where it uses one.
class StatisticsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so the application object is prepared before a fixture is
    // built.
    void initTestCase() { prepareApplication(*qApp); }

    // The formatters run while the rows are being built, and the test proper only compares two
    // finished strings.
    void amountsAndDecimalsAreWrittenWithTheirSigns_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gain") << signedAmountText(460) << QStringLiteral("+$460");
        // The sign is the true minus U+2212, not the hyphen of the keyboard, and it stands before
        // the dollar sign.
        QTest::newRow("loss") << signedAmountText(-340) << QStringLiteral("\u2212$340");
        // An even result takes no sign at all, neither plus nor minus.
        QTest::newRow("even") << signedAmountText(0) << QStringLiteral("$0");
        // The size of the smallest 64-bit value, 9223372036854775808, is one more than the largest
        // positive one. Negating it in the same type would overflow, so this row guards how the
        // formatter takes the sign off.
        QTest::newRow("largest loss") << signedAmountText(std::numeric_limits<std::int64_t>::min())
                                      << QStringLiteral("\u2212$9223372036854775808");
        QTest::newRow("tenths") << tenthsText(55.349) << QStringLiteral("55.3");
        // The second argument asks for a plus sign on gains; the row above, without it, shows the
        // bare number.
        QTest::newRow("signed tenths") << tenthsText(3.45, true) << QStringLiteral("+3.5");
        QTest::newRow("negative tenths") << tenthsText(-2.1, true) << QStringLiteral("\u22122.1");
        // The sign has to be chosen after rounding: -0.04 becomes 0.0 in tenths, and a sign taken
        // from the raw value would give a minus before a zero.
        QTest::newRow("almost zero is zero") << tenthsText(-0.04, true) << QStringLiteral("0.0");
    }

    void amountsAndDecimalsAreWrittenWithTheirSigns()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
    }

    // The rounds the player stopped in, where the cards alone decide, in plain words and in each
    // language's form for the count.
    void fairnessIsSaidInPlainWords_data()
    {
        QTest::addColumn<QString>("language");
        // A tally is written as rounds stopped in, rounds won, wins to expect and variance.
        QTest::addColumn<LuckTally>("tally");
        QTest::addColumn<QString>("expected");
        // 58 wins of 120 against 55.3 to expect, a variance of 27.04: two standard deviations are 10.4.
        const LuckTally many{120, 58, 55.3, 27.04};
        // The band runs from 55.3 - 10.4 = 44.9 to 55.3 + 10.4 = 65.7, and 58 lies inside it, so
        // the cards are called fair.
        QTest::newRow("english") << QStringLiteral("en") << many
                                 << QStringLiteral("You stopped in 120 rounds and won 58 of them. With the cards you held, "
                                                   "you could expect about 55.3 wins, give or take 10.4. That is within "
                                                   "what luck alone gives: the cards were fair.");
        QTest::newRow("hebrew") << QStringLiteral("he") << many
                                << QStringLiteral("עצרת ב־120 סיבובים וניצחת ב־58 מהם. עם הקלפים שהחזקת, יכולת לצפות "
                                                  "לכ־55.3 ניצחונות, בסטייה של עד 10.4 לכל כיוון. זה בטווח שהמזל לבדו "
                                                  "נותן: הקלפים היו הוגנים.");
        // 20 of 120 is far below the band.
        QTest::newRow("english, harsh") << QStringLiteral("en") << LuckTally{120, 20, 55.3, 27.04}
                                        << QStringLiteral("You stopped in 120 rounds and won 20 of them. With the cards "
                                                          "you held, you could expect about 55.3 wins, give or take 10.4. "
                                                          "That is fewer than luck alone usually gives: the cards were "
                                                          "harsher than usual.");
        // Hebrew has a form of its own for two.
        QTest::newRow("hebrew, two") << QStringLiteral("he") << LuckTally{2, 1, 0.9, 0.25}
                                     << QStringLiteral("עצרת בשני סיבובים וניצחת ב־1 מהם. עם הקלפים שהחזקת, יכולת לצפות "
                                                       "לכ־0.9 ניצחונות, בסטייה של עד 1.0 לכל כיוון. זה בטווח שהמזל "
                                                       "לבדו נותן: הקלפים היו הוגנים.");
        // One round is won or not: never "1 rounds", never "won 0 of 1".
        QTest::newRow("english, one won") << QStringLiteral("en") << LuckTally{1, 1, 0.553, 0.247}
                                          << QStringLiteral("You stopped in one round and won it. The cards you held "
                                                            "gave you a 55.3% chance to win.");
        // A single round has no band: its expectation of 0.553 wins is said as a chance of 55.3%.
        QTest::newRow("hebrew, one lost") << QStringLiteral("he") << LuckTally{1, 0, 0.553, 0.247}
                                          << QStringLiteral("עצרת בסיבוב אחד ולא ניצחת בו. לקלפים שהחזקת היה סיכוי של "
                                                            "55.3% לנצח.");
        // A tally of zeros has a sentence of its own, with no numbers in it.
        QTest::newRow("english, none yet") << QStringLiteral("en") << LuckTally{}
                                           << QStringLiteral("You have not stopped in a round yet.");
        QTest::newRow("hebrew, none yet") << QStringLiteral("he") << LuckTally{}
                                          << QStringLiteral("עוד לא עצרת באף סיבוב.");
    }

    // Compares both forms of the sentence with one expected text: the spoken form as it is, the
    // shown form once its direction marks are taken out. The marks themselves are looked for only
    // from two rounds up, since the sentence for one round gives a percentage instead of the
    // expected wins and the one for none gives no number.
    void fairnessIsSaidInPlainWords()
    {
        QFETCH(QString, language);
        QFETCH(LuckTally, tally);
        QFETCH(QString, expected);
        AppFixture fixture;
        // Set before the start, so that the application comes up in the language of this row.
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start();
        const StatLine sentence = stoodSentence(fixture.localisation(), tally);
        QCOMPARE(sentence.spoken, expected);
        QCOMPARE(withoutDirectionMarks(sentence.shown), expected);
        // In a right-to-left line each number keeps its own order.
        if (tally.rounds > 1)
            QVERIFY(sentence.shown.contains(leftToRightMark + tenthsText(tally.promised) + leftToRightMark));
    }

    void numbersAreShownAndNamedInEitherLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("hebrew") << QStringLiteral("he");
        QTest::newRow("english") << QStringLiteral("en");
    }

    // Follows one known record from its file to what is shown and what assistive tools are told.
    // Labels are looked up by key in the running language, so a single table of values serves both
    // languages.
    void numbersAreShownAndNamedInEitherLanguage()
    {
        QFETCH(QString, language);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(scriptedRecord())));
        fixture.start();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        // The screen was reached by way of the settings, so going back leads there.
        QCOMPARE(fixture.router().paths(), QStringList({"/", "/settings", "/statistics"}));
        const Localisation& texts = fixture.localisation();
        QCOMPARE(screen->titleLabel()->text(), texts.text(text_keys::statistics));

        // The values follow from the four scripted rounds. Wins and losses alternate, so the
        // longest streak is 1, and the bust at the end leaves the current one at 0. No game is
        // lost, as $700 remains in the bank.
        const std::pair<std::string_view, QString> expected[] = {
            {text_keys::statsGamesStarted, "1"},    {text_keys::statsGamesLost, "0"},
            {text_keys::statsRoundsPlayed, "4"},    {text_keys::statsPlayerWins, "1"},
            {text_keys::statsDealerWins, "1"},      {text_keys::statsPlayerBust, "1"},
            {text_keys::statsDealerBust, "1"},      {text_keys::statsInstantWins, "0"},
            {text_keys::statsPlayerElvarun, "1"},   {text_keys::statsDealerElvarun, "0"},
            {text_keys::statsBestBank, "$1200"},    {text_keys::statsBiggestWin, "$300"},
            {text_keys::statsTotalStaked, "$1100"}, {text_keys::statsNet, "\u2212$300"},
            {text_keys::statsLongestStreak, "1"},   {text_keys::statsCurrentStreak, "0"},
        };
        for (const auto& [key, value] : expected) {
            const QString label = texts.text(key);
            StatRow* row = rowNamed(screen, label);
            QVERIFY2(row, qPrintable(label));
            QCOMPARE(row->value(), value);
            // A screen reader gets the name and the number as one phrase, in the form "label:
            // value".
            QCOMPARE(row->accessibleName(), label + QStringLiteral(": ") + value);
        }
        // A section read as a whole names each of its numbers.
        auto* rounds = screen->findChild<RowsPanel*>(QStringLiteral("statisticsRounds"));
        QCOMPARE(rounds->accessibleName(), texts.text(text_keys::statsRoundsSection));
        QVERIFY(rounds->accessibleDescription().contains(texts.text(text_keys::statsRoundsPlayed) + QStringLiteral(": 4")));
        // ... once: assistive tools see the section without the labels inside it, which a screen
        // reader would otherwise read after the description.
        QAccessibleInterface* section = QAccessible::queryAccessibleInterface(rounds);
        QVERIFY(section);
        QCOMPARE(section->role(), QAccessible::Grouping);
        QCOMPARE(section->childCount(), 0);
        QCOMPARE(section->text(QAccessible::Description), rounds->accessibleDescription());

        // Three rounds stood on, two of them won, against 0.6 + 0.3 + 0.5 = 1.4 to expect with a
        // variance of 0.24 + 0.21 + 0.25 = 0.7 (2 × √0.7 = 1.7).
        QCOMPARE(screen->stoodSentence()->accessibleName(),
                 stoodSentence(texts, fixture.record().record().stood).spoken);
        // The comparison above uses the same function and the same tally as the screen, so it
        // would pass with a wrong tally too. Looking for the hand-worked numbers ties the tally
        // itself to the scripted rounds.
        const QString stood = screen->stoodSentence()->accessibleName();
        QVERIFY2(stood.contains(QStringLiteral("3")) && stood.contains(QStringLiteral("1.4"))
                     && stood.contains(QStringLiteral("1.7")),
                 qPrintable(stood));
        // The rounds carry no choices: luck has nothing to judge yet.
        QCOMPARE(screen->luckCheckSentence()->accessibleName(), texts.text(text_keys::statsNonePlayed));

        // Both pictures have a name and a line of summary.
        QCOMPARE(screen->bankChart()->accessibleName(), texts.text(text_keys::statsBankChart));
        // The summary is filled in with the game's name, its opening bank, the bank now, the
        // highest bank and the number of rounds. The bank now ($700) and the highest ($1200)
        // differ, so swapping them would be noticed.
        const QString bank = screen->bankChart()->accessibleDescription();
        QCOMPARE(bank, texts.text(text_keys::statsBankSummary)
                           .arg(texts.text(text_keys::statsThisGame), QStringLiteral("$1000"), QStringLiteral("$700"),
                                QStringLiteral("$1200"), QStringLiteral("4")));
        QCOMPARE(screen->luckChart()->accessibleName(), texts.text(text_keys::statsLuckChart));
        // The record's rounds carry no choices: luck has nothing to show yet.
        QCOMPARE(screen->luckChart()->accessibleDescription(), texts.text(text_keys::statsNonePlayed));
        // The record was read and can be saved, so there is nothing to tell the player.
        QVERIFY(!screen->notice()->isVisible());
    }

    void rowsReadFromTheStartOfTheLine_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("hebrew") << QStringLiteral("he") << true;
        QTest::newRow("english") << QStringLiteral("en") << false;
    }

    // Judges the layout by the drawn pixels of one row, so it notices a row that is mirrored in
    // its settings but not in its painting.
    void rowsReadFromTheStartOfTheLine()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(scriptedRecord())));
        // A narrow window, so that content which refuses to shrink would show as wider than the
        // viewport.
        fixture.start({}, QSize(480, 640));
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QCOMPARE(screen->isRightToLeft(), rightToLeft);
        StatRow* row = rowNamed(screen, fixture.localisation().text(text_keys::statsBestBank));
        QVERIFY(row);

        // The name where reading starts, the gold number at the other end.
        const Ink left = inkIn(row, 0, 0.25);
        const Ink right = inkIn(row, 0.75, 1);
        // Left and right become start and end here, so the checks below are written once for both
        // directions.
        const Ink& start = rightToLeft ? right : left;
        const Ink& end = rightToLeft ? left : right;
        // Not one gold pixel may lie in the first quarter, while the name has to leave more than
        // 20 bright ones. The floor of 20 keeps a few stray pixels from passing for text.
        QVERIFY2(start.other > 20 && start.gold == 0, qPrintable(QStringLiteral("%1 %2").arg(start.other).arg(start.gold)));
        QVERIFY2(end.gold > 20, qPrintable(QString::number(end.gold)));

        // The back arrow stands where reading starts.
        const QRect back = screen->backButton()->geometry();
        // The whole button has to lie in its half: its left edge past the middle in a
        // right-to-left layout, its right edge short of it otherwise.
        QVERIFY(rightToLeft ? back.left() > screen->width() / 2 : back.right() < screen->width() / 2);
        // Nothing is wider than the window.
        QVERIFY(screen->scrollArea()->widget()->width() <= screen->scrollArea()->viewport()->width());
    }

    // No record file is written, so the screen opens on an empty record. Plain counts still show 0
    // and $0, while the sentences and charts, which would have nothing to judge or draw, use
    // words.
    void anEmptyRecordSaysSoInsteadOfNoughts()
    {
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("en"));
        fixture.start();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        const Localisation& texts = fixture.localisation();
        QCOMPARE(rowNamed(screen, texts.text(text_keys::statsRoundsPlayed))->value(), QStringLiteral("0"));
        QCOMPARE(rowNamed(screen, texts.text(text_keys::statsNet))->value(), QStringLiteral("$0"));
        QCOMPARE(screen->stoodSentence()->accessibleName(), texts.text(text_keys::statsNoneStood));
        QCOMPARE(screen->luckCheckSentence()->accessibleName(), texts.text(text_keys::statsNonePlayed));
        QCOMPARE(screen->bankChart()->accessibleDescription(), texts.text(text_keys::statsNonePlayed));
        QCOMPARE(screen->luckChart()->accessibleDescription(), texts.text(text_keys::statsNonePlayed));
        QVERIFY(!screen->notice()->isVisible());
    }

    void howTheRecordIsKeptIsNoticed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        // The column carries the text key and not the sentence, because translations can be looked
        // up only once a fixture is running.
        QTest::newRow("newer format") << QStringLiteral("newer") << keyText(text_keys::statsNewerFormat);
        QTest::newRow("not saved") << QStringLiteral("blocked") << keyText(text_keys::statsNotSaved);
        QTest::newRow("a save failed") << QStringLiteral("failed") << keyText(text_keys::statsSaveFailed);
    }

    // Brings about each of the three conditions in its own way: by the file's contents, by its
    // location, and by an obstacle put in place after loading. The first two have to be ready
    // before the start, the third must not be.
    void howTheRecordIsKeptIsNoticed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("he"));
        RootOptions options;
        QTemporaryDir folder;
        if (kind == QLatin1String("newer")) {
            QJsonObject stored = QJsonDocument::fromJson(encodeRecord(scriptedRecord())).object();
            // One above the version this code writes. The rest of the content keeps the known
            // form, which is why the four rounds can still be shown at the end.
            stored.insert(QStringLiteral("formatVersion"), recordFormatVersion + 1);
            QVERIFY(writeFile(fixture.recordPath(), QJsonDocument(stored).toJson()));
        } else if (kind == QLatin1String("blocked")) {
            // A file where the record's folder should be: nothing can be kept there.
            QVERIFY(writeFile(folder.filePath(QStringLiteral("taken")), "x"));
            // A path that runs through an ordinary file cannot be created as a folder, whatever
            // rights the user running the test has.
            options.recordPath = folder.filePath(QStringLiteral("taken/statistics.json"));
        }
        fixture.start(std::move(options));
        if (kind == QLatin1String("failed")) {
            // A folder put where the file goes once the record is read: the next save fails.
            QTRY_VERIFY(fixture.record().isLoaded());
            // This has to wait for the load, or the record would meet the folder while reading
            // instead of while saving. It works because this case writes no record file
            // beforehand: a folder cannot be made where a file stands, and the check would then
            // fail.
            QVERIFY(QDir().mkpath(fixture.recordPath()));
            // Clearing the record is the change that sets off the save. Its failure is waited for,
            // as it need not be known when the call returns.
            fixture.record().reset();
            QTRY_COMPARE(fixture.record().keeping(), RecordKeeping::saveFailed);
        }
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QVERIFY(screen->notice()->isVisible());
        // The temporary string made from the key lives until the end of the statement, long enough
        // for the lookup to use it.
        QCOMPARE(screen->notice()->text(), fixture.localisation().text(key.toStdString()));
        if (kind == QLatin1String("newer"))
            QCOMPARE(rowNamed(screen, fixture.localisation().text(text_keys::statsRoundsPlayed))->value(), QStringLiteral("4"));
    }

    // Opens the screen twice over the same damaged file: the first visit has to show the notice,
    // the second must not.
    void aDamagedFileIsToldOfOnce()
    {
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("en"));
        // Not valid JSON, so the record cannot be decoded at all, unlike a file of a newer format.
        QVERIFY(writeFile(fixture.recordPath(), "{ not a record"));
        fixture.start();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QVERIFY(screen->notice()->isVisible());
        const QString notice = screen->notice()->text();
        // The name of the kept file ends in a part that differs from run to run, so the notice is
        // checked by its beginning, its folder and its end, not as a whole.
        QVERIFY2(notice.startsWith(QStringLiteral("Your old statistics file could not be read. It was kept as "
                                                  "statistics.json.unreadable-"))
                     && notice.contains(QStringLiteral(" in the folder ") + QFileInfo(fixture.recordPath()).absolutePath())
                     && notice.endsWith(QStringLiteral(", and your statistics start again from zero.")),
                 qPrintable(notice));
        // The notice stays while the screen is open, and the record is told it was given.
        QTRY_COMPARE(fixture.record().keeping(), RecordKeeping::saved);
        QVERIFY(screen->notice()->isVisible());

        // Leaves by the back button and returns through the settings tile. The screen is asked for
        // again afterwards, because the old pointer belongs to the screen just left.
        CLICK(screen->backButton());
        AppFixture::settle();
        auto* settings = fixture.screen<SettingsScreen>();
        QVERIFY(settings);
        CLICK(settings->openStatisticsTile());
        AppFixture::settle();
        screen = fixture.screen<StatisticsScreen>();
        QVERIFY(screen);
        QVERIFY(!screen->notice()->isVisible());
    }

    // Takes one record through all the answers to the question in turn: Cancel, Escape, then the
    // confirmation. The confirmation comes last because it empties the record the earlier steps
    // compare with.
    void resetAsksFirstAndCancelKeepsEverything()
    {
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("en"));
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(scriptedRecord())));
        fixture.start({}, QSize(480, 640));
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        ResetControl* reset = screen->resetControl();
        // A copy by value, so it keeps the four rounds whatever happens to the live record.
        const PlayerRecord before = fixture.record().record();
        QCOMPARE(before.rounds(), std::int64_t(4));

        // Asked: nothing is cleared yet, Cancel has the focus inside the question's group.
        reset->resetButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(reset->resetButton(), Qt::Key_Space);
        QVERIFY(reset->isAsking());
        QVERIFY(reset->confirmButton()->isVisible());
        QVERIFY(!reset->resetButton()->isVisible());
        // Focus on Cancel means that a key pressed by habit takes the question back and does not
        // clear the record.
        QTRY_VERIFY(reset->cancelButton()->hasFocus());
        QCOMPARE(reset->question()->accessibleName(), fixture.localisation().text(text_keys::statsResetQuestion));
        QCOMPARE(fixture.record().record(), before);
        // The question is brought into view.
        const QRect viewport = screen->scrollArea()->viewport()->rect();
        // The button's corner is translated into the viewport's coordinates, since its own
        // position is relative to its parent. The whole button has to fit, and the check is
        // repeated because the scrolling may take a moment.
        QTRY_VERIFY(viewport.contains(QRect(reset->confirmButton()->mapTo(screen->scrollArea()->viewport(), QPoint()),
                                            reset->confirmButton()->size())));

        // Cancel: still nothing cleared, and the focus back on the tile.
        CLICK(reset->cancelButton());
        QVERIFY(!reset->isAsking());
        QVERIFY(reset->resetButton()->hasFocus());
        QCOMPARE(fixture.record().record(), before);

        // Escape takes the question back too, and stays on the screen.
        CLICK(reset->resetButton());
        QVERIFY(reset->isAsking());
        // Sent to the widget with the focus, as a real key press would be. While the question is
        // open Escape must end there; if it went on to the screen, it would lead back to the
        // settings.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!reset->isAsking());
        QCOMPARE(fixture.router().paths().last(), QStringLiteral("/statistics"));
        QCOMPARE(fixture.record().record(), before);

        // Clear: the record is emptied and the screen shows it.
        CLICK(reset->resetButton());
        CLICK(reset->confirmButton());
        // The record and then the row are waited for, since the change may reach them only after
        // the click has been handled.
        QTRY_COMPARE(fixture.record().record().rounds(), std::int64_t(0));
        QTRY_COMPARE(rowNamed(screen, fixture.localisation().text(text_keys::statsRoundsPlayed))->value(), QStringLiteral("0"));
        QVERIFY(!reset->isAsking());
        // A line under the tile says so, and both pictures have nothing to draw.
        QVERIFY(screen->resetDoneLine()->isVisible());
        // The player gets a confirmation in words, as a row of zeros alone would not tell a
        // cleared record from one not yet begun.
        QCOMPARE(screen->resetDoneLine()->plainBody(), fixture.localisation().text(text_keys::statsResetDone));
        QCOMPARE(screen->bankChart()->accessibleDescription(), fixture.localisation().text(text_keys::statsNonePlayed));
        QCOMPARE(screen->luckChart()->accessibleDescription(), fixture.localisation().text(text_keys::statsNonePlayed));
    }

    void backAndEscapeReturnToTheSettings_data()
    {
        QTest::addColumn<bool>("withEscape");
        QTest::newRow("back button") << false;
        QTest::newRow("escape") << true;
    }

    void backAndEscapeReturnToTheSettings()
    {
        QFETCH(bool, withEscape);
        AppFixture fixture;
        fixture.start();
        // Keyboard focus exists only in an active window, so activation is asked for here and
        // waited for below before a key is sent.
        fixture.root().activateWindow();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.root()));
        // If no widget has the focus, the key goes to the screen itself, so the test does not
        // depend on where the focus starts.
        if (withEscape)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Escape);
        else
            CLICK(screen->backButton());
        AppFixture::settle();
        // One step back only: the statistics are gone from the path and the settings are on top,
        // with home still beneath.
        QCOMPARE(fixture.router().paths(), QStringList({"/", "/settings"}));
        QVERIFY(fixture.screen<SettingsScreen>());
    }

    // The player's choices and the wins taken apart: the rows add up, the costliest kind of
    // choice is named with how often it was made, and the luck picture says its last point.
    void choicesAndLuckAreTakenApart()
    {
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("en"));
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(weighedRecord())));
        fixture.start();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        const Texts& texts = fixture.localisation();

        RowsPanel* choices = screen->choicesPanel();
        // Three decisions were weighed, and one of them, the stop at 15, was the best move.
        QCOMPARE(choices->row(0)->value(), QStringLiteral("3"));
        QCOMPARE(choices->row(1)->value(), QStringLiteral("1"));
        // 0.132 + 0.15 given up.
        QCOMPARE(choices->row(2)->value(), QStringLiteral("0.3 on average"));
        // Both draws at 17 fall into one kind, with 0.282 between them, which tenths show as 0.3.
        QCOMPARE(choices->note(0)->plainBody(),
                 QStringLiteral("Your costliest kind of choice: drawing at 17. You made it twice, and in all it cost you "
                                "0.3 wins on average."));
        QVERIFY(choices->note(1)->isHidden());
        // The description ends with the first note, so the hidden second one is not read out.
        QVERIFY(choices->accessibleDescription().endsWith(choices->note(0)->plainBody()));

        // 1 won of 3 = 1.32 to expect − 0.282 the choices cost + luck −0.038, with a variance of
        // 0.65. Shown in tenths, luck is what the shown numbers leave: 1 − 1.3 + 0.3 = 0.0.
        RowsPanel* terms = screen->luckTermsPanel();
        // Rounding each term by itself need not leave a sum that adds up, so the last value is
        // worked out from the other three as shown.
        const QStringList values{QStringLiteral("1 of 3"), QStringLiteral("1.3 on average"),
                                 QStringLiteral("0.3 on average"), QStringLiteral("0.0")};
        for (int row = 0; row < values.size(); ++row)
            QCOMPARE(terms->row(row)->value(), values[row]);
        QCOMPARE(withoutDirectionMarks(terms->note(0)->plainBody()),
                 QStringLiteral("Rounds won 1 = wins you could expect 1.3 \u2212 what your choices cost you 0.3 + luck 0.0."));

        // Asks whether the note is shown within the screen, which holds even when it is scrolled
        // out of view.
        QVERIFY(screen->luckNote()->isVisibleTo(screen));
        QCOMPARE(screen->luckNote()->plainBody(), texts.text(text_keys::statsLuckNote));
        const QString luck = screen->luckChart()->accessibleDescription();
        // The description may go on after the summary, so only its beginning is compared.
        QVERIFY2(luck.startsWith(luckSummary(texts, fixture.record().record().choicesAndLuck)), qPrintable(luck));
        // Two standard deviations of the total variance: 2 × √0.65 = 1.61, shown as 1.6.
        QVERIFY2(luck.contains(QStringLiteral("within 1.6 of zero")), qPrintable(luck));
    }

    // What the choices' words say in the cases without a costliest choice, and from when a
    // record carried on from before the tallies counts.
    void choiceWordsCoverEveryCase()
    {
        // The fixture serves only for its texts; the tallies are filled in by hand and passed
        // straight to the sentence functions. The steps build on one another, as each changes the
        // same tally a little further.
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("he"));
        fixture.start();
        const Texts& texts = fixture.localisation();
        ChoicesAndLuck choices;
        QCOMPARE(costliestChoiceSentence(texts, choices), texts.text(text_keys::statsNoDecisions));
        // With as many best decisions as decisions there is no costliest kind to name.
        choices.decisions = choices.bestDecisions = 4;
        QCOMPARE(costliestChoiceSentence(texts, choices), texts.text(text_keys::statsAllChoicesBest));
        choices.bestDecisions = 3;
        choices.givenUp = 0.2;
        // A kind of choice is a move together with the total it was made at, and its entry holds
        // how often it was made and what it cost. The index is optional, so it may be dereferenced
        // only for a pair that has one.
        choices.byKind[*ChoiceKind{PlayerMove::elvarun, 12}.index()] = {1, 0.2};
        QCOMPARE(costliestChoiceSentence(texts, choices),
                 QStringLiteral("הבחירה היקרה ביותר שלך: שימוש באלוורון ב־12. עשית אותה פעם אחת, והיא עלתה לך "
                                "בממוצע 0.2 ניצחונות."));
        // Twice has a word of its own in Hebrew, and a cost too small for tenths is not "0.0".
        choices.byKind[*ChoiceKind{PlayerMove::elvarun, 12}.index()] = {2, 0.03};
        // The cost of 0.03 would round to 0.0, so the sentence says less than 0.1. The total given
        // up is still 0.2 here, which shows that the figure comes from the entry of the kind and
        // not from the total.
        QCOMPARE(costliestChoiceSentence(texts, choices),
                 QStringLiteral("הבחירה היקרה ביותר שלך: שימוש באלוורון ב־12. עשית אותה פעמיים, ובסך הכול היא עלתה "
                                "לך בממוצע פחות מ־0.1 ניצחונות."));

        PlayerRecord record;
        QVERIFY(countedFromSentence(texts, record).isEmpty());
        // With 40 rounds played before choices were tallied, the first one counted is round 41.
        // With none, as above, the sentence is empty.
        record.roundsBeforeChoices = 40;
        QCOMPARE(countedFromSentence(texts, record), texts.text(text_keys::statsCountedFrom).arg(41));
    }

    // Shift+Tab on a freshly opened screen goes to the reset at the end of the list, and the
    // list brings it into view.
    void shiftTabBringsTheLastControlIntoView()
    {
        AppFixture fixture;
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(weighedRecord())));
        fixture.start({}, QSize(480, 640));
        fixture.root().activateWindow();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.root()));
        // Qt reports Shift+Tab as a key of its own, Backtab, so no modifier is passed.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Backtab);
        QWidget* reset = screen->resetControl()->resetButton();
        QTRY_VERIFY(reset->hasFocus());
        QWidget* viewport = screen->scrollArea()->viewport();
        // The button has to be wholly inside the viewport, not just partly.
        QTRY_VERIFY(viewport->rect().contains(QRect(reset->mapTo(viewport, QPoint()), reset->size())));
    }

    // Presses Tab until the focus returns to a widget already visited, collecting the stops on the
    // way. The order of the stops is not checked, only that the important parts are among them.
    void tabReachesEveryPartAndTheListFollows()
    {
        AppFixture fixture;
        QVERIFY(writeFile(fixture.recordPath(), encodeRecord(scriptedRecord())));
        fixture.start({}, QSize(480, 640));
        fixture.root().activateWindow();
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(&fixture.root()));

        QList<QWidget*> reached;
        // The limit ends the loop even if the focus does not come round. A full circle with more
        // than 20 stops would be cut short here, so a longer screen needs a higher number.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // Focus must neither be lost nor leave the screen on any step.
            QVERIFY(focused && screen->isAncestorOf(focused));
            if (reached.contains(focused))
                break;
            reached.append(focused);
            // What has the focus is in view.
            if (screen->scrollArea()->widget()->isAncestorOf(focused)) {
                // Overlap is enough here, unlike for a single button: a whole section can take the
                // focus and may be taller than the viewport.
                const QPoint top = focused->mapTo(screen->scrollArea()->viewport(), QPoint());
                QVERIFY2(screen->scrollArea()->viewport()->rect().intersects(QRect(top, focused->size())),
                         qPrintable(focused->objectName()));
            }
        }
        // These parts are named one by one so that a failure says which of them Tab passed over.
        for (QWidget* part : std::initializer_list<QWidget*>{
                 screen->backButton(), screen->findChild<QWidget*>(QStringLiteral("statisticsGames")),
                 screen->findChild<QWidget*>(QStringLiteral("statisticsFairness")), screen->bankChart(),
                 screen->luckChart(), screen->resetControl()->resetButton()})
            QVERIFY2(reached.contains(part), qPrintable(part->objectName()));
    }
};

// Supplies the main function, which creates the application object and runs the tests. The
// generated file included after it is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(StatisticsScreenTest)
#include "tst_statistics_screen.moc"
