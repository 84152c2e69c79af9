#include "widgets/table/odds_line.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_advice.h"
#include "providers/odds/odds_provider.h"
#include "providers/record/record_provider.h"
#include "services/record/round_reckoning.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"
#include "widgets/table/spoken_odds.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QLabel>

namespace dovrinel {

namespace {

constexpr int lineHeight = 28;
// Above this the round is more often won than lost, and a bet pays even money.
constexpr double evenChance = 0.5;

TableCommand commandOf(AdvisedMove move)
{
    switch (move) {
    case AdvisedMove::smallestChip:
        return chipCommands.front().command;
    case AdvisedMove::confirmBet:
        return TableCommand::confirmBet;
    case AdvisedMove::stop:
        return TableCommand::stop;
    case AdvisedMove::draw:
        return TableCommand::draw;
    case AdvisedMove::elvarun:
        return TableCommand::elvarun;
    case AdvisedMove::nextRound:
        return TableCommand::nextRound;
    }
    return TableCommand::nextRound;
}

// The line as marked-up text for the eye; a screen reader hears spokenOdds (spoken_odds.h).
struct LineText {
    QString shown;
};

void addPart(LineText& line, const QString& part, bool stressed)
{
    static const QString separator = QStringLiteral(" \u00B7 ");
    if (!line.shown.isEmpty())
        line.shown += separator;
    const QString escaped = part.toHtmlEscaped().replace(u' ', QStringLiteral("&nbsp;"));
    line.shown += stressed ? QStringLiteral("<b style=\"color:%1\">%2</b>").arg(look::css(look::gold), escaped)
                           : escaped;
}

LineText dealLine(const Texts& texts, std::optional<double> chance)
{
    LineText line;
    addPart(line, texts.labelled(texts.text(text_keys::oddsAtDeal), chance ? percentText(*chance) : QStringLiteral("\u2026")),
            false);
    // Said plainly, in the line's own colour: what the odds mean for a bet, not a push to raise it.
    if (chance && *chance > evenChance)
        addPart(line, texts.text(text_keys::oddsBiggerBet), false);
    return line;
}

LineText turnLine(const Texts& texts, const TurnChances& chances)
{
    LineText line;
    const auto add = [&](PlayerMove move, std::string_view key, double chance) {
        addPart(line, texts.text(text_keys::oddsMoveChance).arg(texts.text(key), percentText(chance)), move == chances.best);
    };
    // The moves in the order of their buttons as the eye reads the table: elvarun over the
    // action bar, then the bar's draw and stop.
    if (chances.elvarun)
        add(PlayerMove::elvarun, text_keys::elvarun, *chances.elvarun);
    add(PlayerMove::draw, text_keys::drawCard, chances.draw);
    add(PlayerMove::stop, text_keys::stop, chances.stop);
    return line;
}

// What the line says once a round is over: how the turn went and whether its choices were the
// best ones, as far as the record has weighed them (the round's reckoning comes a moment
// after its result, and never for a round the record did not see from its deal).
LineText resultLine(const Texts& texts, const GameState& state, const std::optional<RoundReckoning>& settled)
{
    LineText line;
    if (state.roundOutcome == RoundOutcome::instantWin) {
        addPart(line, texts.text(text_keys::oddsInstantWin), false);
        return line;
    }
    if (const std::optional<WeighedDecision> costliest = settled ? costliestDecision(*settled) : std::nullopt) {
        addPart(line, choiceFeedback(texts, *costliest), false);
        return line;
    }
    if (state.roundOutcome == RoundOutcome::playerBust) {
        addPart(line, texts.text(settled ? text_keys::oddsBustAllBest : text_keys::oddsBust), false);
        return line;
    }
    if (const std::optional<double> chance = chanceWhenStopped(state))
        addPart(line, texts.labelled(texts.text(text_keys::oddsWhenStopped), percentText(*chance)), false);
    if (settled && !settled->decisions.empty())
        addPart(line, texts.text(text_keys::oddsAllBest), true);
    return line;
}

// What the line holds for a state, with the odds shown.
LineText lineOf(const Texts& texts, const GameState& state, StateHolders& holders)
{
    LineText line;
    switch (state.phase) {
    case GamePhase::playerBetting:
        if (!state.playerHand.empty())
            line = dealLine(texts, holders.odds().dealChance(state.playerHand.front()));
        break;
    case GamePhase::playerTurn:
        if (const std::optional<TurnChances> chances = turnChancesOf(state))
            line = turnLine(texts, *chances);
        break;
    case GamePhase::dealerTurn:
        if (const std::optional<double> chance = chanceWhenStopped(state))
            addPart(line, texts.labelled(texts.text(text_keys::oddsWhenStopped), percentText(*chance)), false);
        break;
    case GamePhase::roundResult:
        line = resultLine(texts, state, holders.record().settledRound());
        break;
    default:
        break;
    }
    return line;
}

}  // namespace

QString toWinText(const Texts& texts, double chance)
{
    return percentText(chance) + u' ' + texts.text(text_keys::oddsToWin);
}

QString percentText(double chance)
{
    return QString::number(chance * 100.0, 'f', 1) + u'%';
}

QString choiceFeedback(const Texts& texts, const WeighedDecision& costliest)
{
    const auto key = [&]() -> std::string_view {
        switch (costliest.chosen) {
        case PlayerMove::stop:
            return costliest.best == PlayerMove::draw ? text_keys::oddsCostStopDraw : text_keys::oddsCostStopElvarun;
        case PlayerMove::draw:
            return costliest.best == PlayerMove::stop ? text_keys::oddsCostDrawStop : text_keys::oddsCostDrawElvarun;
        case PlayerMove::elvarun:
            return costliest.best == PlayerMove::stop ? text_keys::oddsCostElvarunStop : text_keys::oddsCostElvarunDraw;
        }
        return text_keys::oddsCostDrawStop;
    }();
    return texts.text(key).arg(QString::number(costliest.handTotal), percentText(costliest.chosenChance),
                               percentText(costliest.bestChance));
}

std::optional<BestMove> bestMoveOf(const GameState& state, OddsNotifier& odds)
{
    const std::optional<Advice> advice = adviceFor(state, odds);
    if (!advice)
        return std::nullopt;
    return BestMove{commandOf(advice->move), advice->chance};
}

OddsLine::OddsLine(ViewContext& context, QWidget* parent)
    : GameView(context, parent)
{
    setObjectName(QStringLiteral("oddsLine"));
    setFixedHeight(lineHeight);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("oddsText"));
    label_->setTextFormat(Qt::RichText);
    label_->setAlignment(Qt::AlignCenter);
    styleText(*label_, look::text::body);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::space::s, 0, look::space::s, 0);
    row->addWidget(label_);

    OddsNotifier& odds = context_.state.odds();
    const auto refreshNow = [this] { refresh(context_.state.game().state()); };
    connect(&odds, &OddsNotifier::showOddsChanged, this, refreshNow);
    // The line always asks for the chance of the state it shows, so a chance that arrives late
    // for an earlier round is never shown for this one.
    connect(&odds, &OddsNotifier::dealChanceReady, this, refreshNow);
    // The round's choices are weighed by the record a moment after its result.
    connect(&context_.state.record(), &RecordNotifier::recordChanged, this, refreshNow);
    followGame();
}

void OddsLine::refresh(const GameState& state)
{
    OddsNotifier& odds = context_.state.odds();
    // H tells the chance at the deal whether the line shows or not: its work starts with the deal.
    if (state.phase == GamePhase::playerBetting && !state.playerHand.empty())
        odds.dealChance(state.playerHand.front());
    const bool shown = odds.showOdds() && state.phase != GamePhase::setup && state.phase != GamePhase::gameOver;
    setVisible(shown);
    if (!shown)
        return;

    const LineText line = lineOf(context_.texts, state, context_.state);
    if (label_->text() != line.shown)
        label_->setText(line.shown);
    setAccessibleNameIfChanged(*label_, spokenOdds(context_.texts, state, context_.state));
}

}  // namespace dovrinel
