/*
 * Draws the player's half of the table and the button that plays the elvarun move. PlayerArea
 * stacks heading, cards, badge and button, and refresh() refills them from each state that
 * followGame() delivers. ElvarunButton paints itself and measures its own label, so its size,
 * click area and drawing must agree on the same margins and font. A click goes to the game and
 * changes nothing in the view directly; the button disappears when a later state no longer offers
 * the move.
 */
#include "widgets/table/player_area.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/table/card_row.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/accessibility/screen_reader_note.h"
#include "widgets/paint/soft_shadow.h"
#include "widgets/table/spoken_table.h"
#include "widgets/table/sum_badge.h"
#include "widgets/table/table_voice.h"
#include "widgets/table/table_command.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dovrinel {

namespace {

constexpr int boltSize = 18;
constexpr int boltGap = 8;

}  // namespace

// --- ElvarunButton ------------------------------------------------------------------

ElvarunButton::ElvarunButton(QWidget* parent)
    : PaintedButton(parent)
{
    setObjectName(objectNameOf(TableCommand::elvarun));
    setFont(fontOf(look::text::pillButton));
    setFocusPolicy(Qt::StrongFocus);
    // Fixed in both directions, so the layout keeps the button at its sizeHint(), which already
    // includes the margins that shapeRect() takes off again.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The visible pill without the outer margins, which leave room for the shadow. Painting and
// hitButton() both start from this rectangle, so what is seen is also what can be clicked.
QRectF ElvarunButton::shapeRect() const
{
    return QRectF(rect()).marginsRemoved(outerMargins.toMarginsF());
}

// Adds the icon, the gap and the label, then the padding on both sides and the outer margins. A
// label 60 wide gives a content width of 18 + 8 + 60 = 86 before padding. The font set in the
// constructor has to match the text style used in paintEvent(), or the label would not fit the
// measured box.
QSize ElvarunButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int content = boltSize + boltGap + metrics.horizontalAdvance(text());
    const int height = std::max(boltSize, metrics.height());
    return QSize(content + 2 * horizontalPadding, height + 2 * verticalPadding)
           .grownBy(outerMargins);
}

QSize ElvarunButton::minimumSizeHint() const
{
    return sizeHint();
}

// Tests the rounded outline and not the widget's rectangle, so a press on the shadow margin or
// just outside a corner does not count.
bool ElvarunButton::hitButton(const QPoint& position) const
{
    QPainterPath shape;
    shape.addRoundedRect(shapeRect(), look::radius::pillButton, look::radius::pillButton);
    return shape.contains(QPointF(position));
}

void ElvarunButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = shapeRect();
    QPainterPath outline;
    outline.addRoundedRect(shape, look::radius::pillButton, look::radius::pillButton);

    // Raised: a soft shadow that sinks when pressed.
    const bool pressed = isDown();
    paintSoftShadow(painter, outline, pressed ? look::pillShadowPressed : look::pillShadow);

    QColor fill = QColor::fromRgba(look::purple);
    if (pressed)
        fill = look::pressShade(look::purple);
    else if (isHovered())
        fill = look::hoverShade(look::purple);
    painter.fillPath(outline, fill);
    // A pen is centred on its path, so the border is moved inwards to keep it within the fill; the
    // radius shrinks by the same amount so both curves share a centre.
    const qreal inset = borderWidth / 2;
    painter.setPen(QPen(QColor::fromRgba(look::gold), borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), look::radius::pillButton - inset,
                            look::radius::pillButton - inset);

    if (showsKeyboardFocus()) {
        // Negative, so the ring lies inside the gold border and needs no extra room in the
        // margins.
        const qreal distance = -(borderWidth + look::ring::insideGap);
        paintFocusRing(painter, offsetRing(shape, look::radius::pillButton, distance), look::ring::inside);
    }

    // The bolt before the label, in the reading direction.
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    // Icon, gap and label are centred as one block. With a label 60 wide and the shape's centre at
    // x = 100, the block is 86 wide and starts at 57: the icon covers 57 to 75 and the text 83 to
    // 143. Right to left, the text moves to 57 to 117 and the icon to 125 to 143, so the block
    // itself stays in place.
    const qreal contentWidth = boltSize + boltGap + textWidth;
    const qreal start = shape.center().x() - contentWidth / 2;
    QRectF iconBox(start, shape.center().y() - boltSize / 2.0, boltSize, boltSize);
    QRectF textBox(start + boltSize + boltGap, shape.top(), textWidth, shape.height());
    if (isRightToLeft()) {
        iconBox.moveLeft(start + textWidth + boltGap);
        textBox.moveLeft(start);
    }
    paintIcon(painter, iconBox, icons::bolt, boltSize, QColor::fromRgba(look::textBright));
    useTextStyle(painter, look::text::pillButton);
    painter.drawText(textBox, Qt::AlignCenter, text());
}

// --- PlayerArea ---------------------------------------------------------------------

PlayerArea::PlayerArea(ViewContext& context, QWidget* parent, TableVoice* voice)
    : GameView(context, parent, voice)
{
    setObjectName(QStringLiteral("playerArea"));

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("playerHeading"));
    styleText(*heading_, look::text::handHeading);

    row_ = new PlayerCardRow(this);

    badge_ = new SumBadge(this);
    badge_->setObjectName(QStringLiteral("playerSumBadge"));
    badge_->hide();

    elvarun_ = new ElvarunButton(this);
    elvarun_->hide();

    drawnCardNote_ = new ScreenReaderNote(this);
    drawnCardNote_->setObjectName(QStringLiteral("drawnCardNote"));
    connect(elvarun_, &QAbstractButton::clicked, this, [this] { context_.state.game().playerDrawWithElvarun(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(heading_, 0, Qt::AlignHCenter);
    column->addSpacing(look::space::s);
    column->addWidget(row_, 1);
    column->addSpacing(look::space::xs);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    column->addSpacing(look::space::s);
    column->addWidget(elvarun_, 0, Qt::AlignHCenter);

    // Runs refresh() immediately, so every child and the layout must exist by now.
    followGame();
}

void PlayerArea::refresh(const GameState& state)
{
    const Texts& texts = context_.texts;
    heading_->setText(texts.text(text_keys::yourCards));
    setAccessibleNameIfChanged(*row_->strip(), heading_->text());

    const CardList& hand = state.playerHand;
    if (voice_)
        voice_->playerHandShown(state, *drawnCardNote_);
    row_->setHand(state.roundNumber, hand, spokenCardNames(texts));

    // An empty hand has no totals to show: the badge is hidden and keeps its previous sums until
    // cards arrive.
    if (!hand.empty())
        badge_->setSums(sumBadgePattern(texts), allPossibleSums(hand), calculateBestSum(hand),
                        spokenSums(texts, allPossibleSums(hand)));
    badge_->setVisible(!hand.empty());

    // The rule about the hand and the earlier use is not enough by itself; outside the player's
    // turn the button stays hidden even when the move is still unused.
    const bool offered =
        state.phase == GamePhase::playerTurn && isElvarunAvailable(hand, state.elvarunUsedByPlayer);
    const QString label = texts.text(text_keys::elvarun);
    // The label changes on the first refresh and after a language change. The button's size
    // depends on its text, so the layout is told to ask for the size again.
    if (elvarun_->text() != label) {
        elvarun_->setText(label);
        setAccessibleNameIfChanged(*elvarun_, label);
        elvarun_->updateGeometry();
    }
    // While hidden, the button takes no height in the column, and the card row, the only
    // stretching entry, can use it.
    elvarun_->setVisible(offered);
}

}  // namespace dovrinel
