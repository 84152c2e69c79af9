/*
 * Checks game states against the rules in three ways: a snapshot on its own, a snapshot at rest
 * between two player actions, and the step from one snapshot to the next. GameWatch applies the
 * first and the last to what the controller publishes, until a problem turns up; the resting check
 * is for callers, since a state published in the middle of an action may not be settled yet.
 * Problems travel as text, and an empty string means none. The expected bank is worked out here,
 * while hand totals and instant wins come from the game logic.
 */
#include "game_watch.h"

#include "engine/stacked_deck.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"

#include <QSet>

#include <limits>

namespace dovrinel::testing {

namespace {

// Older lines are dropped beyond this number, which bounds the length of a failure message.
constexpr int keptSnapshots = 12;

// Setup and dealing are left out, so checkCards does not look for missing cards in those phases.
bool isRound(GamePhase phase)
{
    return phase == GamePhase::playerBetting || phase == GamePhase::playerTurn || phase == GamePhase::dealerTurn
        || phase == GamePhase::roundResult || phase == GamePhase::gameOver;
}

// The outcomes that pay the stake; the other two lose it. There is no draw: equal totals count as
// dealerWins in restingProblems.
bool isWin(RoundOutcome outcome)
{
    return outcome == RoundOutcome::instantWin || outcome == RoundOutcome::playerWins
        || outcome == RoundOutcome::dealerBust;
}

// The bank after a settled stake, worked out here on its own: a win that would pass the
// largest amount stops there, a loss never goes below 0.
std::int64_t settledBank(std::int64_t bank, std::int64_t stake, RoundOutcome outcome)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    // Comparing with `largest - bank` avoids the signed overflow that `bank + stake` could cause;
    // it relies on a bank of at least 0. From a bank of 100, a stake of 30 settles to 130 or 70.
    if (isWin(outcome))
        return stake > largest - bank ? largest : bank + stake;
    return stake >= bank ? 0 : bank - stake;
}

QString phaseText(GamePhase phase)
{
    // Keeps what follows the first dot of the name, to shorten the step messages.
    return phaseName(phase).section(QLatin1Char('.'), 1);
}

void checkCards(const GameState& state, QStringList& problems)
{
    QSet<int> seen;
    const auto place = [&](const CardList& cards, const char* where) {
        for (const PlayingCard& card : cards) {
            // Ids 1 to 12 and 13 to 24 each run through the values 1 to 12: id 23 gives 22 % 12 +
            // 1 = 11. The extra cards of a stacked deck, with ids from 100 up, are therefore
            // reported here.
            if (card.id < 1 || card.id > deckSize || card.value != (card.id - 1) % 12 + 1)
                problems << QStringLiteral("%1 holds a card that is not one of the deck: id %2 value %3")
                                .arg(QLatin1String(where))
                                .arg(card.id)
                                .arg(card.value);
            else if (seen.contains(card.id))
                problems << QStringLiteral("card %1 lies in two places (again in %2)")
                                .arg(card.id)
                                .arg(QLatin1String(where));
            seen.insert(card.id);
        }
    };
    // All three places share one set of seen ids, so a duplicate is named by the later place in
    // this order.
    place(state.deck, "the deck");
    place(state.playerHand, "the player's hand");
    place(state.dealerHand, "the dealer's hand");

    // A new game is dealt from an empty table; nothing to count before the first deal.
    if (!isRound(state.phase))
        return;
    int missing = 0;
    for (int id = 1; id <= deckSize; ++id) {
        if (seen.contains(id))
            continue;
        ++missing;
        // Only ids 11 and 23 have the value 11. Any other missing card is a problem of its own,
        // whatever the elvarun flags say.
        if ((id - 1) % 12 + 1 != 11)
            problems << QStringLiteral("card %1 (value %2) is in neither the deck nor a hand").arg(id).arg((id - 1) % 12 + 1);
    }
    // Each side may set aside one 11 a round, and only by drawing with elvarun.
    const int setAsideAllowed = int(state.elvarunUsedByPlayer) + int(state.elvarunUsedByDealer);
    // The flags set only an upper limit: a used elvarun with no card missing passes, but both 11s
    // missing with one flag set does not.
    if (missing > setAsideAllowed)
        problems << QStringLiteral("%1 cards set aside with elvarun used by the player %2, by the dealer %3")
                        .arg(missing)
                        .arg(state.elvarunUsedByPlayer)
                        .arg(state.elvarunUsedByDealer);
}

// The dealer plays by its own total alone: it draws at 16 or less (at 15 and 16 only when its
// chance says so) and stands at 17 or more, whatever the player holds. It never draws on a
// pair that wins at once, and stands below 15 only on an empty deck.
QString dealerRuleProblems(const GameState& before, const GameState& after)
{
    // Compares two neighbouring snapshots, so a draw shows as a larger dealer hand and a stand as
    // an outcome reached by comparing totals. Steps from other phases are not judged.
    if (before.phase != GamePhase::dealerTurn)
        return {};
    const CardList& hand = before.dealerHand;
    const bool instantPair = hand.size() == 2 && checkInstantWin(hand);
    const int total = calculateBestSum(hand);
    // Going from one card to two is exempt, because the rule applies once the dealer holds a pair.
    // A draw on 16 passes, a draw on 17 is reported.
    if (after.dealerHand.size() > hand.size() && hand.size() >= 2 && (total > 16 || instantPair))
        return QStringLiteral("the dealer draws on %1").arg(total);

    // Only these outcomes mean that the dealer stood. A bust is no stand, and an instant pair wins
    // without regard to its total, so neither may be held to the lower limit of 15.
    const bool compared = after.roundOutcome
        && (*after.roundOutcome == RoundOutcome::playerWins
            || (*after.roundOutcome == RoundOutcome::dealerWins && !instantPair));
    const int finalTotal = calculateBestSum(after.dealerHand);
    // Standing on 15 or 16 passes, since the chance may decide either way there.
    if (compared && finalTotal < 15 && !after.deck.empty())
        return QStringLiteral("the dealer stands on %1 against the player's %2")
            .arg(finalTotal)
            .arg(calculateBestSum(after.playerHand));
    return {};
}

}  // namespace

// Gathers every problem instead of stopping at the first, and joins them with semicolons. The
// money and card checks hold in any phase; the switch adds what each phase demands of hands, flags
// and outcome.
QString snapshotProblems(const GameState& state)
{
    QStringList problems;
    const GamePhase phase = state.phase;
    if (state.bank < 0)
        problems << QStringLiteral("bank below 0");
    if (state.currentBet < 0)
        problems << QStringLiteral("stake below 0");
    // After settlement the stake may well exceed the bank: losing 80 out of 100 leaves a bank of
    // 20 beside a stake of 80. Hence the limit to these two phases.
    if ((phase == GamePhase::playerBetting || phase == GamePhase::playerTurn) && state.currentBet > state.bank)
        problems << QStringLiteral("stake above the bank while it can still be raised");
    if (state.roundNumber < 1)
        problems << QStringLiteral("round number below 1");
    checkCards(state, problems);

    const std::size_t player = state.playerHand.size();
    const std::size_t dealer = state.dealerHand.size();
    const bool outcome = state.roundOutcome.has_value();
    switch (phase) {
    case GamePhase::setup:
        if (player || dealer || !state.deck.empty() || outcome || state.currentBet || state.roundNumber != 1)
            problems << QStringLiteral("no game is running, yet the table is not clear");
        break;
    // Hands may be partly dealt here, so nothing is asked of them; stepProblems judges how this
    // phase is entered.
    case GamePhase::dealing:
        break;
    case GamePhase::playerBetting:
        if (player != 1 || dealer != 1 || state.dealerCardRevealed || state.elvarunUsedByPlayer
            || state.elvarunUsedByDealer || outcome)
            problems << QStringLiteral("betting needs one card each, the dealer's hidden, no flags, no outcome");
        break;
    case GamePhase::playerTurn:
        // The player's own elvarun flag is not checked, because it may be set during this turn.
        if (player < 2 || dealer != 1 || state.dealerCardRevealed || state.elvarunUsedByDealer || outcome)
            problems << QStringLiteral("the player's turn needs two or more player cards, one hidden dealer card, no outcome");
        break;
    case GamePhase::dealerTurn:
        if (player < 2 || dealer < 1 || !state.dealerCardRevealed || outcome)
            problems << QStringLiteral("the dealer's turn needs the dealer's card revealed and no outcome");
        break;
    case GamePhase::roundResult:
        // One dealer card is enough, as a round can settle straight from the player's turn, before
        // the dealer draws.
        if (player < 2 || dealer < 1 || !state.dealerCardRevealed || !outcome)
            problems << QStringLiteral("a settled round needs both hands, the dealer's card revealed, an outcome");
        break;
    case GamePhase::gameOver:
        if (!outcome || state.bank != 0)
            problems << QStringLiteral("game over needs an empty bank and the last round's outcome");
        break;
    }
    return problems.join(QStringLiteral("; "));
}

QString restingProblems(const GameState& state)
{
    QStringList problems;
    const QString own = snapshotProblems(state);
    if (!own.isEmpty())
        problems << own;

    // An empty hand counts as 0 without asking the game logic for a sum.
    const int player = state.playerHand.empty() ? 0 : calculateBestSum(state.playerHand);
    const int dealer = state.dealerHand.empty() ? 0 : calculateBestSum(state.dealerHand);
    if (state.phase == GamePhase::playerTurn) {
        if (player >= 21)
            problems << QStringLiteral("the player's turn goes on at %1").arg(player);
        if (state.playerHand.size() == 2 && checkInstantWin(state.playerHand))
            problems << QStringLiteral("the player's turn goes on after an instant-win pair");
    }
    // A missing outcome is already reported by snapshotProblems, so it is only skipped here.
    if ((state.phase == GamePhase::roundResult || state.phase == GamePhase::gameOver) && state.roundOutcome) {
        bool fits = true;
        switch (*state.roundOutcome) {
        case RoundOutcome::instantWin:
            // Two ways lead to this outcome: a winning pair as the first two cards, or a total of
            // exactly 21 with any number of cards.
            fits = (state.playerHand.size() == 2 && checkInstantWin(state.playerHand)) || player == 21;
            break;
        case RoundOutcome::playerBust:
            fits = player > 21;
            break;
        case RoundOutcome::dealerBust:
            fits = dealer > 21 && player <= 21;
            break;
        case RoundOutcome::playerWins:
            fits = dealer < player && player <= 21;
            break;
        case RoundOutcome::dealerWins:
            // A tie goes to the dealer, so 18 against 18 fits, while 17 against 18 does not unless
            // the dealer holds an instant-win pair.
            fits = (state.dealerHand.size() == 2 && checkInstantWin(state.dealerHand))
                || (dealer >= player && dealer <= 21);
            break;
        }
        if (!fits)
            problems << QStringLiteral("%1 does not fit the player's %2 against the dealer's %3")
                            .arg(outcomeName(state.roundOutcome))
                            .arg(player)
                            .arg(dealer);
    }
    return problems.join(QStringLiteral("; "));
}

// The current state is the starting point, so the first publication is already checked as a step.
// With `this` as the context object, the connection ends when the watch is destroyed.
GameWatch::GameWatch(GameNotifier& game, QObject* parent)
    : QObject(parent)
    , last_(game.state())
{
    connect(&game, &GameNotifier::stateChanged, this, &GameWatch::follow);
}

void GameWatch::follow(const GameState& state)
{
    ++publications_;
    // The line is added before the checks, so the failing snapshot is the last one in its own
    // message.
    recent_ << QStringLiteral("#%1 %2").arg(publications_).arg(summary(state));
    while (recent_.size() > keptSnapshots)
        recent_.removeFirst();
    // Only the first problem is kept, as later ones may just follow from it. Counting, recent
    // lines and the last state go on regardless.
    if (problem_.isEmpty()) {
        QStringList problems;
        const QString own = snapshotProblems(state);
        if (!own.isEmpty())
            problems << own;
        if (last_) {
            const QString step = stepProblems(*last_, state);
            if (!step.isEmpty())
                problems << step;
        }
        if (!problems.isEmpty())
            problem_ = QStringLiteral("published snapshot #%1: %2\n  recent snapshots:\n    %3")
                           .arg(publications_)
                           .arg(problems.join(QStringLiteral("; ")), recent_.join(QStringLiteral("\n    ")));
    }
    last_ = state;
}

// Returns at the first broken rule, so the order matters: fresh starts leave early, then come the
// allowed phases, the round number, the dealer's rules, the settlement, and last the steps that
// must not move money.
QString GameWatch::stepProblems(const GameState& before, const GameState& after) const
{
    const GamePhase from = before.phase;
    const GamePhase to = after.phase;
    const QString step = QStringLiteral("%1 -> %2").arg(phaseText(from), phaseText(to));

    // A restart and a new game may come at any time; they start over.
    if (to == GamePhase::setup)
        return after.bank == 1000 ? QString() : QStringLiteral("a restart with a bank other than 1000");
    if (to == GamePhase::dealing) {
        // A new game may follow any phase, but a next round only a roundResult with money left:
        // round 1 ending with a bank of 90 leads to round 2 with 90.
        const bool newGame = after.roundNumber == 1 && after.playerHand.empty() && after.bank > 0;
        const bool nextRound = from == GamePhase::roundResult && after.roundNumber == before.roundNumber + 1
            && after.bank == before.bank && before.bank > 0;
        return newGame || nextRound ? QString() : QStringLiteral("%1 is neither a new game nor the next round").arg(step);
    }

    bool allowed = false;
    // Betting and both turns may follow themselves, since each can publish several times. A
    // roundResult may not, so a round cannot settle twice.
    switch (to) {
    case GamePhase::playerBetting:
        allowed = from == GamePhase::dealing || from == GamePhase::playerBetting;
        break;
    case GamePhase::playerTurn:
        allowed = from == GamePhase::playerBetting || from == GamePhase::playerTurn;
        break;
    case GamePhase::dealerTurn:
        allowed = from == GamePhase::playerTurn || from == GamePhase::dealerTurn;
        break;
    case GamePhase::roundResult:
        allowed = from == GamePhase::playerTurn || from == GamePhase::dealerTurn;
        break;
    case GamePhase::gameOver:
        allowed = from == GamePhase::dealerTurn || from == GamePhase::roundResult;
        break;
    // Both have returned above and are listed only to name every phase.
    case GamePhase::setup:
    case GamePhase::dealing:
        break;
    }
    if (!allowed)
        return QStringLiteral("the game never steps %1").arg(step);
    if (after.roundNumber != before.roundNumber)
        return QStringLiteral("%1 changes the round number").arg(step);

    const QString dealerRules = dealerRuleProblems(before, after);
    if (!dealerRules.isEmpty())
        return dealerRules;

    // Going from roundResult to gameOver is no settlement; the stake was already taken, and
    // counting it again would expect a wrong bank.
    const bool settles = (to == GamePhase::roundResult || to == GamePhase::gameOver) && from != GamePhase::roundResult;
    if (settles) {
        if (!after.roundOutcome)
            return QStringLiteral("%1 settles without an outcome").arg(step);
        const RoundOutcome outcome = *after.roundOutcome;
        const bool byPlayer = outcome == RoundOutcome::instantWin || outcome == RoundOutcome::playerBust;
        // An instant win or a player bust has to come from the player's turn, the other three
        // outcomes from the dealer's. Comparing the two truth values catches a mismatch either
        // way.
        if (byPlayer != (from == GamePhase::playerTurn))
            return QStringLiteral("%1 settles with %2").arg(step, outcomeName(after.roundOutcome));
        if (after.currentBet != before.currentBet)
            return QStringLiteral("%1 changes the stake").arg(step);
        const std::int64_t expected = settledBank(before.bank, before.currentBet, outcome);
        if (after.bank != expected)
            return QStringLiteral("%1 with %2: bank %3 and stake %4 settle to %5, expected %6")
                .arg(step, outcomeName(after.roundOutcome))
                .arg(before.bank)
                .arg(before.currentBet)
                .arg(after.bank)
                .arg(expected);
        // Losing 100 out of 100 to dealerWins has to go straight to gameOver. A playerBust with
        // the same numbers stops at roundResult first, and gameOver may follow as a step of its
        // own.
        if ((to == GamePhase::gameOver) != (expected == 0 && outcome == RoundOutcome::dealerWins))
            return QStringLiteral("%1 after %2 leaves a bank of %3").arg(step, outcomeName(after.roundOutcome)).arg(after.bank);
        return {};
    }
    // From here on nothing is being settled, so the bank has to stay as it was.
    if (after.bank != before.bank)
        return QStringLiteral("%1 changes the bank from %2 to %3").arg(step).arg(before.bank).arg(after.bank);
    if (from == GamePhase::roundResult && to == GamePhase::gameOver
        && (after.bank != 0 || after.roundOutcome != before.roundOutcome))
        return QStringLiteral("the game ends with a bank of %1").arg(after.bank);
    // Betting is not covered, because the stake may be cleared there.
    if (to == GamePhase::playerTurn && from == GamePhase::playerTurn && after.currentBet < before.currentBet)
        return QStringLiteral("the stake falls during the player's turn");
    if (to == GamePhase::dealerTurn && after.currentBet != before.currentBet)
        return QStringLiteral("the stake changes during the dealer's turn");
    return {};
}

}  // namespace dovrinel::testing
