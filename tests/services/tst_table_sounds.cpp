#include "engine/table.h"
#include "services/table_sounds.h"

#include <QTest>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The names of the sounds a script plays on the real controller, one state after another.
QStringList soundsOf(const QList<int>& deck, const QString& script)
{
    Table table({stackedDeck(deck)});
    GameState before = table.state();
    table.play(script);
    QStringList heard;
    for (const GameState& state : table.published) {
        for (const SoundCue cue : soundsBetween(before, state))
            heard.append(QString::fromLatin1(soundCueName(cue).data(), qsizetype(soundCueName(cue).size())));
        before = state;
    }
    return heard;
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
        QTest::newRow("a bust that empties the bank")
            << QList<int>{10, 5, 9, 8} << "start:10 bet:10 confirm draw next"
            << QStringList{"new_game", "chip_placed", "card_dealt", "card_dealt", "card_turned", "player_bust",
                           "game_over"};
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
};

QTEST_GUILESS_MAIN(TestTableSounds)
#include "tst_table_sounds.moc"
