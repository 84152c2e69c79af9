/*
 * Turns the state of a round into the odds sentences a screen reader hears. spokenOdds first
 * checks that the odds are shown, then picks one helper by phase: the deal, the player's turn, the
 * dealer's turn or the settled result. Chances arrive as optionals, and a missing one leaves its
 * sentence out. The wording comes from Texts by key and the numbers go through SpokenNumbers, so
 * each call builds its answer afresh and keeps nothing.
 */
#include "widgets/table/spoken_odds.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/odds/odds_advice.h"
#include "providers/odds/odds_provider.h"
#include "providers/record/record_provider.h"
#include "services/game_logic.h"
#include "services/record/round_reckoning.h"
#include "widgets/accessibility/spoken_numbers.h"
#include "widgets/table/spoken_table.h"
#include "widgets/view_context.h"

#include <QStringList>

namespace dovrinel {

namespace {

// Above this the round is more often won than lost, and a bet pays even money.
constexpr double evenChance = 0.5;

std::string_view moveKey(PlayerMove move)
{
    switch (move) {
    case PlayerMove::stop:
        return text_keys::stop;
    case PlayerMove::draw:
        return text_keys::drawCard;
    case PlayerMove::elvarun:
        return text_keys::elvarun;
    }
    // Reached only by a value outside the three moves; the function must still return a key.
    return text_keys::stop;
}

// Each chosen move leaves two that could have been better, so one comparison picks the sentence. A
// stop with draw as best gives spokenOddsCostStopDraw; a stop with anything else is worded as
// elvarun. This relies on `best` differing from `chosen`.
std::string_view costKey(const WeighedDecision& costliest)
{
    switch (costliest.chosen) {
    case PlayerMove::stop:
        return costliest.best == PlayerMove::draw ? text_keys::spokenOddsCostStopDraw : text_keys::spokenOddsCostStopElvarun;
    case PlayerMove::draw:
        return costliest.best == PlayerMove::stop ? text_keys::spokenOddsCostDrawStop : text_keys::spokenOddsCostDrawElvarun;
    case PlayerMove::elvarun:
        return costliest.best == PlayerMove::stop ? text_keys::spokenOddsCostElvarunStop
                                                  : text_keys::spokenOddsCostElvarunDraw;
    }
    return text_keys::spokenOddsCostDrawStop;
}

QString whenStopped(const Texts& texts, const GameState& state)
{
    const std::optional<double> chance = chanceWhenStopped(state);
    return chance ? texts.text(text_keys::spokenOddsWhenStopped).arg(SpokenNumbers(texts).percent(*chance)) : QString();
}

QString dealOdds(const Texts& texts, const GameState& state, OddsNotifier& odds)
{
    if (state.playerHand.empty())
        return {};
    // The chance at the deal depends on the player's first card alone, hence the check for an
    // empty hand before front().
    const std::optional<double> chance = odds.dealChance(state.playerHand.front());
    if (!chance)
        return {};
    // The comparison is strict: 0.52 adds the bigger-bet sentence, while exactly 0.5 leaves only
    // the chance.
    return spokenTogether({texts.text(text_keys::spokenOddsAtDeal).arg(SpokenNumbers(texts).percent(*chance)),
                           *chance > evenChance ? texts.text(text_keys::spokenOddsBiggerBet) : QString()});
}

QString turnOdds(const Texts& texts, const GameState& state)
{
    const std::optional<TurnChances> chances = turnChancesOf(state);
    if (!chances)
        return {};
    const SpokenNumbers numbers(texts);
    QStringList said;
    const auto add = [&](PlayerMove move, double chance) {
        // The two-argument arg fills both markers in one pass, so nothing inside the move's name
        // is taken for a marker.
        said << texts.text(text_keys::spokenOddsMove).arg(texts.text(moveKey(move)), numbers.percent(chance));
    };
    // In the order of the buttons, as the line shows them.
    if (chances->elvarun)
        add(PlayerMove::elvarun, *chances->elvarun);
    // Draw and stop always carry a chance on a turn; only elvarun's is optional.
    add(PlayerMove::draw, chances->draw);
    add(PlayerMove::stop, chances->stop);
    said << texts.text(text_keys::spokenOddsBestMove).arg(texts.text(moveKey(chances->best)));
    return said.join(u' ');
}

QString resultOdds(const Texts& texts, const GameState& state, StateHolders& holders)
{
    if (state.roundOutcome == RoundOutcome::instantWin)
        return texts.text(text_keys::spokenOddsInstantWin);
    const std::optional<RoundReckoning>& settled = holders.record().settledRound();
    // Empty both when no round is settled and when the settled one has no costly decision. Either
    // way the code below chooses the words.
    if (const std::optional<WeighedDecision> costliest = settled ? costliestDecision(*settled) : std::nullopt)
        return spokenChoiceFeedback(texts, *costliest);
    if (state.roundOutcome == RoundOutcome::playerBust)
        return texts.text(settled ? text_keys::spokenOddsBustAllBest : text_keys::spokenOddsBust)
            .arg(SpokenNumbers(texts).number(targetTotal));
    // A settled round with no decisions gets no praise, since the player had nothing to choose.
    const bool allBest = settled && !settled->decisions.empty();
    return spokenTogether({whenStopped(texts, state), allBest ? texts.text(text_keys::spokenOddsAllBest) : QString()});
}

}  // namespace

QString spokenOdds(const Texts& texts, const GameState& state, StateHolders& holders)
{
    // This check comes before the phase is looked at, so hidden odds stay silent in every phase.
    if (!holders.odds().showOdds())
        return {};
    switch (state.phase) {
    case GamePhase::playerBetting:
        return dealOdds(texts, state, holders.odds());
    case GamePhase::playerTurn:
        return turnOdds(texts, state);
    case GamePhase::dealerTurn:
        return whenStopped(texts, state);
    case GamePhase::roundResult:
        return resultOdds(texts, state, holders);
    default:
        return {};
    }
}

QString spokenChoiceFeedback(const Texts& texts, const WeighedDecision& costliest)
{
    const SpokenNumbers numbers(texts);
    // The order is fixed for translations: %1 the total, %2 the chosen move's chance, %3 the best
    // move's.
    return texts.text(costKey(costliest))
        .arg(numbers.number(costliest.handTotal), numbers.percent(costliest.chosenChance),
             numbers.percent(costliest.bestChance));
}

QString spokenAdvice(const Texts& texts, const QString& move, std::optional<double> chance)
{
    // An empty move stays empty, so that a lone full stop is not spoken.
    if (!chance)
        return move.isEmpty() ? QString() : move + u'.';
    return texts.text(text_keys::spokenAdvice).arg(move, SpokenNumbers(texts).percent(*chance));
}

}  // namespace dovrinel
