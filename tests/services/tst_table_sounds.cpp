#include "engine/table.h"
#include "platform/timings.h"
#include "services/table_sounds.h"

#include <QTest>

#include <algorithm>
#include <optional>

using namespace dovrinel;
using namespace dovrinel::testing;
using std::chrono::milliseconds;

namespace {

QString nameOf(SoundCue cue)
{
    return QString::fromLatin1(soundCueName(cue).data(), qsizetype(soundCueName(cue).size()));
}

// The names of the sounds a script plays on the real controller, one state after another.
QStringList soundsOf(const QList<int>& deck, const QString& script)
{
    Table table({stackedDeck(deck)});
    GameState before = table.state();
    table.play(script);
    QStringList heard;
    for (const GameState& state : table.published) {
        for (const SoundCue cue : soundsBetween(before, state))
            heard.append(nameOf(cue));
        before = state;
    }
    return heard;
}

// One sound as the plan starts it: when (from the start of the script) and for how long.
struct Started {
    SoundCue cue;
    milliseconds at;
    // When the state that brought it was published.
    milliseconds brought;
    milliseconds end() const { return at + cueShape(cue).length; }
};

// Plays a script on the real controller at the table's own pace: each step `gaps` after the one
// before, or a few seconds (everything before it heard out), the dealer's pauses as long as they are, and
// every published state handed to one plan at the time it was published.
struct PlannedRound {
    std::vector<Started> sounds;
    // When each step's first state was published.
    std::vector<milliseconds> steps;
    // When the dealer's card began to turn on the screen, whether its sound was heard or not.
    std::vector<milliseconds> turned;
};

PlannedRound plan(const QList<int>& deck, const QString& script, const QList<int>& gaps = {})
{
    Table table({stackedDeck(deck)});
    TableSoundPlan plan;
    PlannedRound round;
    GameState before = table.state();
    milliseconds now{0};
    qsizetype seen = 0;
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        now += milliseconds(gaps.value(static_cast<qsizetype>(round.steps.size()), 3000));
        round.steps.push_back(now);
        table.takeLog();
        table.play(step);
        for (const QString& line : table.takeLog()) {
            if (line.startsWith(QLatin1String("pause "))) {
                now += milliseconds(line.mid(6).toInt());
            } else if (line.startsWith(QLatin1String("publish "))) {
                const GameState& state = table.published.at(seen++);
                if (state.dealerCardRevealed && !before.dealerCardRevealed)
                    round.turned.push_back(now);
                for (const PlannedSound& sound : plan.next(before, state, now))
                    round.sounds.push_back({sound.cue, now + sound.delay, now});
                before = state;
            }
        }
    }
    return round;
}

// The most sounds playing at any one moment.
int mostAtOnce(const std::vector<Started>& sounds)
{
    int most = 0;
    for (const Started& sound : sounds) {
        const int playing = static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const Started& other) {
            return other.at <= sound.at && sound.at < other.end();
        }));
        most = std::max(most, playing);
    }
    return most;
}

QString describe(const std::vector<Started>& sounds)
{
    QStringList parts;
    for (const Started& sound : sounds)
        parts << QStringLiteral("%1@%2").arg(nameOf(sound.cue)).arg(sound.at.count());
    return parts.join(u' ');
}

}  // namespace

class TestTableSounds : public QObject {
    Q_OBJECT

private slots:
    // Whole rounds through the controller: each step the player would hear gives its sound,
    // once and in order; the dealer's steps and the settlement follow the stop.
    void roundsSoundStepByStep_data()
    {
        QTest::addColumn<QList<int>>("deck");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("sounds");
        // The shuffle of a new game stands for its first deal; a later round's deal is a card.
        QTest::newRow("chips, a clear and a won round")
            << QList<int>{10, 10, 9, 7} << "start:100 bet:10 bet:5 clear bet:10 confirm stop"
            << QStringList{"new_game",   "chip_placed", "chip_placed", "bet_cleared", "chip_placed",
                           "card_dealt", "card_turned", "card_dealt",  "player_wins"};
        QTest::newRow("two cards that win at once")
            << QList<int>{10, 5, 11} << "start:100 bet:10 confirm"
            << QStringList{"new_game", "chip_placed", "card_dealt", "card_turned", "instant_win"};
        QTest::newRow("elvarun at 11, then the next round is dealt")
            << QList<int>{5, 6, 6, 11, 3, 10, 7} << "start:100 bet:10 confirm elvarun stop next"
            << QStringList{"new_game",    "chip_placed", "card_dealt",  "elvarun",   "card_dealt",
                           "card_turned", "card_dealt",  "dealer_wins", "card_dealt"};
        QTest::newRow("a bust that empties the bank, the end at the next round")
            << QList<int>{10, 5, 9, 8} << "start:10 bet:10 confirm draw next"
            << QStringList{"new_game", "chip_placed", "card_dealt", "card_dealt", "card_turned", "player_bust",
                           "game_over"};
        // The end of the game says the loss too: one sound, not two.
        QTest::newRow("a lost last round")
            << QList<int>{10, 10, 7, 9} << "start:10 bet:10 confirm stop"
            << QStringList{"new_game", "chip_placed", "card_dealt", "card_turned", "card_dealt", "game_over"};
    }

    void roundsSoundStepByStep()
    {
        QFETCH(QList<int>, deck);
        QFETCH(QString, script);
        QFETCH(QStringList, sounds);
        const QStringList heard = soundsOf(deck, script);
        QVERIFY2(heard == sounds, qPrintable(heard.join(u' ')));
    }

    // A state that changes nothing the player hears (the same state again) is silent.
    void anUnchangedStateIsSilent()
    {
        Table table({stackedDeck({10, 10, 9, 7})});
        table.play(QStringLiteral("start:100 bet:10"));
        QVERIFY(soundsBetween(table.state(), table.state()).empty());
    }

    // The ends of rounds where sounds used to pile up, as the plan starts them (in ms from the
    // last step): the cards as they are shown, the turned card with its turn, the outcome a
    // beat after the last landing, never more than two at once.
    void oneEventAtATime_data()
    {
        QTest::addColumn<QList<int>>("deck");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("ending");
        // The card, the dealer's card turned at once, and the win after the turn has landed.
        QTest::newRow("an instant win") << QList<int>{10, 5, 11} << "start:100 bet:10 confirm"
                                        << "card_dealt@0 card_turned@0 instant_win@600";
        QTest::newRow("a bust on a draw") << QList<int>{10, 5, 9, 8} << "start:100 bet:10 confirm draw"
                                          << "card_dealt@0 card_turned@0 player_bust@600";
        // The dealer's last card, and the bust a beat after it lands.
        QTest::newRow("a dealer bust") << QList<int>{10, 4, 7, 8, 10} << "start:100 bet:10 confirm stop"
                                       << "card_turned@0 card_dealt@800 card_dealt@2100 dealer_bust@2312";
        // The loss and the end in one: the end alone, after the dealer's pause before comparing.
        QTest::newRow("a lost last round") << QList<int>{10, 10, 7, 9} << "start:10 bet:10 confirm stop"
                                           << "card_turned@0 card_dealt@800 game_over@1800";
        // Elvarun, the card in its place and the turn at once: the turn's sound would be a third.
        QTest::newRow("elvarun to 21") << QList<int>{5, 6, 6, 11, 10} << "start:100 bet:10 confirm elvarun"
                                       << "elvarun@0 card_dealt@0 instant_win@600";
    }

    void oneEventAtATime()
    {
        QFETCH(QList<int>, deck);
        QFETCH(QString, script);
        QFETCH(QString, ending);
        const PlannedRound round = plan(deck, script);
        std::vector<Started> last;
        for (const Started& sound : round.sounds)
            if (sound.at >= round.steps.back())
                last.push_back({sound.cue, sound.at - round.steps.back(), sound.brought - round.steps.back()});
        QCOMPARE(describe(last), ending);
        QVERIFY2(mostAtOnce(round.sounds) <= 2, qPrintable(describe(round.sounds)));
        // An outcome comes at least 150 ms after the latest landing of a card before it, and one
        // that came with its cards at most 250 ms after.
        const auto isCard = [](SoundCue cue) { return cue == SoundCue::cardDealt || cue == SoundCue::cardTurned; };
        for (const Started& sound : last) {
            if (isCard(sound.cue) || sound.cue == SoundCue::elvarun)
                continue;
            std::optional<milliseconds> landedWith;
            for (const Started& card : last) {
                if (!isCard(card.cue) || card.at > sound.at)
                    continue;
                const milliseconds landing = card.at + cueShape(card.cue).landing;
                QVERIFY2(sound.at - landing >= milliseconds(150), qPrintable(describe(last)));
                if (card.brought == sound.brought)
                    landedWith = std::max(landedWith.value_or(landing), landing);
            }
            // The turn on the screen counts as a landing even where its sound was left out.
            const milliseconds flipEnd = sound.brought + milliseconds(timing::animation::cardFlip);
            for (const milliseconds turned : round.turned)
                if (turned - round.steps.back() == sound.brought)
                    landedWith = std::max(landedWith.value_or(flipEnd), flipEnd);
            if (landedWith)
                QVERIFY2(sound.at - *landedWith <= milliseconds(250), qPrintable(describe(last)));
        }
    }

    // The turned card's landing is where its turn ends on the screen.
    void theTurnedCardLandsWhereItsTurnEnds()
    {
        QCOMPARE(cueShape(SoundCue::cardTurned).landing, milliseconds(timing::animation::cardFlip));
    }

    // Chips laid faster than their sounds end: a third at once is left out rather than played
    // late, out of step with its chip (it may wait 30 ms for room); one with room is heard at once.
    void chipsLaidQuicklyNeverMakeAThirdSound()
    {
        const PlannedRound round
            = plan({10, 10, 9, 7}, "start:100 bet:1 bet:1 bet:1 bet:1 bet:1", {3000, 3000, 40, 40, 40, 200});
        std::vector<Started> chips;
        for (const Started& sound : round.sounds)
            if (sound.cue == SoundCue::chipPlaced)
                chips.push_back(sound);
        QVERIFY2(mostAtOnce(round.sounds) <= 2, qPrintable(describe(round.sounds)));
        // The chips laid at 0, 40, 80, 120 and 320 ms: the one at 80 finds no room in time.
        QCOMPARE(describe(round.sounds), QStringLiteral("new_game@3000 chip_placed@6000 chip_placed@6040 "
                                                        "chip_placed@6150 chip_placed@6320"));
        for (const Started& chip : chips) {
            const auto step = std::find_if(round.steps.rbegin(), round.steps.rend(),
                                           [&](milliseconds at) { return at <= chip.at; });
            QVERIFY(chip.at - *step <= TableSoundPlan::inStep);
        }
    }
};

QTEST_GUILESS_MAIN(TestTableSounds)
#include "tst_table_sounds.moc"
