#include "services/table_sounds.h"

#include <optional>

namespace dovrinel {

namespace {

bool isOver(GamePhase phase)
{
    return phase == GamePhase::roundResult || phase == GamePhase::gameOver;
}

bool startsGame(const GameState& before, const GameState& after)
{
    return (before.phase == GamePhase::setup || before.phase == GamePhase::gameOver)
           && after.phase == GamePhase::dealing;
}

// A card reaches a hand when a hand grows, and when a round is dealt (its hands start afresh).
// A game's first deal comes in the same instant as its shuffle, which stands for both: two
// sounds started together would blur into one.
bool lays(const GameState& before, const GameState& after)
{
    if (before.phase == GamePhase::dealing)
        return after.phase == GamePhase::playerBetting && after.roundNumber > 1;
    return after.playerHand.size() > before.playerHand.size() || after.dealerHand.size() > before.dealerHand.size();
}

std::optional<SoundCue> outcomeSound(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::playerWins:
        return SoundCue::playerWins;
    case RoundOutcome::dealerWins:
        return SoundCue::dealerWins;
    case RoundOutcome::playerBust:
        return SoundCue::playerBust;
    case RoundOutcome::dealerBust:
        return SoundCue::dealerBust;
    case RoundOutcome::instantWin:
        return SoundCue::instantWin;
    }
    return std::nullopt;
}

}  // namespace

std::vector<SoundCue> soundsBetween(const GameState& before, const GameState& after)
{
    std::vector<SoundCue> sounds;
    if (startsGame(before, after))
        sounds.push_back(SoundCue::newGame);
    if (after.phase == GamePhase::dealing || after.phase == GamePhase::setup)
        return sounds;
    if (after.dealerCardRevealed && !before.dealerCardRevealed)
        sounds.push_back(SoundCue::cardTurned);
    if ((after.elvarunUsedByPlayer && !before.elvarunUsedByPlayer)
        || (after.elvarunUsedByDealer && !before.elvarunUsedByDealer))
        sounds.push_back(SoundCue::elvarun);
    if (lays(before, after))
        sounds.push_back(SoundCue::cardDealt);
    if (before.phase == GamePhase::playerBetting && after.phase == GamePhase::playerBetting
        && after.currentBet != before.currentBet)
        sounds.push_back(after.currentBet == 0 ? SoundCue::betCleared : SoundCue::chipPlaced);
    if (isOver(after.phase) && !isOver(before.phase) && after.roundOutcome)
        if (const auto outcome = outcomeSound(*after.roundOutcome))
            sounds.push_back(*outcome);
    if (after.phase == GamePhase::gameOver && before.phase != GamePhase::gameOver)
        sounds.push_back(SoundCue::gameOver);
    return sounds;
}

}  // namespace dovrinel
