#include "screens/game/action_buttons.h"

#include "screens/game/table_style.h"
#include "screens/game/table_focus_guide.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/look.h"
#include "widgets/paint/soft_shadow.h"
#include "widgets/table/table_command.h"
#include "widgets/view_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace dovrinel::game_screen_detail {

ActionButtons::ActionButtons(ViewContext& context, const TableFocusGuide& guide, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , guide_(guide)
    , row_(new QHBoxLayout(this))
    , confirm_(makeActionButton(objectNameOf(TableCommand::confirmBet), look::tableRed, look::gold, this))
    , draw_(makeActionButton(objectNameOf(TableCommand::draw), look::tableRed, look::gold, this))
    , stop_(makeActionButton(objectNameOf(TableCommand::stop), look::slate, look::buttonOutline, this))
{
    setObjectName(QStringLiteral("actionBar"));
    row_->setSpacing(look::space::m);
    row_->addWidget(confirm_, 1);
    row_->addWidget(draw_, 1);
    row_->addWidget(stop_, 1);

    // Each operation checks the phase itself, so a click that lands after the phase
    // has moved on does nothing.
    GameNotifier& game = context_.state.game();
    connect(confirm_, &QPushButton::clicked, &game, &GameNotifier::confirmBet);
    connect(draw_, &QPushButton::clicked, &game, &GameNotifier::playerDrawCard);
    connect(stop_, &QPushButton::clicked, &game, &GameNotifier::playerStop);

    for (QPushButton* button : {confirm_, draw_, stop_})
        button->installEventFilter(this);
}

void ActionButtons::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (QPushButton* button : {confirm_, draw_, stop_}) {
        if (!button->isVisibleTo(this) || !button->isEnabled())
            continue;
        const QRectF box(button->geometry());
        QPainterPath shape;
        shape.addRoundedRect(box, look::radius::button, look::radius::button);
        paintSoftShadow(painter, shape, look::raisedShadow);
        // The same ring as the chips': a plain border change was too faint to find.
        auto* ringed = qobject_cast<FocusRingButton*>(button);
        if (ringed && ringed->showsKeyboardFocus())
            paintFocusRing(painter, ringAround(box, look::radius::button), look::ring::around);
    }
}

bool ActionButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (changesShadow(*event) || event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return QWidget::eventFilter(watched, event);
}

void ActionButtons::refresh(const GameState& state)
{
    const Texts& texts = context_.texts;
    for (QPushButton* button : {confirm_, draw_}) {
        button->setText(texts.text(text_keys::drawCard));
        setAccessibleNameIfChanged(*button, texts.text(text_keys::drawCard));
    }
    stop_->setText(texts.text(text_keys::stop));
    setAccessibleNameIfChanged(*stop_, texts.text(text_keys::stop));

    const bool betting = state.phase == GamePhase::playerBetting;
    const bool playing = state.phase == GamePhase::playerTurn;
    setAccessibleDescriptionIfChanged(*draw_, guide_.drawDescription(state));
    // A focused button that hides hands its focus on to the next control; after a click
    // that would only leave a stray focus mark somewhere else, so the focus is dropped.
    if (!keyboardInUse()) {
        for (QPushButton* button : {confirm_, draw_, stop_}) {
            const bool staysShown = button == confirm_ ? betting : playing;
            if (button->hasFocus() && !staysShown)
                button->clearFocus();
        }
    }
    // What comes shows before what goes hides, so that a focus that leaves with a hidden
    // button has somewhere to go.
    draw_->setVisible(playing);
    stop_->setVisible(playing);
    confirm_->setVisible(betting);
    followEnabled(confirm_, state.currentBet > 0);

    if (betting || playing) {
        row_->setContentsMargins(look::space::l, look::space::s, look::space::l, look::space::m);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // No commands: an empty band 12 high.
        row_->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(12);
    }
}

}  // namespace dovrinel::game_screen_detail
