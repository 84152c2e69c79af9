#include "widgets/table/spoken_table.h"

#include "platform/text_keys.h"
#include "services/game_logic.h"
#include "services/record/player_record.h"
#include "widgets/table/hand_summary.h"
#include "widgets/view_context.h"

#include <QStringList>

namespace dovrinel {

namespace {

// A heading such as "Dealer wins" becomes a sentence; "You win!" already is one.
QString asSentence(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?'))
        return text;
    return text + u'.';
}

}  // namespace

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
    return text_keys::dealerWins;
}

QString spokenBet(const Texts& texts, std::int64_t bet)
{
    return texts.text(text_keys::spokenBet).arg(bet);
}

QString spokenBank(const Texts& texts, std::int64_t bank)
{
    return texts.text(text_keys::spokenBank).arg(bank);
}

QString spokenDealerHand(const Texts& texts, const GameState& state)
{
    if (state.dealerCardRevealed || state.dealerHand.empty())
        return asSentence(handSummary(texts, texts.text(text_keys::dealerCards), state.dealerHand));
    return texts.text(text_keys::spokenDealerHidden);
}

QString spokenPlayerHand(const Texts& texts, const GameState& state)
{
    QString spoken = asSentence(handSummary(texts, texts.text(text_keys::yourCards), state.playerHand));
    if (state.phase == GamePhase::playerTurn && isElvarunAvailable(state.playerHand, state.elvarunUsedByPlayer))
        spoken += u' ' + texts.text(text_keys::spokenElvarunAvailable);
    return spoken;
}

QString spokenOutcome(const Texts& texts, const GameState& state)
{
    if (!state.roundOutcome)
        return {};
    const bool won = isPlayersWin(*state.roundOutcome);
    const QString amount = texts.text(won ? text_keys::spokenYouWinAmount : text_keys::spokenYouLoseAmount).arg(state.currentBet);
    return QStringList{asSentence(texts.text(outcomeTextKey(*state.roundOutcome))), spokenPlayerHand(texts, state),
                       spokenDealerHand(texts, state), amount, spokenBank(texts, state.bank)}
        .join(u' ');
}

QString spokenStatus(const Texts& texts, const GameState& state)
{
    QStringList parts{spokenBank(texts, state.bank), spokenBet(texts, state.currentBet),
                      texts.text(text_keys::spokenRound).arg(state.roundNumber)};
    if (!state.playerHand.empty())
        parts << spokenPlayerHand(texts, state);
    if (!state.dealerHand.empty())
        parts << spokenDealerHand(texts, state);
    return parts.join(u' ');
}

}  // namespace dovrinel
