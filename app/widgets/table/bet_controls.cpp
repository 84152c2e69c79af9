#include "widgets/table/bet_controls.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_provider.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/centred_flow_layout.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/soft_shadow.h"
#include "widgets/table/table_voice.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"
#include "widgets/table/spoken_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <vector>

namespace dovrinel {

namespace {

constexpr int controlGap = 6;
constexpr int rimWidth = 2;

QPainterPath discPath(const QRectF& box)
{
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

// The panel's box; below the chips it paints their shadows and the keyboard focus ring,
// which reach past the chips' own squares.
class BetPanel : public QWidget {
public:
    explicit BetPanel(QWidget* parent)
        : QWidget(parent)
    {
    }

    std::vector<RoundBetButton*> controls;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), look::radius::tablePanel, look::radius::tablePanel);
        painter.fillPath(box, QColor::fromRgba(look::panelFill));

        for (RoundBetButton* control : controls) {
            if (!control->isVisibleTo(this))
                continue;
            const QRectF disc(control->mapTo(this, QPoint(0, 0)), QSizeF(control->size()));
            if (qobject_cast<ChipButton*>(control) && control->isEnabled())
                paintSoftShadow(painter, discPath(disc), look::discShadow);
            if (control->showsKeyboardFocus())
                paintFocusRing(painter, ringAround(disc, disc.width() / 2), look::ring::around);
        }
    }
};

}  // namespace

// --- RoundBetButton -----------------------------------------------------------------

RoundBetButton::RoundBetButton(QWidget* parent)
    : PaintedButton(parent)
{
    // Reached with Tab; a click does not move the focus.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(diameter, diameter);
}

QSize RoundBetButton::sizeHint() const
{
    return {diameter, diameter};
}

bool RoundBetButton::hitButton(const QPoint& position) const
{
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = std::min(width(), height()) / 2.0;
    const QPointF delta = QPointF(position) + QPointF(0.5, 0.5) - centre;
    return delta.x() * delta.x() + delta.y() * delta.y() <= radius * radius;
}

// --- ChipButton ---------------------------------------------------------------------

ChipButton::ChipButton(std::int64_t amount, QWidget* parent)
    : RoundBetButton(parent)
    , amount_(amount)
{
    setText(QStringLiteral("+%1").arg(amount));
    setAccessibleName(text());
    setFont(fontOf(look::text::chipValue));
}

void ChipButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect());
    const qreal inset = rimWidth / 2.0;
    const QRectF rim = disc.adjusted(inset, inset, -inset, -inset);

    if (isEnabled()) {
        QColor fill = QColor::fromRgba(look::tableRed);
        if (isDown())
            fill = look::pressShade(look::tableRed);
        else if (isHovered())
            fill = look::hoverShade(look::tableRed);
        painter.setBrush(fill);
        painter.setPen(QPen(QColor::fromRgba(look::gold), rimWidth));
        painter.drawEllipse(rim);
        useTextStyle(painter, look::text::chipValue);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(look::disabledFill));
        painter.drawEllipse(disc.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(look::disabledGrey), rimWidth));
        painter.drawEllipse(rim);
        useTextStyle(painter, look::text::disabledChipValue);
    }
    // "+25" reads the same way in both languages.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(disc, Qt::AlignCenter, text());
}

// --- ClearButton --------------------------------------------------------------------

ClearButton::ClearButton(QWidget* parent)
    : RoundBetButton(parent)
{
    setObjectName(objectNameOf(TableCommand::clearBet));
}

void ClearButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(rect());
    const qreal inset = rimWidth / 2.0;
    painter.setBrush(isDown()      ? QColor::fromRgba(look::pressWash)
                     : isHovered() ? QColor::fromRgba(look::hoverWash)
                                   : QColor(Qt::transparent));
    painter.setPen(QPen(QColor::fromRgba(look::buttonOutline), rimWidth));
    painter.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));
    paintIcon(painter, disc, icons::cross, 22, QColor::fromRgba(look::textCaption));
}

// --- BetControls --------------------------------------------------------------------

BetControls::BetControls(ViewContext& context, QWidget* parent, TableVoice* voice)
    : GameView(context, parent, voice)
{
    setObjectName(QStringLiteral("betControls"));

    auto* panel = new BetPanel(this);
    panel_ = panel;
    panel_->setObjectName(QStringLiteral("betPanel"));

    auto* betLine = new QWidget(panel_);
    betLine->setObjectName(QStringLiteral("betLine"));
    betLabel_ = new QLabel(betLine);
    betLabel_->setObjectName(QStringLiteral("betLabel"));
    styleText(*betLabel_, look::text::amountLabel);
    betValue_ = new QLabel(betLine);
    betValue_->setObjectName(QStringLiteral("betValue"));
    styleText(*betValue_, look::text::amount);
    // The two texts share a baseline.
    const int ascentGap = QFontMetrics(fontOf(look::text::amount)).ascent()
                          - QFontMetrics(fontOf(look::text::amountLabel)).ascent();
    betLabel_->setContentsMargins(0, std::max(0, ascentGap), 0, 0);
    auto* lineLayout = new QHBoxLayout(betLine);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(0);
    lineLayout->addWidget(betLabel_, 0, Qt::AlignTop);
    lineLayout->addWidget(betValue_, 0, Qt::AlignTop);

    chipRow_ = new QWidget(panel_);
    chipRow_->setObjectName(QStringLiteral("chipRow"));
    auto* flow = new CentredFlowLayout(chipRow_, controlGap);
    for (std::size_t i = 0; i < chipCommands.size(); ++i) {
        const std::int64_t amount = chipCommands[i].amount;
        auto* chip = new ChipButton(amount, chipRow_);
        chip->setObjectName(objectNameOf(chipCommands[i].command));
        connect(chip, &QAbstractButton::clicked, this, [this, amount] { context_.state.game().addToBet(amount); });
        chip->installEventFilter(this);
        flow->addWidget(chip);
        chips_[i] = chip;
        panel->controls.push_back(chip);
    }
    clear_ = new ClearButton(chipRow_);
    connect(clear_, &QAbstractButton::clicked, this, [this] { context_.state.game().clearBet(); });
    clear_->installEventFilter(this);
    // The clear button's place stays in the row while it is hidden, so the chips do not move
    // under the pointer when it comes and goes.
    QSizePolicy keepsPlace = clear_->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    clear_->setSizePolicy(keepsPlace);
    clear_->hide();
    flow->addWidget(clear_);
    panel->controls.push_back(clear_);

    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(look::space::l, look::space::sm, look::space::l, look::space::sm);
    panelLayout->setSpacing(controlGap);
    panelLayout->addWidget(betLine, 0, Qt::AlignHCenter);
    panelLayout->addWidget(chipRow_);

    // The panel keeps to its content and sits centred in whatever width it is given.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel_, 0, Qt::AlignCenter);

    // The first chip's description may say the odds while they are shown.
    OddsNotifier& odds = context_.state.odds();
    const auto refreshNow = [this] { refresh(context_.state.game().state()); };
    connect(&odds, &OddsNotifier::showOddsChanged, this, refreshNow);
    connect(&odds, &OddsNotifier::dealChanceReady, this, refreshNow);
    followGame();
}

ChipButton* BetControls::chip(std::int64_t amount) const
{
    for (ChipButton* chip : chips_) {
        if (chip->amount() == amount)
            return chip;
    }
    return nullptr;
}

void BetControls::refresh(const GameState& state)
{
    // Before the clear button hides: the focus it hands on says the most, so it comes last.
    const Texts& texts = context_.texts;
    const QString betText = texts.text(text_keys::bet);
    betLabel_->setText(texts.labelled(betText, QString()));
    betValue_->setText(QStringLiteral("$") + QString::number(state.currentBet));
    setAccessibleNameIfChanged(*betValue_, spokenBet(texts, state.currentBet));
    for (ChipButton* chip : chips_)
        setAccessibleNameIfChanged(*chip, spokenChip(texts, int(chip->amount())));

    const bool raising = state.phase == GamePhase::playerBetting || state.phase == GamePhase::playerTurn;
    // The row hides before its chips are disabled: a disabled chip would pass the focus along the
    // row chip by chip, where a hidden one lets the table send it on to what comes next.
    if (!raising)
        chipRow_->hide();
    for (ChipButton* chip : chips_)
        chip->setEnabled(raising && canRaiseBet(state.bank, state.currentBet, chip->amount()));
    setAccessibleDescriptionIfChanged(*chips_.front(), voice_ ? voice_->firstChipDescription(state) : QString());
    setAccessibleNameIfChanged(*clear_, texts.text(text_keys::clearBet));
    // Two cards that win at once settle in the same step as the confirm: the clear button stays
    // until the result, so that its focus goes straight to the banner, never through a stop
    // without a name.
    const bool settlesAtOnce = state.phase == GamePhase::playerTurn && checkInstantWin(state.playerHand);
    clear_->setVisible((state.phase == GamePhase::playerBetting && state.currentBet > 0)
                       || (settlesAtOnce && clear_->isVisible()));
    chipRow_->setVisible(raising);
    panel_->update();
}

bool BetControls::eventFilter(QObject* watched, QEvent* event)
{
    // The panel paints the chips' shadows and the focus ring around them.
    if (changesShadow(*event) || event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        panel_->update();
    return QWidget::eventFilter(watched, event);
}

}  // namespace dovrinel
