#include "app_fixture.h"

#include "engine/recording_pause.h"
#include "engine/seeded_sources.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"
#include "screens/list/list_parts.h"
#include "screens/statistics/panel.h"
#include "screens/statistics/plural.h"
#include "screens/statistics/statistics_screen.h"
#include "screens/statistics/texts.h"
#include "screens/statistics/verdicts.h"
#include "services/odds/seen_cards.h"
#include "services/odds/win_chances.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace dovrinel;
using namespace dovrinel::list_detail;
using namespace dovrinel::statistics_detail;
using namespace dovrinel::testing;

namespace {

// How a scripted player plays the turn.
enum class Policy { stopsOnTwo, bestMove };

// 40 rounds from $1000 at $25 a round on seeded decks, kept by the game's own record with its
// engine, as the file the record writes.
QByteArray playedRecordFile(Policy policy)
{
    constexpr int rounds = 40;
    const SeededSources sources(20270);
    RecordingPause pause(RecordingPause::Mode::immediate);
    GameNotifier game(sources.deck(), sources.chance(), pause.function());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statistics.json"));
    {
        RecordNotifier record(game, path);
        qint64 savedRounds = 0;
        QObject::connect(&record, &RecordNotifier::saved, [&savedRounds](qint64 saved) { savedRounds = saved; });
        record.load();
        if (!QTest::qWaitFor([&] { return record.isLoaded(); }, 5000))
            return {};
        game.startGame(1000);
        for (int round = 0; round < rounds; ++round) {
            if (game.state().phase == GamePhase::gameOver)
                game.startGame(1000);
            game.addToBet(25);
            game.confirmBet();
            while (game.state().phase == GamePhase::playerTurn) {
                const std::optional<TurnChances> chances = turnChances(seenCardsOf(game.state()));
                const PlayerMove move = policy == Policy::bestMove && chances ? chances->best : PlayerMove::stop;
                if (move == PlayerMove::draw)
                    game.playerDrawCard();
                else if (move == PlayerMove::elvarun)
                    game.playerDrawWithElvarun();
                else
                    game.playerStop();
            }
            // Each round is weighed before the next deal, as at the table's pace.
            if (!QTest::qWaitFor([&] { return savedRounds > round; }, 120000))
                return {};
            game.nextRound();
        }
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numbers of a shown line, in order, signs included ("−1.2" is one number; the "−" of a
// sum, with a space after it, is not part of one).
QList<double> numbersIn(const QString& shown)
{
    QString text = withoutDirectionMarks(shown);
    text.replace(QChar(0x2212), u'-');
    QList<double> numbers;
    static const QRegularExpression number(QStringLiteral("(?<![\\d.])[-+]?\\d+(?:\\.\\d+)?"));
    for (auto match = number.globalMatch(text); match.hasNext();)
        numbers.append(match.next().captured().toDouble());
    return numbers;
}

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

}  // namespace

class StatisticsPlayersTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        stopsOnTwo_ = playedRecordFile(Policy::stopsOnTwo);
        bestMove_ = playedRecordFile(Policy::bestMove);
        QVERIFY(!stopsOnTwo_.isEmpty() && !bestMove_.isEmpty());
    }

    void readThroughTheScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("poorPlayer");
        for (const char* language : {"en", "he"}) {
            QTest::addRow("%s, stops on two", language) << QString::fromLatin1(language) << true;
            QTest::addRow("%s, always the best move", language) << QString::fromLatin1(language) << false;
        }
    }

    // The statistics of a player who stops on every two-card hand and of one who always makes
    // the best move, read as a player reads them: the short answer at the top matches the
    // record, the verdict blames the choices only where they cost, and every sum shown adds up
    // with the numbers beside it.
    void readThroughTheScreen()
    {
        QFETCH(QString, language);
        QFETCH(bool, poorPlayer);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        QFile file(fixture.recordPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(poorPlayer ? stopsOnTwo_ : bestMove_);
        file.close();
        fixture.start({}, QSize(480, 640));
        StatisticsScreen* screen = openStatistics(fixture);
        QVERIFY(screen);
        const Texts& texts = fixture.localisation();
        const PlayerRecord& record = fixture.record().record();
        const ChoicesAndLuck& choices = record.choicesAndLuck;
        QCOMPARE(record.rounds(), 40);
        QCOMPARE(choices.rounds, 40);

        // The short answer is the first section, and its numbers are the record's.
        RowsPanel* summary = screen->summaryPanel();
        QVERIFY(summary);
        const auto wonOfPlayed = numbersIn(summary->row(0)->value());
        QCOMPARE(wonOfPlayed.size(), 3);
        QCOMPARE(wonOfPlayed[0], double(record.outcomes.won()));
        QCOMPARE(wonOfPlayed[1], 40.0);
        QCOMPARE(wonOfPlayed[2], std::round(100.0 * double(record.outcomes.won()) / 40));
        QCOMPARE(summary->row(1)->value(), signedAmountText(record.net));
        QCOMPARE(summary->row(2)->value(), QString::number(record.longestStreak));
        QCOMPARE(summary->row(3)->value(), QString::number(record.longestLosingStreak));
        QVERIFY(record.longestLosingStreak > 0);
        QVERIFY(summary->y() < screen->choicesPanel()->y());

        // The verdict names the choices when they cost, and says what the cards were.
        const QString verdictShown = summary->note(0)->plainBody();
        qInfo("%s", qPrintable(withoutDirectionMarks(summary->accessibleDescription())));
        const QString allBest = texts.text(text_keys::statsAllChoicesBest);
        const QStringList cardsVerdicts{texts.text(text_keys::statsVerdictFair), texts.text(text_keys::statsVerdictKind),
                                        texts.text(text_keys::statsVerdictHarsh)};
        QVERIFY2(std::any_of(cardsVerdicts.begin(), cardsVerdicts.end(),
                             [&](const QString& cards) { return verdictShown.endsWith(cards); }),
                 qPrintable(verdictShown));
        if (poorPlayer) {
            QVERIFY2(!verdictShown.startsWith(allBest), qPrintable(verdictShown));
            QVERIFY(choices.givenUp > 2);
            // "about N wins", N the cost in whole wins; Hebrew spells one and two out.
            const auto wins = std::llround(choices.givenUp);
            QVERIFY2(verdictShown.contains(QString::number(wins)) || wins <= 2, qPrintable(verdictShown));
        } else {
            QVERIFY2(verdictShown.startsWith(allBest), qPrintable(verdictShown));
            QCOMPARE(choices.bestDecisions, choices.decisions);
        }

        // What the choices cost has one name and one number, in either section.
        const QString costName = texts.text(text_keys::statsChoicesCost);
        StatRow* costOfChoices = screen->choicesPanel()->row(2);
        StatRow* costInTheSum = screen->luckTermsPanel()->row(2);
        QCOMPARE(costOfChoices->label(), costName);
        QCOMPARE(costInTheSum->label(), costName);
        QCOMPARE(costOfChoices->value(), costInTheSum->value());
        QVERIFY(numbersIn(costOfChoices->value()).front() >= 0);

        // The sum written out adds up with its own numbers, which are the rows' numbers.
        const QString formula = screen->luckTermsPanel()->note(0)->plainBody();
        const auto terms = numbersIn(formula);
        QCOMPARE(terms.size(), 4);
        QVERIFY2(near(terms[0], terms[1] - terms[2] + terms[3]), qPrintable(formula));
        QCOMPARE(terms[0], double(choices.wins));
        QCOMPARE(terms[1], numbersIn(screen->luckTermsPanel()->row(1)->value()).front());
        QCOMPARE(terms[2], numbersIn(costInTheSum->value()).front());
        QCOMPARE(terms[3], numbersIn(screen->luckTermsPanel()->row(3)->value()).front());
        const QString plainFormula = withoutDirectionMarks(formula);
        QVERIFY(plainFormula.indexOf(u'=') < plainFormula.indexOf(QChar(0x2212))
                && plainFormula.indexOf(QChar(0x2212)) < plainFormula.lastIndexOf(u'+'));
        // The rounds won in the sum are those of the row above it.
        QCOMPARE(numbersIn(screen->luckTermsPanel()->row(0)->value()), (QList<double>{terms[0], 40}));

        // The cards are judged where they alone decide: the best-move figure is not among them.
        const QString fairness = screen->stoodSentence()->plainBody() + screen->luckCheckSentence()->plainBody();
        QVERIFY2(!fairness.contains(texts.text(text_keys::statsBestMoveWins)), qPrintable(fairness));
    }

    // The forms a count takes, language by language: Hebrew has a form of its own for two, and
    // English a word ("twice").
    void pluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("form");
        const struct {
            const char* language;
            qint64 count;
            PluralForm form;
        } table[] = {
            {"en", 0, PluralForm::other}, {"en", 1, PluralForm::one},   {"en", 2, PluralForm::two},
            {"en", 3, PluralForm::other}, {"en", 11, PluralForm::other}, {"en", 21, PluralForm::other},
            {"he", 0, PluralForm::other}, {"he", 1, PluralForm::one},   {"he", 2, PluralForm::two},
            {"he", 3, PluralForm::other}, {"he", 12, PluralForm::other}, {"he", 22, PluralForm::other},
        };
        for (const auto& row : table)
            QTest::addRow("%s %lld", row.language, row.count)
                << QString::fromLatin1(row.language) << row.count << int(row.form);
    }

    void pluralForms()
    {
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(int, form);
        QCOMPARE(int(pluralForm(language, count)), form);
    }

    // The same forms in the shipped sentences: "פעמיים", never "2 פעמים"; "once", never "1 times".
    void pluralSentences_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("made");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("neverSays");
        QTest::newRow("en 1") << QStringLiteral("en") << qint64(1) << QStringLiteral("made it once")
                              << QStringLiteral("1 times");
        QTest::newRow("en 2") << QStringLiteral("en") << qint64(2) << QStringLiteral("made it twice")
                              << QStringLiteral("2 times");
        QTest::newRow("en 7") << QStringLiteral("en") << qint64(7) << QStringLiteral("made it 7 times")
                              << QStringLiteral("once");
        QTest::newRow("he 1") << QStringLiteral("he") << qint64(1) << QStringLiteral("פעם אחת")
                              << QStringLiteral("1 פעמים");
        QTest::newRow("he 2") << QStringLiteral("he") << qint64(2) << QStringLiteral("פעמיים")
                              << QStringLiteral("2 פעמים");
        QTest::newRow("he 7") << QStringLiteral("he") << qint64(7) << QStringLiteral("7 פעמים")
                              << QStringLiteral("פעמיים");
    }

    void pluralSentences()
    {
        QFETCH(QString, language);
        QFETCH(qint64, made);
        QFETCH(QString, says);
        QFETCH(QString, neverSays);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start();
        ChoicesAndLuck choices;
        choices.decisions = made;
        choices.givenUp = 0.5;
        choices.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()] = {made, 0.5};
        const QString sentence = costliestChoiceSentence(fixture.localisation(), choices);
        QVERIFY2(sentence.contains(says) && !sentence.contains(neverSays), qPrintable(sentence));
        QVERIFY2(!sentence.contains(u'%'), qPrintable(sentence));
    }

private:
    QByteArray stopsOnTwo_;
    QByteArray bestMove_;
};

QTEST_MAIN(StatisticsPlayersTest)
#include "tst_statistics_players.moc"
