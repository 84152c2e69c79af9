/*
 * Runs the rounds of the card game: deals, takes the player's stakes and draws, plays the dealer
 * and settles the bank. Changes go through publish(), which stores a whole new state and announces
 * it, and the phase in that state gates betting, drawing and stopping. The player's draws settle
 * within the call, while the dealer's turn is a chain of steps joined by pauses, with its own hand
 * and deck in dealer_. A serial number ties each waiting step to its turn, so a new deal or a
 * restart leaves it without effect.
 */
#include "providers/game_provider.h"

#include "platform/timings.h"
#include "services/dealer_rules.h"
#include "services/game_logic.h"

#include <QPointer>
#include <QtGlobal>

#include <chrono>
#include <tuple>
#include <utility>

namespace dovrinel {

// An empty function is replaced by a default, so the later calls need no test for one. No deck is
// asked for until a round is dealt.
GameNotifier::GameNotifier(DeckSource deckSource, ChanceSource chanceSource, PauseFunction pause,
                           QObject* parent)
    : QObject(parent)
    , deckSource_(deckSource ? std::move(deckSource) : DeckSource(shuffledDeck))
    , chanceSource_(chanceSource ? std::move(chanceSource) : ChanceSource(randomChance))
    , pause_(pause ? std::move(pause) : timerPause(this))
    , state_(GameState::initial(startingBank))
{
}

GameNotifier::~GameNotifier() = default;

void GameNotifier::publish(GameState next)
{
    // Taking the state by value lets callers build it from state_ before state_ is overwritten
    // here.
    state_ = std::move(next);
    emit stateChanged(state_);
}

// --- Player's side --------------------------------------------------------------

void GameNotifier::startGame(std::int64_t bank)
{
    // Listeners get the dealing phase first, then the betting phase from dealNewRound(), both
    // within this call.
    publish(GameState::initial(bank).copyWith({.phase = GamePhase::dealing}));
    dealNewRound();
}

void GameNotifier::dealNewRound()
{
    ++dealer_.serial;  // a new round leaves any older dealer's turn behind
    CardList deck = deckSource_();
    // The sources are the game's own code, so a short deck is a fault in the program, not a
    // state of play: stop at once and say so rather than play on with some other deck.
    if (deck.size() < 2)
        qFatal("GameNotifier: the deck source dealt %zu card(s); a round needs at least 2", deck.size());
    // The top card goes to the player and the second to the dealer. From a deck of 7, 4, 9 the
    // player holds the 7, the dealer the 4, and the 9 is the card that confirmBet() will bring.
    auto [afterPlayer, playerCard] = drawCard(deck);
    auto [rest, dealerCard] = drawCard(afterPlayer);
    // The last round's stake is kept through its result and cleared here, with both elvarun flags,
    // so a use in that round does not count in this one.
    publish(state_.copyWith({.currentBet = 0,
                             .phase = GamePhase::playerBetting,
                             .deck = std::move(rest),
                             .playerHand = CardList{playerCard},
                             .dealerHand = CardList{dealerCard},
                             .dealerCardRevealed = false,
                             .elvarunUsedByPlayer = false,
                             .elvarunUsedByDealer = false},
                            true));
}

void GameNotifier::addToBet(std::int64_t amount)
{
    // The stake may still grow during the player's turn, but clearBet() works only while betting,
    // so after the second card it can no longer be taken back.
    if (state_.phase != GamePhase::playerBetting && state_.phase != GamePhase::playerTurn)
        return;
    if (!canRaiseBet(state_.bank, state_.currentBet, amount))
        return;
    // canRaiseBet guarantees the sum stays within the bank.
    publish(state_.copyWith({.currentBet = state_.currentBet + amount}));
}

void GameNotifier::clearBet()
{
    if (state_.phase != GamePhase::playerBetting)
        return;
    publish(state_.copyWith({.currentBet = 0}));
}

void GameNotifier::confirmBet()
{
    // The empty deck is refused here because drawPlayerSecondCard() takes a card without checking.
    if (state_.phase != GamePhase::playerBetting || state_.currentBet == 0 || state_.deck.empty())
        return;
    drawPlayerSecondCard();
}

void GameNotifier::drawPlayerSecondCard()
{
    auto [rest, card] = drawCard(state_.deck);
    CardList hand = state_.playerHand;
    hand.push_back(card);
    // Checked before the publish, which moves the hand away. The player's turn is published even
    // when the two cards win at once, so listeners see the second card before the result.
    const bool instantWin = checkInstantWin(hand);
    publish(state_.copyWith({.phase = GamePhase::playerTurn, .deck = std::move(rest), .playerHand = std::move(hand)}));
    if (instantWin)
        handlePlayerInstantWin();
}

void GameNotifier::playerDrawCard()
{
    if (state_.phase != GamePhase::playerTurn || state_.deck.empty())
        return;
    auto [rest, card] = drawCard(state_.deck);
    CardList hand = state_.playerHand;
    hand.push_back(card);
    // The hand is copied, not moved, because settlePlayerDraw() still needs it.
    publish(state_.copyWith({.deck = std::move(rest), .playerHand = hand}));
    settlePlayerDraw(hand);
}

// Spends elvarun on either path, whether or not the top card is an 11. With 11, 5 on top the 11 is
// dropped and the 5 joins the hand; with the 5 on top it joins at once. The new hand is then
// settled like that of an ordinary draw.
void GameNotifier::playerDrawWithElvarun()
{
    if (state_.phase != GamePhase::playerTurn || state_.deck.empty()
        || !isElvarunAvailable(state_.playerHand, state_.elvarunUsedByPlayer))
        return;
    auto [rest, card] = drawCard(state_.deck);
    if (card.value == setAsideValue) {
        // The 11 is set aside: it leaves the deck and joins no hand.
        publish(state_.copyWith({.deck = rest, .elvarunUsedByPlayer = true}));
        // The hand has not changed, so there is nothing to settle: the player stays in their turn,
        // with elvarun spent, and can still stop.
        if (rest.empty())
            return;  // nothing left to draw in its place
        std::tie(rest, card) = drawCard(rest);
    } else {
        publish(state_.copyWith({.elvarunUsedByPlayer = true}));
    }
    CardList hand = state_.playerHand;
    hand.push_back(card);
    publish(state_.copyWith({.deck = std::move(rest), .playerHand = hand}));
    settlePlayerDraw(hand);
}

void GameNotifier::settlePlayerDraw(const CardList& hand)
{
    const int best = calculateBestSum(hand);
    if (isBust(best))
        handlePlayerBust();
    else if (winsOnDraw(best))
        handlePlayerInstantWin();
}

// Ends the round without a dealer's turn, so the dealer's card has to be turned up here;
// playerStop(), which otherwise does it, has not run.
void GameNotifier::handlePlayerInstantWin()
{
    publish(state_.copyWith({.bank = bankAfterSettling(RoundOutcome::instantWin),
                             .phase = GamePhase::roundResult,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::instantWin}));
}

// The phase is roundResult even when the loss empties the bank; nextRound() then turns that into
// gameOver.
void GameNotifier::handlePlayerBust()
{
    publish(state_.copyWith({.bank = bankAfterSettling(RoundOutcome::playerBust),
                             .phase = GamePhase::roundResult,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::playerBust}));
}

void GameNotifier::playerStop()
{
    if (state_.phase != GamePhase::playerTurn)
        return;
    // Published before the turn is started, because a dealer step runs only while the phase is
    // dealerTurn.
    publish(state_.copyWith({.phase = GamePhase::dealerTurn, .dealerCardRevealed = true}));
    runDealerTurn();
}

void GameNotifier::nextRound()
{
    if (state_.bank > 0) {
        publish(state_.copyWith({.roundNumber = state_.roundNumber + 1, .phase = GamePhase::dealing}));
        dealNewRound();
    } else {
        publish(state_.copyWith({.phase = GamePhase::gameOver}));
    }
}

void GameNotifier::restartGame()
{
    // Cuts off a dealer step still waiting in its pause. In a first round the deal makes the
    // serial 1, the stop 2 and this 3, so a step scheduled with 2 does nothing.
    ++dealer_.serial;
    publish(GameState::initial(startingBank).copyWith({.phase = GamePhase::setup}));
}

// --- Dealer's turn --------------------------------------------------------------

void GameNotifier::runDealerTurn()
{
    // The working hand and deck stay empty through the first pause; runDealerFirstDraw() then
    // copies them from state_.
    ++dealer_.serial;
    dealer_.hand.clear();
    dealer_.deck.clear();
    dealer_.elvarunUsed = false;
    pauseThenDealerStep(timing::dealer::beforeFirstDraw, DealerStep::firstDraw);
}

void GameNotifier::pauseThenDealerStep(std::chrono::milliseconds pause, DealerStep step)
{
    // The pause may outlive this notifier (a custom pause) or a round (a restart),
    // so the step checks both before it touches anything.
    pause_(pause,
           [self = QPointer<GameNotifier>(this), serial = dealer_.serial, step] {
               // The pointer is tested first because the other two tests read through it.
               if (!self || self->dealer_.serial != serial || self->state_.phase != GamePhase::dealerTurn)
                   return;
               self->runDealerStep(step);
           });
}

void GameNotifier::publishDealerCards(bool elvarunUsedByDealer)
{
    GameStateChanges changes{.deck = dealer_.deck, .dealerHand = dealer_.hand};
    // The flag joins the changes only when it is true: later draws pass false, and that must leave
    // an earlier use standing.
    if (elvarunUsedByDealer)
        changes.elvarunUsedByDealer = true;
    publish(state_.copyWith(changes));
}

void GameNotifier::leaveDealerLoop()
{
    // The phase stays dealerTurn through this pause, or the compare step would be dropped.
    pauseThenDealerStep(timing::dealer::beforeComparison, DealerStep::compare);
}

// The dealer takes the top card of its working deck and shows it.
void GameNotifier::drawDealerCard()
{
    auto [rest, card] = drawCard(dealer_.deck);
    dealer_.deck = std::move(rest);
    dealer_.hand.push_back(card);
    publishDealerCards();
}

void GameNotifier::runDealerStep(DealerStep step)
{
    switch (step) {
    case DealerStep::firstDraw:
        runDealerFirstDraw();
        return;
    case DealerStep::settleInstantWin:
        handleDealerWins();
        return;
    case DealerStep::decide:
        decideDealerMove();
        return;
    case DealerStep::elvarunReplacement:
        drawDealerReplacement();
        return;
    case DealerStep::ordinaryDraw:
        drawDealerOrdinaryCard();
        return;
    case DealerStep::compare:
        compareHands();
        return;
    }
}

// The dealer's first draw joins its revealed card; two cards that win at once settle after the
// pause, any others go on to the dealer's first decision.
void GameNotifier::runDealerFirstDraw()
{
    dealer_.hand = state_.dealerHand;
    dealer_.deck = state_.deck;
    // With nothing left to draw, the dealer is compared on the one card it holds.
    if (dealer_.deck.empty()) {
        leaveDealerLoop();
        return;
    }
    drawDealerCard();
    if (checkInstantWin(dealer_.hand)) {
        pauseThenDealerStep(timing::dealer::afterFirstDraw, DealerStep::settleInstantWin);
        return;
    }
    dealer_.elvarunUsed = false;
    pauseThenDealerStep(timing::dealer::afterFirstDraw, DealerStep::decide);
}

// The dealer's move by its rules at its current total; the chance source is asked only when
// the rules leave the move to chance.
void GameNotifier::decideDealerMove()
{
    // The cases that return have already scheduled the next step; those that break go on to an
    // ordinary draw.
    switch (dealerMoveAt(calculateBestSum(dealer_.hand), dealer_.elvarunUsed)) {
    case DealerMove::stand:
        leaveDealerLoop();
        return;
    case DealerMove::drawOrStand:
        if (!dealerDrawsOn(chanceSource_())) {
            leaveDealerLoop();
            return;
        }
        break;
    case DealerMove::drawWithElvarun:
        // Unlike the player, the dealer spends elvarun only on an 11. Over another card it draws
        // as usual and dealer_.elvarunUsed stays false for the next decision.
        if (!dealer_.deck.empty() && dealer_.deck.front().value == setAsideValue) {
            setAsideDealerEleven();
            return;
        }
        break;
    case DealerMove::draw:
        break;
    }
    // The ordinaryDraw step takes a card without checking, so an empty deck has to end the drawing
    // here.
    if (dealer_.deck.empty()) {
        leaveDealerLoop();
        return;
    }
    pauseThenDealerStep(timing::dealer::beforeDraw, DealerStep::ordinaryDraw);
}

// Elvarun: the 11 on top is set aside and the next card is drawn in its place.
void GameNotifier::setAsideDealerEleven()
{
    dealer_.deck.erase(dealer_.deck.begin());
    // The published flag is set now, but dealer_.elvarunUsed only once the replacement is drawn.
    // No decision falls in between, as the replacement is the only step scheduled.
    publishDealerCards(true);
    pauseThenDealerStep(timing::dealer::afterSetAside, DealerStep::elvarunReplacement);
}

void GameNotifier::drawDealerReplacement()
{
    // If the 11 was the last card, the dealer is compared on the total it had before.
    if (dealer_.deck.empty()) {
        leaveDealerLoop();
        return;
    }
    drawDealerCard();
    if (isBust(calculateBestSum(dealer_.hand))) {
        handleDealerBust();
        return;
    }
    dealer_.elvarunUsed = true;
    pauseThenDealerStep(timing::dealer::afterReplacement, DealerStep::decide);
}

// A card drawn by the dealer's rule: a bust settles at once, anything else decides again.
void GameNotifier::drawDealerOrdinaryCard()
{
    drawDealerCard();
    if (isBust(calculateBestSum(dealer_.hand)))
        handleDealerBust();
    else
        decideDealerMove();
}

void GameNotifier::compareHands()
{
    // Reads the published hands, which publishDealerCards() has kept level with the dealer's
    // working ones. There is no tied outcome: whatever is not a win for the player goes to the
    // dealer.
    if (playerWinsShowdown(calculateBestSum(state_.playerHand), calculateBestSum(state_.dealerHand)))
        handlePlayerWins();
    else
        handleDealerWins();
}

void GameNotifier::handlePlayerWins()
{
    // The dealer's card needs no mention, since playerStop() has already turned it up.
    publish(state_.copyWith({.bank = bankAfterSettling(RoundOutcome::playerWins),
                             .phase = GamePhase::roundResult,
                             .roundOutcome = RoundOutcome::playerWins}));
}

void GameNotifier::handleDealerBust()
{
    publish(state_.copyWith({.bank = bankAfterSettling(RoundOutcome::dealerBust),
                             .phase = GamePhase::roundResult,
                             .roundOutcome = RoundOutcome::dealerBust}));
}

std::int64_t GameNotifier::bankAfterSettling(RoundOutcome outcome) const
{
    // Works from the bank and stake still in state_, so it must be called once per round, before
    // the result is published; a second call after that would apply the stake again.
    return isWinForPlayer(outcome) ? bankAfterWin(state_.bank, state_.currentBet)
                                   : bankAfterLoss(state_.bank, state_.currentBet);
}

void GameNotifier::handleDealerWins()
{
    // Worked out first because it also picks the phase: an emptied bank ends the game at once,
    // without waiting for nextRound().
    const std::int64_t bank = bankAfterSettling(RoundOutcome::dealerWins);
    publish(state_.copyWith({.bank = bank,
                             .phase = bank > 0 ? GamePhase::roundResult : GamePhase::gameOver,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::dealerWins}));
}

}  // namespace dovrinel
