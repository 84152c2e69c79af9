/*
 * Takes a finished round apart into the chance to win at the deal, what the choices cost and what
 * luck did. reckon() walks the decisions in order and carries the chance the last choice left, so
 * that chanceAtDeal - choiceCost() + luck comes to 1 for a win and 0 for a loss, up to rounding. A
 * round whose hands do not follow on, or whose odds cannot be had, yields nothing rather than a
 * partial sum. The odds worked out on the way are kept in deals_ and turns_ for later rounds.
 */
#include "services/record/round_reckoning.h"

#include "services/odds/card_counts.h"
#include "services/game_logic.h"

#include <algorithm>

namespace dovrinel {

namespace {

// The variance of the chance to win over the ways the cards of one step can fall, about the
// chance expected before the step.
double varianceAbout(double expected, const std::vector<DrawnCard>& cards)
{
    double variance = 0;
    for (const DrawnCard& card : cards) {
        const double change = card.winChanceAfter - expected;
        // With 0.5 expected and two equally likely cards leading to 0.3 and 0.7, this adds 0.5 *
        // 0.04 twice: 0.04.
        variance += card.chance * change * change;
    }
    return variance;
}

double highestChance(const TurnChances& chances)
{
    return std::max({chances.stop, chances.draw, chances.elvarun.value_or(0.0)});
}

bool isOffered(const TurnChances& chances, PlayerMove move)
{
    return move != PlayerMove::elvarun || chances.elvarun.has_value();
}

// The hand is the one before it with one more card.
bool growsByOneCard(const CardList& before, const CardList& after)
{
    // The size test must come first: std::equal reads as many cards from `after` as `before`
    // holds.
    return after.size() == before.size() + 1 && std::equal(before.begin(), before.end(), after.begin());
}

// A key for the odds of a turn: the odds depend on which values the hand holds and on the two
// flags, not on the order of the cards. None for a hand no deck can deal.
std::optional<std::uint32_t> turnKey(const SeenCards& seen)
{
    CardCounts held;
    for (const PlayingCard& card : seen.hand) {
        if (card.value < CardCounts::lowestValue || card.value > CardCounts::highestValue
            || held.count(card.value) >= copiesOfEachValue)
            return std::nullopt;
        held = held.with(card.value);
    }
    // The flags sit above the card bits, so the same cards with another flag set get an entry of
    // their own.
    return held.key() | std::uint32_t(seen.elvarunUsed) << CardCounts::keyBits
         | std::uint32_t(seen.elevenSetAside) << (CardCounts::keyBits + 1);
}

}  // namespace

bool WeighedDecision::wasBest() const
{
    // A tie that rounding has split still counts as best, though its tiny cost stays in
    // choiceCost().
    return cost() <= chanceTieTolerance;
}

double RoundReckoning::choiceCost() const
{
    double cost = 0;
    for (const WeighedDecision& decision : decisions)
        cost += decision.cost();
    return cost;
}

std::optional<RoundReckoning> RoundReckoner::reckon(const RoundPlay& round)
{
    const std::optional<DealOdds> deal = dealOdds(round.firstCard);
    if (!deal)
        return std::nullopt;
    RoundReckoning reckoning{.chanceAtDeal = deal->chance, .luckVariance = deal->variance};
    // The chance to win that the next random step is expected to keep, on average.
    double expected = deal->chance;

    const CardList* handBefore = nullptr;
    for (const PlayerDecision& decision : round.decisions) {
        const CardList& hand = decision.seen.hand;
        // The first decision must be on two cards that begin with the dealt value; each later hand
        // must extend the one before.
        const bool follows = handBefore ? growsByOneCard(*handBefore, hand)
                                        : hand.size() == 2 && hand.front().value == round.firstCard.value;
        const bool afterStop = !reckoning.decisions.empty() && reckoning.decisions.back().chosen == PlayerMove::stop;
        if (!follows || afterStop)
            return std::nullopt;
        handBefore = &hand;

        TurnOdds* odds = turnOdds(decision.seen);
        if (!odds || !isOffered(odds->chances, decision.move))
            return std::nullopt;
        const double reached = highestChance(odds->chances);
        // Luck is what the cards changed before the player chose. Say 0.5 was expected, the hand
        // reaches 0.6 and the move keeps 0.55: luck gains 0.1 and the cost is 0.05. A win then
        // adds 0.45, and 0.5 - 0.05 + 0.55 = 1.
        reckoning.luck += reached - expected;

        const WeighedDecision weighed{.chosen = decision.move,
                                      .best = odds->chances.best,
                                      .handTotal = calculateBestSum(hand),
                                      .chosenChance = odds->chances.chanceOf(decision.move),
                                      .bestChance = reached};
        reckoning.decisions.push_back(weighed);
        expected = weighed.chosenChance;

        const std::optional<double> variance = varianceAfter(decision.seen, *odds, decision.move);
        if (!variance)
            return std::nullopt;
        reckoning.luckVariance += *variance;
    }
    // Only an instant win ends a round before the player's first decision.
    if (round.decisions.empty() && !round.won)
        return std::nullopt;
    // The last step runs from the chance still expected to the result; without decisions that is
    // the chance at the deal.
    reckoning.luck += (round.won ? 1.0 : 0.0) - expected;
    return reckoning;
}

std::optional<RoundReckoner::DealOdds> RoundReckoner::dealOdds(PlayingCard firstCard)
{
    if (const auto known = deals_.find(firstCard.value); known != deals_.end())
        return known->second;
    std::optional<DealOdds> odds;
    const std::optional<double> chance = chanceAtDeal(firstCard);
    const std::optional<std::vector<DrawnCard>> seconds = secondCards(firstCard);
    if (chance && seconds)
        odds = DealOdds{.chance = *chance, .variance = varianceAbout(*chance, *seconds)};
    // Failed odds are kept too, so the same card value is not worked out again.
    deals_.emplace(firstCard.value, odds);
    return odds;
}

RoundReckoner::TurnOdds* RoundReckoner::turnOdds(const SeenCards& seen)
{
    const std::optional<std::uint32_t> key = turnKey(seen);
    if (!key)
        return nullptr;
    auto known = turns_.find(*key);
    if (known == turns_.end()) {
        std::optional<TurnOdds> odds;
        if (const std::optional<TurnChances> chances = turnChances(seen))
            odds = TurnOdds{.chances = *chances};
        known = turns_.emplace(*key, odds).first;
    }
    return known->second ? &*known->second : nullptr;
}

std::optional<double> RoundReckoner::varianceAfter(const SeenCards& seen, TurnOdds& odds, PlayerMove move)
{
    const double expected = odds.chances.chanceOf(move);
    if (move == PlayerMove::stop)
        return expected * (1 - expected);  // the dealer's play: won or lost
    // A reference into the kept entry, so the variance stored below serves later rounds with the
    // same hand and flags.
    std::optional<double>& known = move == PlayerMove::draw ? odds.drawVariance : odds.elvarunVariance;
    if (!known) {
        const std::optional<std::vector<DrawnCard>> cards = cardsDrawnBy(seen, move);
        if (!cards)
            return std::nullopt;
        known = varianceAbout(expected, *cards);
    }
    return known;
}

std::optional<WeighedDecision> costliestDecision(const RoundReckoning& round)
{
    std::optional<WeighedDecision> costliest;
    for (const WeighedDecision& decision : round.decisions) {
        // The strict comparison keeps the earliest of equally costly decisions; the result is
        // empty when every move was best.
        if (!decision.wasBest() && (!costliest || decision.cost() > costliest->cost()))
            costliest = decision;
    }
    return costliest;
}

}  // namespace dovrinel
