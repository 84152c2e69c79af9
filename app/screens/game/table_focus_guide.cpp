#include "screens/game/table_focus_guide.h"

#include "screens/game/game_screen.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/sound_provider.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/accessibility/focus_announcer.h"
#include "widgets/accessibility/focus_stand_in.h"
#include "widgets/table/odds_line.h"
#include "widgets/table/spoken_odds.h"
#include "widgets/accessibility/screen_reader_note.h"
#include "widgets/table/spoken_table.h"
#include "widgets/view_context.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace dovrinel {

TableFocusGuide::TableFocusGuide(GameScreen& screen, ViewContext& context)
    : QObject(&screen)
    , screen_(screen)
    , context_(context)
{
}

TableFocusGuide::~TableFocusGuide() = default;

void TableFocusGuide::installKeysAndVoices(const QWidget& table, FocusAnnouncer& dealerTurnAnnouncer)
{
    table_ = &table;
    dealerTurn_ = &dealerTurnAnnouncer;
    standIn_ = new FocusStandIn(&screen_);
    statusNote_ = new ScreenReaderNote(&screen_);
    statusNote_->setObjectName(QStringLiteral("statusNote"));
}

void TableFocusGuide::watch(QWidget& root)
{
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus)
            widget->installEventFilter(this);
    }
}

// --- Where the focus goes ------------------------------------------------------------

std::optional<TableCommand> TableFocusGuide::nextCommand(const GameState& state)
{
    switch (state.phase) {
    case GamePhase::playerBetting:
        return chipCommands.front().command;
    case GamePhase::playerTurn:
        return TableCommand::draw;
    case GamePhase::roundResult:
        return TableCommand::nextRound;
    case GamePhase::gameOver:
        return TableCommand::playAgain;
    default:
        return std::nullopt;
    }
}

bool TableFocusGuide::eventFilter(QObject* watched, QEvent* event)
{
    // A control that hides with the focus would pass it to the next Tab stop, and a screen
    // reader would name that stop on its way (and QWidget::clearFocus tells it of a focus that
    // arrives). So the focus goes straight to what comes next. Not when the whole table hides,
    // for the settings (it comes back to the focus) or for the game-over view (whose button
    // takes the focus as it shows).
    if (event->type() == QEvent::Hide && table_->isVisible()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->hasFocus()) {
            focusToHandOn_ = true;
            guideFocus();
            // Nothing to go to yet (the next command shows later in this same change): the
            // announcer holds the focus, and the focus is handed on again once the change is over.
            if (widget->hasFocus()) {
                dealerTurn_->takeFocus();
                focusToHandOn_ = true;
            }
            guideSoon();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TableFocusGuide::guideSoon()
{
    if (focusGuideQueued_)
        return;
    focusGuideQueued_ = true;
    // Once the operation that published is over: a round that ends as it is confirmed passes
    // through the player's turn, and only where it ends up gets the focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            focusGuideQueued_ = false;
            guideFocus();
        },
        Qt::QueuedConnection);
}

void TableFocusGuide::guideFocus()
{
    // The settings screen may cover the table; the focus is guided again when it is back.
    if (!screen_.isVisible())
        return;
    const GameState& state = context_.state.game().state();
    const FocusMoment moment{state.phase, state.roundNumber};
    const bool movedOn = moment != focusedFor_;
    focusedFor_ = moment;
    const QWidget* focused = QApplication::focusWidget();
    const bool focusHere = focused && screen_.isAncestorOf(focused) && focused->isVisible();
    if (!movedOn && !focusToHandOn_ && focusHere)
        return;
    focusToHandOn_ = false;

    // While the dealer plays there is nothing to press: the focus rests on the announcer, which
    // a screen reader follows through each step of the turn.
    if (state.phase == GamePhase::dealerTurn) {
        if (movedOn || !focusHere)
            dealerTurn_->takeFocus();
        return;
    }
    const std::optional<TableCommand> command = nextCommand(state);
    if (QAbstractButton* next = command ? screen_.activeControl(*command) : nullptr)
        next->setFocus(Qt::OtherFocusReason);
}

// --- H and I ---------------------------------------------------------------------------

void TableFocusGuide::focusBestMove()
{
    if (!screen_.isVisible())
        return;
    const std::optional<BestMove> best = bestMoveOf(context_.state.game().state(), context_.state.odds());
    QAbstractButton* target = best ? screen_.activeControl(best->command) : nullptr;
    if (!target)
        return;
    // The move and its chance come before the description the button has of its own (the
    // hand, on the draw button), which is given back once the round moves on.
    if (advised_ != target || target->accessibleDescription() != adviceText_) {
        forgetAdvice();
        adviceBase_ = target->accessibleDescription();
    }
    const QString advice = best->chance ? spokenAdvice(context_.texts, spokenName(*target), best->chance) : QString();
    adviceText_ = spokenTogether({advice, adviceBase_});
    advised_ = target;
    setAccessibleDescriptionIfChanged(*target, adviceText_);
    // A screen reader says what the focus arrives on, so asked again about the button that has
    // the focus, the focus goes to its stand-in, which says the same; and from there back.
    if (target->hasFocus()) {
        standIn_->standInFor(*target, adviceText_);
        return;
    }
    target->setFocus(Qt::ShortcutFocusReason);
    standIn_->stepAside();
}

void TableFocusGuide::roundPublished()
{
    const GameState& state = context_.state.game().state();
    if (state.roundOutcome)
        lastSettled_ = state;
    else if (state.phase == GamePhase::setup)
        lastSettled_.reset();
    forgetAdvice();
}

void TableFocusGuide::forgetAdvice()
{
    // The stand-in gives the focus back to its button while the round stays where it was (a
    // card drawn, a language switched); otherwise, or when the button is gone, the focus is
    // guided on to what comes next.
    const GameState& state = context_.state.game().state();
    const bool sameMoment = FocusMoment{state.phase, state.roundNumber} == focusedFor_;
    using FocusBack = FocusStandIn::FocusBack;
    if (!standIn_->stepAside(sameMoment ? FocusBack::toButton : FocusBack::toCaller)) {
        focusToHandOn_ = true;
        guideSoon();
    }
    // A view that has since given the button a description of its own keeps it.
    if (advised_ && advised_->accessibleDescription() == adviceText_)
        setAccessibleDescriptionIfChanged(*advised_, adviceBase_);
    advised_ = nullptr;
    adviceText_.clear();
    adviceBase_.clear();
}

void TableFocusGuide::sayStatus()
{
    if (!screen_.isVisible())
        return;
    const GameState& state = context_.state.game().state();
    statusNote_->say(
        spokenTogether({spokenStatus(context_.texts, state), spokenOdds(context_.texts, state, context_.state)}));
}

void TableFocusGuide::sayLastOutcome()
{
    if (!screen_.isVisible())
        return;
    statusNote_->say(lastSettled_ ? spokenOutcome(context_.texts, *lastSettled_)
                                  : context_.texts.text(text_keys::spokenNoOutcomeYet));
}

void TableFocusGuide::toggleSound()
{
    if (!screen_.isVisible())
        return;
    SoundNotifier& sound = context_.state.sound();
    sound.setSoundOn(!sound.soundOn());
    statusNote_->say(context_.texts.text(sound.soundOn() ? text_keys::soundTurnedOn : text_keys::soundTurnedOff));
}

// --- What the controls the focus comes to say -------------------------------------------

QString TableFocusGuide::firstChipDescription(const GameState& state) const
{
    // The focus comes to the first chip when a round is dealt, and when the bet is cleared; a
    // screen reader then says the player's first card with it (and the bet, once there is one),
    // and with the odds shown, the chance at the deal too.
    if (state.phase != GamePhase::playerBetting)
        return {};
    const Texts& texts = context_.texts;
    return spokenTogether({state.currentBet > 0 ? spokenBet(texts, state.currentBet) : QString(),
                           spokenFirstCard(texts, state), spokenOdds(texts, state, context_.state)});
}

QString TableFocusGuide::drawDescription(const GameState& state) const
{
    // The focus comes to the draw button once the bet is confirmed; a screen reader then says
    // the bet, the new card and the sum with it, and the odds while they are shown.
    if (state.phase != GamePhase::playerTurn)
        return {};
    const Texts& texts = context_.texts;
    return spokenTogether(
        {spokenBet(texts, state.currentBet), spokenNewCard(texts, state), spokenOdds(texts, state, context_.state)});
}

QString TableFocusGuide::outcomeGroupName(const GameState& state) const
{
    // What a screen reader says as the focus comes to the next-round button: the money first
    // (the amount won or lost, the new bank), then both totals. A key may cut it off; R says it
    // again.
    return spokenOutcome(context_.texts, state);
}

QString TableFocusGuide::nextRoundDescription(const GameState& state) const
{
    // With the odds shown, the chance the player stopped with; once the record has weighed the
    // round's choices, what they cost.
    return spokenOdds(context_.texts, state, context_.state);
}

QString TableFocusGuide::gameOverName(const GameState& state, const QString& title) const
{
    // The round that emptied the bank comes straight to the game-over view, so its outcome
    // (which ends with the empty bank) is said first.
    const QString outcome = spokenOutcome(context_.texts, state);
    return spokenTogether({outcome, title + u'.', outcome.isEmpty() ? spokenBank(context_.texts, state.bank) : QString()});
}

// --- What is said away from the focus --------------------------------------------------

void TableFocusGuide::playerHandShown(const GameState& state, ScreenReaderNote& drawnCardNote)
{
    drawnCardNote.changeBegins();
    if (notedHand_.round != state.roundNumber)
        notedHand_ = NotedHand{.round = state.roundNumber, .cards = state.playerHand.size()};
    // The second card is said with the draw button that takes the focus after the bet; each card
    // drawn after it arrives while the focus stays on that button, so it gets a note of its own,
    // unless the focus comes to the draw button with it (from elvarun, or from the button's
    // stand-in), whose description says the hand.
    // A card that ends the turn is said by what the round comes to (the banner, the dealer).
    const std::size_t cards = state.playerHand.size();
    if (state.phase != GamePhase::playerTurn)
        drawnCardNote.withdraw();
    else if (cards > 2 && cards != notedHand_.cards)
        drawnCardNote.sayUnlessTheFocusSaysIt(spokenNewCard(context_.texts, state));
    notedHand_.cards = cards;
}

void TableFocusGuide::dealerShown(const GameState& state, FocusAnnouncer& turnAnnouncer)
{
    if (dealerSpoken_.round != state.roundNumber) {
        dealerSpoken_ = DealerSpoken{.round = state.roundNumber};
        turnAnnouncer.clear();
    }
    if (state.phase != GamePhase::dealerTurn || !state.dealerCardRevealed || state.dealerHand.empty())
        return;

    // Each step once, and only what changed, since the dealer pauses less than a sentence
    // lasts: the revealed card, each card taken, and the dealer's elvarun. The totals come with
    // the outcome.
    const Texts& texts = context_.texts;
    if (state.elvarunUsedByDealer && !dealerSpoken_.elvarun) {
        dealerSpoken_.elvarun = true;
        turnAnnouncer.say(spokenDealerElvarun(texts));
    }
    // A card that breaks the hand ends the round at once; the result banner says it with the
    // outcome, since the focus moves there before a screen reader could say it here. Two 11s
    // count 22 but win at once, after a pause, so they are said here.
    const bool broken = isBust(calculateBestSum(state.dealerHand)) && !checkInstantWin(state.dealerHand);
    if (state.dealerHand.size() != dealerSpoken_.cards && !broken) {
        dealerSpoken_.cards = state.dealerHand.size();
        // The deck holds two of each value: a card like the last one is a new step all the same.
        const QString step = spokenDealerCard(texts, state);
        if (turnAnnouncer.line() == step)
            turnAnnouncer.clear();
        turnAnnouncer.say(step);
    }
}

}  // namespace dovrinel
