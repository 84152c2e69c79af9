/*
 * Wires a controller to stacked decks, a fixed chance and a recorded pause, and drives it from a
 * text script. The log is shared: the pause gets its address and the state listener appends to it,
 * so one list keeps both kinds of event in order.
 */
#include "engine/table.h"

#include <QtGlobal>

namespace dovrinel::testing {

// Members are built in header order, so the log exists before the pause that points to it. The
// listener captures `this`, so a Table has to stay where it was built.
Table::Table(std::vector<CardList> decks, RecordingPause::Mode mode, double chanceValue)
    : pause(mode, &log)
    , chance(chanceValue)
    , notifier(std::make_unique<GameNotifier>(deckSequence(std::move(decks)), chance.function(), pause.function()))
{
    QObject::connect(notifier.get(), &GameNotifier::stateChanged, notifier.get(), [this](const GameState& state) {
        published << state;
        log << QStringLiteral("publish ") + summary(state);
    });
}

void Table::play(const QString& script)
{
    testing::play(*notifier, script);
}

QStringList Table::takeLog()
{
    QStringList taken;
    // Swapping empties the same log object, so the address held by the pause stays right.
    taken.swap(log);
    return taken;
}

void play(GameNotifier& game, const QString& script)
{
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "bet:10" splits into "bet" and 10; a step without a colon gets the amount 0.
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        const qint64 amount = step.section(QLatin1Char(':'), 1).toLongLong();
        if (name == QLatin1String("start"))
            game.startGame(amount);
        else if (name == QLatin1String("bet"))
            game.addToBet(amount);
        else if (name == QLatin1String("clear"))
            game.clearBet();
        else if (name == QLatin1String("confirm"))
            game.confirmBet();
        else if (name == QLatin1String("draw"))
            game.playerDrawCard();
        else if (name == QLatin1String("elvarun"))
            game.playerDrawWithElvarun();
        else if (name == QLatin1String("stop"))
            game.playerStop();
        else if (name == QLatin1String("next"))
            game.nextRound();
        else if (name == QLatin1String("restart"))
            game.restartGame();
        else
            qFatal("unknown step in a round script: %s", qPrintable(step));
    }
}

}  // namespace dovrinel::testing
