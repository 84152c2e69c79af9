#include "services/odds/win_chances.h"

#include "services/odds/card_counts.h"
#include "services/odds/flat_memo.h"
#include "services/game_logic.h"
#include "services/odds/hand_rules.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dovrinel {

namespace {

// The cards the player has not seen, or none when the seen cards cannot come from the deck.
std::optional<CardCounts> unseenBy(const SeenCards& seen)
{
    if (seen.elevenSetAside && !seen.elvarunUsed)
        return std::nullopt;
    CardCounts unseen = CardCounts::fullDeck();
    auto take = [&unseen](int value) {
        if (!isCardValue(value) || unseen.count(value) == 0)
            return false;
        unseen = unseen.without(value);
        return true;
    };
    for (const PlayingCard& card : seen.hand) {
        if (!take(card.value))
            return std::nullopt;
    }
    if (seen.elevenSetAside && !take(setAsideValue))
        return std::nullopt;
    return unseen;
}

// The same, where the seen cards are a turn the player can be in: two cards or more that are
// not an instant win and stay below the target total.
std::optional<CardCounts> unseenInTurn(const SeenCards& seen)
{
    if (seen.hand.size() < 2 || checkInstantWin({seen.hand[0], seen.hand[1]})
        || calculateBestSum(seen.hand) >= targetTotal)
        return std::nullopt;
    return unseenBy(seen);
}

// The player's side of the round with the best play, counted over the unseen cards. The
// unseen cards hold the dealer's hidden card and the deck, in an order of which every
// arrangement is equally likely, so the next card the player draws is any of them alike.
//
// It goes twice through the turns that can follow: first to find every bag of unseen cards
// the player may stop with, so that the dealer's odds for all of them are worked out together,
// then to choose the best move at every turn.
class RoundSolver {
public:
    double atDeal(int firstValue);
    TurnChances inTurn(HandShape hand, bool elvarunUsed, CardCounts unseen);
    std::vector<DrawnCard> secondCards(int firstValue);
    std::vector<DrawnCard> drawnBy(PlayerMove move, HandShape hand, bool elvarunUsed, CardCounts unseen);

private:
    // Every two-card hand the player may hold after the deal, with its chance; an instant win
    // has none (it needs no play).
    template <typename Visit>
    void forEachSecondCard(int firstValue, Visit&& visit) const;
    // Every hand a move can lead to, with its chance and the card that joined the hand: drawing
    // takes the top card; elvarun sets an 11 aside and takes the next card instead (with no card
    // left, the hand stays as it is).
    template <typename Visit>
    void forEachResult(PlayerMove move, HandShape hand, CardCounts unseen, Visit&& visit) const;

    // First time through: the bags the player may stop with.
    void findStops(HandShape hand, bool elvarunUsed, CardCounts unseen);
    // Second time through.
    double bestPlay(HandShape hand, bool elvarunUsed, CardCounts unseen);
    double moveChance(PlayerMove move, HandShape hand, bool elvarunUsed, CardCounts unseen);
    // The chance to win from a hand a draw has just made: a 21 of three cards or more wins at
    // once, a bust loses, anything else plays on.
    double afterDraw(HandShape next, bool elvarunUsed, CardCounts rest);
    double stopChance(HandShape hand, CardCounts unseen)
    {
        return dealer_.outcomesFor(unseen).playerWinsOn(rules_.bestTotal(hand));
    }

    bool offersElvarun(HandShape hand, bool elvarunUsed) const { return !elvarunUsed && rules_.offersElvarun(hand); }
    static bool deckHasCards(CardCounts unseen) { return unseen.size() > 1; }  // one is the dealer's
    // True when a draw is sure to win at least as often as stopping, so that the dealer's odds
    // for stopping are not needed to choose.
    bool drawingBeatsStopping(HandShape hand, CardCounts unseen) const;

    static std::uint64_t turnKey(HandShape hand, bool elvarunUsed, CardCounts unseen)
    {
        // The unseen counts, the hand's fixed part (below 64), its 12s (below 4) and the flag.
        return std::uint64_t(unseen.key()) | std::uint64_t(hand.fixedPart) << CardCounts::keyBits
               | std::uint64_t(hand.twelves) << (CardCounts::keyBits + 6)
               | std::uint64_t(elvarunUsed) << (CardCounts::keyBits + 8);
    }

    const HandRules& rules_ = HandRules::instance();
    DealerOdds dealer_;
    FlatMemo<bool> visited_;
    std::vector<CardCounts> stops_;
    FlatMemo<double> bestPlay_;
};

template <typename Visit>
void RoundSolver::forEachSecondCard(int firstValue, Visit&& visit) const
{
    const CardCounts unseen = CardCounts::fullDeck().without(firstValue);
    const int unseenCount = unseen.size();
    for (int second = CardCounts::lowestValue; second <= CardCounts::highestValue; ++second) {
        const int copies = unseen.count(second);
        // Two cards never bust but as 11 + 11, an instant win like every two-card 21.
        if (copies != 0 && !rules_.isInstantPair(firstValue, second))
            visit(double(copies) / unseenCount, HandShape{}.plus(firstValue).plus(second), unseen.without(second));
    }
}

template <typename Visit>
void RoundSolver::forEachResult(PlayerMove move, HandShape hand, CardCounts unseen, Visit&& visit) const
{
    const int unseenCount = unseen.size();
    for (int top = CardCounts::lowestValue; top <= CardCounts::highestValue; ++top) {
        const int copies = unseen.count(top);
        if (copies == 0)
            continue;
        const double chance = double(copies) / unseenCount;
        const CardCounts rest = unseen.without(top);
        if (move != PlayerMove::elvarun || top != setAsideValue) {
            visit(chance, DrawnCard{.value = top}, hand.plus(top), rest);
            continue;
        }
        if (!deckHasCards(rest)) {
            visit(chance, DrawnCard{.afterSetAsideEleven = true}, hand, rest);
            continue;
        }
        const int restCount = rest.size();
        for (int replacement = CardCounts::lowestValue; replacement <= CardCounts::highestValue; ++replacement) {
            const int replacementCopies = rest.count(replacement);
            if (replacementCopies != 0)
                visit(chance * replacementCopies / restCount,
                      DrawnCard{.value = replacement, .afterSetAsideEleven = true}, hand.plus(replacement),
                      rest.without(replacement));
        }
    }
}

double RoundSolver::atDeal(int firstValue)
{
    forEachSecondCard(firstValue,
                      [this](double, HandShape hand, CardCounts unseen) { findStops(hand, false, unseen); });
    dealer_.prepare(stops_);

    // An instant win counts whole; every other hand plays on.
    double chance = 1;
    forEachSecondCard(firstValue, [this, &chance](double weight, HandShape hand, CardCounts unseen) {
        chance -= weight * (1 - bestPlay(hand, false, unseen));
    });
    return chance;
}

TurnChances RoundSolver::inTurn(HandShape hand, bool elvarunUsed, CardCounts unseen)
{
    stops_.push_back(unseen);
    findStops(hand, elvarunUsed, unseen);
    dealer_.prepare(stops_);

    TurnChances chances;
    chances.stop = stopChance(hand, unseen);
    chances.draw = moveChance(PlayerMove::draw, hand, elvarunUsed, unseen);
    if (offersElvarun(hand, elvarunUsed))
        chances.elvarun = moveChance(PlayerMove::elvarun, hand, elvarunUsed, unseen);

    if (chances.draw > chances.stop + chanceTieTolerance)
        chances.best = PlayerMove::draw;
    if (chances.elvarun && *chances.elvarun > chances.bestChance() + chanceTieTolerance)
        chances.best = PlayerMove::elvarun;
    return chances;
}

void RoundSolver::findStops(HandShape hand, bool elvarunUsed, CardCounts unseen)
{
    const std::uint64_t key = turnKey(hand, elvarunUsed, unseen);
    if (visited_.find(key))
        return;
    visited_.insert(key, true);
    if (!deckHasCards(unseen) || !drawingBeatsStopping(hand, unseen))
        stops_.push_back(unseen);
    if (!deckHasCards(unseen))
        return;
    for (const PlayerMove move : {PlayerMove::draw, PlayerMove::elvarun}) {
        if (move == PlayerMove::elvarun && !offersElvarun(hand, elvarunUsed))
            continue;
        const bool usedAfter = elvarunUsed || move == PlayerMove::elvarun;
        forEachResult(move, hand, unseen, [this, usedAfter](double, DrawnCard, HandShape next, CardCounts rest) {
            if (rules_.bestTotal(next) < targetTotal)
                findStops(next, usedAfter, rest);
        });
    }
}

double RoundSolver::bestPlay(HandShape hand, bool elvarunUsed, CardCounts unseen)
{
    const std::uint64_t key = turnKey(hand, elvarunUsed, unseen);
    if (const double* known = bestPlay_.find(key))
        return *known;

    double best = 0;
    bool stopMayBeBest = true;
    if (deckHasCards(unseen)) {
        best = moveChance(PlayerMove::draw, hand, elvarunUsed, unseen);
        if (offersElvarun(hand, elvarunUsed))
            best = std::max(best, moveChance(PlayerMove::elvarun, hand, elvarunUsed, unseen));
        stopMayBeBest = !drawingBeatsStopping(hand, unseen);
    }
    if (stopMayBeBest)
        best = std::max(best, stopChance(hand, unseen));
    bestPlay_.insert(key, best);
    return best;
}

double RoundSolver::moveChance(PlayerMove move, HandShape hand, bool elvarunUsed, CardCounts unseen)
{
    const bool usedAfter = elvarunUsed || move == PlayerMove::elvarun;
    double chance = 0;
    forEachResult(move, hand, unseen,
                  [this, usedAfter, &chance](double weight, DrawnCard, HandShape next, CardCounts rest) {
                      chance += weight * afterDraw(next, usedAfter, rest);
                  });
    return chance;
}

double RoundSolver::afterDraw(HandShape next, bool elvarunUsed, CardCounts rest)
{
    const int best = rules_.bestTotal(next);
    if (winsOnDraw(best))
        return 1;
    return isBust(best) ? 0 : bestPlay(next, elvarunUsed, rest);
}

std::vector<DrawnCard> RoundSolver::secondCards(int firstValue)
{
    atDeal(firstValue);  // works out the dealer's odds for every turn that can follow
    const CardCounts unseen = CardCounts::fullDeck().without(firstValue);
    std::vector<DrawnCard> cards;
    for (int second = CardCounts::lowestValue; second <= CardCounts::highestValue; ++second) {
        const int copies = unseen.count(second);
        if (copies == 0)
            continue;
        const double winChance = rules_.isInstantPair(firstValue, second)
            ? 1.0
            : bestPlay(HandShape{}.plus(firstValue).plus(second), false, unseen.without(second));
        cards.push_back({.value = second, .chance = double(copies) / unseen.size(), .winChanceAfter = winChance});
    }
    return cards;
}

std::vector<DrawnCard> RoundSolver::drawnBy(PlayerMove move, HandShape hand, bool elvarunUsed, CardCounts unseen)
{
    inTurn(hand, elvarunUsed, unseen);  // works out the dealer's odds for every turn that can follow
    const bool usedAfter = elvarunUsed || move == PlayerMove::elvarun;
    std::vector<DrawnCard> cards;
    forEachResult(move, hand, unseen,
                  [this, usedAfter, &cards](double chance, DrawnCard card, HandShape next, CardCounts rest) {
                      card.chance = chance;
                      card.winChanceAfter = afterDraw(next, usedAfter, rest);
                      cards.push_back(card);
                  });
    return cards;
}

bool RoundSolver::drawingBeatsStopping(HandShape hand, CardCounts unseen) const
{
    // When no unseen card can break the hand or lower its total, a draw followed by a stop
    // wins at least as often as a stop now: the player's total is no lower, and the dealer
    // plays from the same unseen cards less one taken at random, which is the same as the
    // dealer taking them in random order. The best play after the draw does no worse.
    const int best = rules_.bestTotal(hand);
    for (int value = CardCounts::lowestValue; value <= CardCounts::highestValue; ++value) {
        if (unseen.count(value) == 0)
            continue;
        const int drawn = rules_.bestTotal(hand.plus(value));
        if (isBust(drawn) || drawn < best)
            return false;
    }
    return true;
}

}  // namespace

double TurnChances::chanceOf(PlayerMove move) const
{
    switch (move) {
    case PlayerMove::stop:
        return stop;
    case PlayerMove::draw:
        return draw;
    case PlayerMove::elvarun:
        return elvarun.value_or(0.0);
    }
    return 0;
}

std::optional<double> chanceAtDeal(PlayingCard firstCard)
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    RoundSolver solver;
    return solver.atDeal(firstCard.value);
}

std::optional<TurnChances> turnChances(const SeenCards& seen)
{
    const std::optional<CardCounts> unseen = unseenInTurn(seen);
    if (!unseen)
        return std::nullopt;
    RoundSolver solver;
    return solver.inTurn(HandShape::of(seen.hand), seen.elvarunUsed, *unseen);
}

std::optional<std::vector<DrawnCard>> secondCards(PlayingCard firstCard)
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    RoundSolver solver;
    return solver.secondCards(firstCard.value);
}

std::optional<std::vector<DrawnCard>> cardsDrawnBy(const SeenCards& seen, PlayerMove move)
{
    if (move == PlayerMove::stop)
        return std::nullopt;
    const std::optional<CardCounts> unseen = unseenInTurn(seen);
    if (!unseen)
        return std::nullopt;
    if (move == PlayerMove::elvarun && !isElvarunAvailable(seen.hand, seen.elvarunUsed))
        return std::nullopt;
    RoundSolver solver;
    return solver.drawnBy(move, HandShape::of(seen.hand), seen.elvarunUsed, *unseen);
}

std::optional<DealerOutcomes> dealerOutcomes(const SeenCards& seen)
{
    const std::optional<CardCounts> unseen = unseenBy(seen);
    if (!unseen || unseen->size() < DealerOdds::fewestUnseen())
        return std::nullopt;
    DealerOdds dealer;
    return dealer.outcomesFor(*unseen);
}

}  // namespace dovrinel
