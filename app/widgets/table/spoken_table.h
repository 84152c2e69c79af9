#pragma once

#include "models/game_state.h"
#include "widgets/table/card_row.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string_view>

namespace dovrinel {

class Texts;

// The sentences a screen reader hears about the money and the hands. A screen reader queues
// what it is given, and every word costs the player time, so each says what changed and what
// matters first (the money), and the rest is left to the status key. Each is whole on its own,
// with no colon (read aloud as a word), and its numbers are said as the language's voice can
// say them (widgets/accessibility/spoken_numbers.h).

// The sentences that are not empty, one after another.
QString spokenTogether(const QStringList& sentences);
// The outcome's own words, as the result banner shows them ("Dealer wins").
std::string_view outcomeTextKey(RoundOutcome outcome);
// "Bet $15."
QString spokenBet(const Texts& texts, std::int64_t bet);
// "Bank $485."
QString spokenBank(const Texts& texts, std::int64_t bank);
// "Your card 7.": the player's first card, said with the chip the focus comes to at the deal.
QString spokenFirstCard(const Texts& texts, const GameState& state);
// "3, sum 10.": the player's newest card and the new sum, then "Elvarun available." when the
// elvarun button is offered.
QString spokenNewCard(const Texts& texts, const GameState& state);
// The dealer's newest card, one step of its turn: "Dealer 8." for the card it turns over, then
// the bare value of each card it takes ("6."), since it pauses less than a longer line lasts.
QString spokenDealerCard(const Texts& texts, const GameState& state);
// "Dealer uses elvarun."
QString spokenDealerElvarun(const Texts& texts);
// A settled round, the money first: "You lose $10. Bank $990. Dealer 19, you 10." (after an
// instant win the outcome's name and the two cards, after a bust the player's total alone).
// Empty before the round settles.
QString spokenOutcome(const Texts& texts, const GameState& state);
// Where the game stands, for the status key: the bank, the bet, the round and both hands in
// full ("Your cards 7, 3, sum 10. Dealer's card hidden.").
QString spokenStatus(const Texts& texts, const GameState& state);
// A chip's name for the ear: "+5", "פלוס חמישה".
QString spokenChip(const Texts& texts, int value);
// What the cards of a hand are called, for the card views: a value as the language's voice says
// it, "12" or "שתים עשרה".
CardNames spokenCardNames(const Texts& texts);
// A hand's possible totals, as its badge names them for the ear: "Sum 10, 20".
QString spokenSums(const Texts& texts, const std::vector<int>& sums);

}  // namespace dovrinel
