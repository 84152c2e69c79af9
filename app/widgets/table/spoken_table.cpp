/*
 * Builds the spoken sentences about cards, totals, bets and the bank from a GameState or a few
 * plain values. Small helpers format a sum, a list of cards or a full hand, and the public
 * functions set these into translated texts. A part that does not apply is returned as an empty
 * string, and spokenTogether drops it when the parts are joined. The functions only read the
 * state, so what they say is as current as the snapshot they are given.
 */
#include "widgets/table/spoken_table.h"

#include "platform/text_keys.h"
#include "services/game_logic.h"
#include "widgets/accessibility/spoken_numbers.h"
#include "widgets/view_context.h"

#include <QStringList>

namespace dovrinel {

namespace {

// Speaks the single best total, unlike spokenSums, which lists every total it is given.
QString sumOf(const SpokenNumbers& numbers, const CardList& hand)
{
    return numbers.number(calculateBestSum(hand));
}

// "7, 3, 12"
QString cardList(const SpokenNumbers& numbers, const CardList& hand)
{
    QStringList values;
    for (const PlayingCard& card : hand)
        values << numbers.number(card.value);
    return values.join(QStringLiteral(", "));
}

// Any text used as `key` must take the card list as %1 and the sum as %2.
QString fullHand(const Texts& texts, std::string_view key, const CardList& hand)
{
    const SpokenNumbers numbers(texts);
    return texts.text(key).arg(cardList(numbers, hand), sumOf(numbers, hand));
}

QString spokenElvarunOffer(const Texts& texts, const GameState& state)
{
    // Both conditions are needed: the hand may still qualify for elvarun when it is no longer the
    // player's turn.
    const bool offered =
        state.phase == GamePhase::playerTurn && isElvarunAvailable(state.playerHand, state.elvarunUsedByPlayer);
    return offered ? texts.text(text_keys::spokenElvarunAvailable) : QString();
}

}  // namespace

// Empty parts are filtered before joining, so {"Bet $15.", "", "Bank $485."} becomes "Bet $15.
// Bank $485." with one space between.
QString spokenTogether(const QStringList& sentences)
{
    QStringList said;
    for (const QString& sentence : sentences) {
        if (!sentence.isEmpty())
            said << sentence;
    }
    return said.join(u' ');
}

std::string_view outcomeTextKey(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::instantWin:
        return text_keys::instantWin;
    case RoundOutcome::playerWins:
        return text_keys::youWin;
    case RoundOutcome::dealerBust:
        return text_keys::dealerBusted;
    case RoundOutcome::playerBust:
        return text_keys::bust;
    case RoundOutcome::dealerWins:
        return text_keys::dealerWins;
    }
    // Only a value outside the listed outcomes gets here.
    return text_keys::dealerWins;
}

QString spokenBet(const Texts& texts, std::int64_t bet)
{
    return texts.text(text_keys::spokenBet).arg(SpokenNumbers(texts).amount(bet));
}

QString spokenBank(const Texts& texts, std::int64_t bank)
{
    return texts.text(text_keys::spokenBank).arg(SpokenNumbers(texts).amount(bank));
}

QString spokenFirstCard(const Texts& texts, const GameState& state)
{
    // front() on an empty hand is undefined, so the check must come first.
    if (state.playerHand.empty())
        return {};
    return texts.text(text_keys::spokenYourCard).arg(SpokenNumbers(texts).number(state.playerHand.front().value));
}

QString spokenNewCard(const Texts& texts, const GameState& state)
{
    if (state.playerHand.empty())
        return {};
    const SpokenNumbers numbers(texts);
    // The newest card is the last in the hand, and the sum already includes it.
    const QString card = texts.text(text_keys::spokenNewCard)
                             .arg(numbers.number(state.playerHand.back().value), sumOf(numbers, state.playerHand));
    return spokenTogether({card, spokenElvarunOffer(texts, state)});
}

QString spokenDealerCard(const Texts& texts, const GameState& state)
{
    if (state.dealerHand.empty())
        return {};
    const QString card = SpokenNumbers(texts).number(state.dealerHand.back().value);
    // The hand's size tells the two forms apart: a lone card gets the full dealer sentence, and
    // from the second card on only the value and a full stop are said.
    return state.dealerHand.size() == 1 ? texts.text(text_keys::spokenDealerCard).arg(card) : card + u'.';
}

QString spokenDealerElvarun(const Texts& texts)
{
    return texts.text(text_keys::spokenDealerElvarun);
}

QString spokenOutcome(const Texts& texts, const GameState& state)
{
    if (!state.roundOutcome)
        return {};
    const SpokenNumbers numbers(texts);
    const RoundOutcome outcome = *state.roundOutcome;
    // Wins and losses both quote currentBet, so the state must still hold the settled round's bet
    // when this is called.
    const QString amount = texts.text(isWinForPlayer(outcome) ? text_keys::spokenYouWinAmount : text_keys::spokenYouLoseAmount)
                               .arg(numbers.amount(state.currentBet));
    // The hands take one of three forms, tested in this order. An instant win lists the player's
    // cards. A bust, or a dealer hand that is unrevealed or empty, gives the player's total alone.
    // Otherwise both totals are said, the dealer's as %1 and the player's as %2.
    QString hands;
    if (outcome == RoundOutcome::instantWin)
        hands = spokenTogether({texts.text(text_keys::instantWin),
                                texts.text(text_keys::spokenYourCards).arg(cardList(numbers, state.playerHand))});
    else if (outcome == RoundOutcome::playerBust || !state.dealerCardRevealed || state.dealerHand.empty())
        hands = texts.text(text_keys::spokenYourTotal).arg(sumOf(numbers, state.playerHand));
    else
        hands = texts.text(text_keys::spokenTotals).arg(sumOf(numbers, state.dealerHand), sumOf(numbers, state.playerHand));
    return spokenTogether({amount, spokenBank(texts, state.bank), hands});
}

QString spokenStatus(const Texts& texts, const GameState& state)
{
    // The bank, bet and round are said in every phase; the hands follow only once they hold cards.
    QStringList parts{spokenBank(texts, state.bank), spokenBet(texts, state.currentBet),
                      texts.text(text_keys::spokenRound).arg(SpokenNumbers(texts).number(state.roundNumber))};
    if (!state.playerHand.empty())
        parts << fullHand(texts, text_keys::spokenYourHand, state.playerHand) << spokenElvarunOffer(texts, state);
    if (!state.dealerHand.empty()) {
        // While the dealer's card is hidden, neither its value nor a sum is spoken, so the status
        // key cannot give it away.
        parts << (state.dealerCardRevealed ? fullHand(texts, text_keys::spokenDealerHand, state.dealerHand)
                                           : texts.text(text_keys::spokenDealerHidden));
    }
    return spokenTogether(parts);
}

QString spokenChip(const Texts& texts, int value)
{
    return texts.text(text_keys::spokenChip).arg(SpokenNumbers(texts).chip(value));
}

CardNames spokenCardNames(const Texts& texts)
{
    // The lambda holds its own SpokenNumbers, because it is called after this function returns and
    // a reference to a local would dangle.
    return CardNames{.hidden = texts.text(text_keys::hidden),
                     .value = [numbers = SpokenNumbers(texts)](int value) { return numbers.number(value); }};
}

QString spokenSums(const Texts& texts, const std::vector<int>& sums)
{
    const SpokenNumbers numbers(texts);
    QStringList said;
    for (const int sum : sums)
        said << numbers.number(sum);
    // Joined with a plain space, not through Texts::labelled, which serves the written label. With
    // no sums, only the label and the space remain.
    return texts.text(text_keys::sum) + u' ' + said.join(QStringLiteral(", "));
}

}  // namespace dovrinel
