#include "providers/game_provider.h"

#include "services/game_logic.h"

#include <QPointer>
#include <QtGlobal>

#include <chrono>
#include <tuple>
#include <utility>

namespace dovrinel {

namespace {

// The dealer's pauses, so the player can follow every card.
constexpr int pauseBeforeFirstDraw = 800;
constexpr int pauseAfterFirstDraw = 600;
constexpr int pauseAfterSetAside = 500;
constexpr int pauseAfterReplacement = 600;
constexpr int pauseBeforeDraw = 700;
constexpr int pauseBeforeComparison = 400;

// Below this chance the dealer draws at 15 or 16.
constexpr double dealerDrawChance = 0.6;

}  // namespace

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
    state_ = std::move(next);
    emit stateChanged(state_);
}

// --- Player's side --------------------------------------------------------------

void GameNotifier::startGame(std::int64_t bank)
{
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
    auto [afterPlayer, playerCard] = drawCard(deck);
    auto [rest, dealerCard] = drawCard(afterPlayer);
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
    if (state_.phase != GamePhase::playerBetting || state_.currentBet == 0 || state_.deck.empty())
        return;
    drawPlayerSecondCard();
}

void GameNotifier::drawPlayerSecondCard()
{
    auto [rest, card] = drawCard(state_.deck);
    CardList hand = state_.playerHand;
    hand.push_back(card);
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
    publish(state_.copyWith({.deck = std::move(rest), .playerHand = hand}));
    settlePlayerDraw(hand);
}

void GameNotifier::playerDrawWithElvarun()
{
    if (state_.phase != GamePhase::playerTurn || state_.deck.empty()
        || !isElvarunAvailable(state_.playerHand, state_.elvarunUsedByPlayer))
        return;
    auto [rest, card] = drawCard(state_.deck);
    if (card.value == 11) {
        // The 11 is set aside: it leaves the deck and joins no hand.
        publish(state_.copyWith({.deck = rest, .elvarunUsedByPlayer = true}));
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
    if (best > 21)
        handlePlayerBust();
    else if (best == 21)
        handlePlayerInstantWin();
}

void GameNotifier::handlePlayerInstantWin()
{
    publish(state_.copyWith({.bank = bankAfterWin(state_.bank, state_.currentBet),
                             .phase = GamePhase::roundResult,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::instantWin}));
}

void GameNotifier::handlePlayerBust()
{
    publish(state_.copyWith({.bank = bankAfterLoss(state_.bank, state_.currentBet),
                             .phase = GamePhase::roundResult,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::playerBust}));
}

void GameNotifier::playerStop()
{
    if (state_.phase != GamePhase::playerTurn)
        return;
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
    ++dealer_.serial;
    publish(GameState::initial(startingBank).copyWith({.phase = GamePhase::setup}));
}

// --- Dealer's turn --------------------------------------------------------------

void GameNotifier::runDealerTurn()
{
    ++dealer_.serial;
    dealer_.hand.clear();
    dealer_.deck.clear();
    dealer_.elvarunUsed = false;
    pauseThenDealerStep(pauseBeforeFirstDraw, DealerStep::firstDraw);
}

void GameNotifier::pauseThenDealerStep(int milliseconds, DealerStep step)
{
    // The pause may outlive this notifier (a custom pause) or a round (a restart),
    // so the step checks both before it touches anything.
    pause_(std::chrono::milliseconds(milliseconds),
           [self = QPointer<GameNotifier>(this), serial = dealer_.serial, step] {
               if (!self || self->dealer_.serial != serial || self->state_.phase != GamePhase::dealerTurn)
                   return;
               self->runDealerStep(step);
           });
}

void GameNotifier::publishDealerCards(bool elvarunUsedByDealer)
{
    GameStateChanges changes{.deck = dealer_.deck, .dealerHand = dealer_.hand};
    if (elvarunUsedByDealer)
        changes.elvarunUsedByDealer = true;
    publish(state_.copyWith(changes));
}

void GameNotifier::leaveDealerLoop()
{
    pauseThenDealerStep(pauseBeforeComparison, DealerStep::compare);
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
    case DealerStep::firstDraw: {
        dealer_.hand = state_.dealerHand;
        dealer_.deck = state_.deck;
        if (dealer_.deck.empty()) {
            leaveDealerLoop();
            return;
        }
        drawDealerCard();
        if (checkInstantWin(dealer_.hand)) {
            pauseThenDealerStep(pauseAfterFirstDraw, DealerStep::settleInstantWin);
            return;
        }
        dealer_.elvarunUsed = false;
        pauseThenDealerStep(pauseAfterFirstDraw, DealerStep::decide);
        return;
    }

    case DealerStep::settleInstantWin:
        handleDealerWins();
        return;

    case DealerStep::decide: {
        const int best = calculateBestSum(dealer_.hand);
        if (best == 11 && !dealer_.elvarunUsed && !dealer_.deck.empty() && dealer_.deck.front().value == 11) {
            // Elvarun: the 11 on top is set aside and the next card is drawn in its place.
            dealer_.deck.erase(dealer_.deck.begin());
            publishDealerCards(true);
            pauseThenDealerStep(pauseAfterSetAside, DealerStep::elvarunReplacement);
            return;
        }
        if (best > 16) {
            leaveDealerLoop();
            return;
        }
        if (best >= 15 && chanceSource_() >= dealerDrawChance) {
            leaveDealerLoop();
            return;
        }
        if (dealer_.deck.empty()) {
            leaveDealerLoop();
            return;
        }
        pauseThenDealerStep(pauseBeforeDraw, DealerStep::ordinaryDraw);
        return;
    }

    case DealerStep::elvarunReplacement: {
        if (dealer_.deck.empty()) {
            leaveDealerLoop();
            return;
        }
        drawDealerCard();
        if (calculateBestSum(dealer_.hand) > 21) {
            handleDealerBust();
            return;
        }
        dealer_.elvarunUsed = true;
        pauseThenDealerStep(pauseAfterReplacement, DealerStep::decide);
        return;
    }

    case DealerStep::ordinaryDraw: {
        drawDealerCard();
        const int best = calculateBestSum(dealer_.hand);
        if (best > 21)
            handleDealerBust();
        else if (best == 21)
            leaveDealerLoop();
        else
            runDealerStep(DealerStep::decide);
        return;
    }

    case DealerStep::compare:
        compareHands();
        return;
    }
}

void GameNotifier::compareHands()
{
    if (calculateBestSum(state_.dealerHand) < calculateBestSum(state_.playerHand))
        handlePlayerWins();
    else
        handleDealerWins();
}

void GameNotifier::handlePlayerWins()
{
    publish(state_.copyWith({.bank = bankAfterWin(state_.bank, state_.currentBet),
                             .phase = GamePhase::roundResult,
                             .roundOutcome = RoundOutcome::playerWins}));
}

void GameNotifier::handleDealerBust()
{
    publish(state_.copyWith({.bank = bankAfterWin(state_.bank, state_.currentBet),
                             .phase = GamePhase::roundResult,
                             .roundOutcome = RoundOutcome::dealerBust}));
}

void GameNotifier::handleDealerWins()
{
    const std::int64_t bank = bankAfterLoss(state_.bank, state_.currentBet);
    publish(state_.copyWith({.bank = bank,
                             .phase = bank > 0 ? GamePhase::roundResult : GamePhase::gameOver,
                             .dealerCardRevealed = true,
                             .roundOutcome = RoundOutcome::dealerWins}));
}

}  // namespace dovrinel
