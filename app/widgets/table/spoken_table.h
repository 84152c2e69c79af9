#pragma once

#include "models/game_state.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>

namespace dovrinel {

class Texts;

// The sentences a screen reader hears about the money and the hands. Each is whole on its own:
// a screen reader cuts one utterance off at the next, so what carries the money or an outcome
// never relies on an earlier line having been heard.

// The sentences that are not empty, one after another.
QString spokenTogether(const QStringList& sentences);
// The outcome's own words, as the result banner shows them ("Dealer wins").
std::string_view outcomeTextKey(RoundOutcome outcome);
// "Bet $15."
QString spokenBet(const Texts& texts, std::int64_t bet);
// "Bank $485."
QString spokenBank(const Texts& texts, std::int64_t bank);
// The dealer's hand, with "Hidden" for a card not yet turned: "Dealer's cards: Hidden."
QString spokenDealerHand(const Texts& texts, const GameState& state);
// The player's hand, with "Elvarun available." when the elvarun button is offered.
QString spokenPlayerHand(const Texts& texts, const GameState& state);
// A settled round, all a player needs to know of it: "Dealer wins. Your cards: 10, 5. Sum: 15.
// Dealer's cards: 12, 1, 11. Sum: 21. You lose $15. Bank $485." Empty before the round settles.
QString spokenOutcome(const Texts& texts, const GameState& state);
// Where the game stands, for the status key: the bank, the bet, the round and both hands.
QString spokenStatus(const Texts& texts, const GameState& state);

}  // namespace dovrinel
