#include "widgets/table/card_row.h"

#include "widgets/accessibility/accessible_roles.h"
#include "widgets/table/card_widget.h"
#include "widgets/paint/look.h"

#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace dovrinel {

namespace {

constexpr int maximumCardHeight = 300;
constexpr int bandAllowance = 4;
// The band a row asks for when nothing constrains it: cards 116 high.
constexpr int preferredBand = 120;

}  // namespace

int cardHeightForBand(int bandHeight)
{
    return std::clamp(bandHeight - bandAllowance, minimumCardHeight, maximumCardHeight);
}

QString cardViewKey(int roundNumber, const PlayingCard& card)
{
    return QStringLiteral("%1_%2").arg(roundNumber).arg(card.id);
}

// --- CardStrip ----------------------------------------------------------------------

CardStrip::CardStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardStrip"));
    // A hand is a list of its cards.
    setAccessibleRole(*this, QAccessible::List);
}

bool CardStrip::setHand(int roundNumber, const CardList& hand, bool firstFaceDown, const CardNames& names)
{
    std::map<QString, QPointer<CardWidget>> kept;
    std::vector<CardWidget*> ordered;
    std::vector<bool> faceDown;
    bool reused = false;
    bool created = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const QString key = cardViewKey(roundNumber, hand[i]);
        if (kept.count(key) != 0)
            continue;  // a card is in a hand once; a repeated id would only duplicate its view
        CardWidget* view = nullptr;
        if (auto found = views_.find(key); found != views_.end() && found->second) {
            view = found->second;
            views_.erase(found);
            reused = true;
        } else {
            view = new CardWidget(this);
            view->setObjectName(QStringLiteral("card_") + key);
            created = true;
        }
        const bool down = firstFaceDown && i == 0;
        view->setNames(names.hidden, names.value(hand[i].value));
        view->setConfiguration(hand[i], down, cardHeight_);
        view->show();
        kept.emplace(key, view);
        ordered.push_back(view);
        faceDown.push_back(down);
    }
    // Views of cards that left the hand, or of an earlier round, go with them.
    for (auto& [key, view] : views_)
        delete view.data();
    views_ = std::move(kept);
    ordered_ = std::move(ordered);
    faceDown_ = std::move(faceDown);

    placeCards();
    updateGeometry();
    return reused && created;
}

void CardStrip::setCardHeight(int height)
{
    if (height == cardHeight_)
        return;
    cardHeight_ = height;
    for (std::size_t i = 0; i < ordered_.size(); ++i)
        ordered_[i]->setConfiguration(ordered_[i]->card(), faceDown_[i], cardHeight_);
    placeCards();
    updateGeometry();
}

int CardStrip::lineWidth(int height) const
{
    const int count = int(ordered_.size());
    if (count == 0)
        return 0;
    const int width = qRound(cardWidthForHeight(height));
    return count * width + (count - 1) * cardGap;
}

CardWidget* CardStrip::cardView(const QString& key) const
{
    const auto found = views_.find(key);
    return found == views_.end() ? nullptr : found->second.data();
}

QSize CardStrip::sizeHint() const
{
    return {lineWidth(), cardHeight_};
}

void CardStrip::placeCards()
{
    const int cardWidth = qRound(cardWidthForHeight(cardHeight_));
    const int top = (height() - cardHeight_) / 2;
    int x = 0;
    for (CardWidget* view : ordered_) {
        const int left = isRightToLeft() ? width() - x - cardWidth : x;
        view->setGeometry(left, top, cardWidth, cardHeight_);
        x += cardWidth + cardGap;
    }
}

void CardStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

void CardStrip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeCards();
}

// --- DealerCardRow ------------------------------------------------------------------

DealerCardRow::DealerCardRow(QWidget* parent)
    : QWidget(parent)
    , strip_(new CardStrip(this))
{
    setObjectName(QStringLiteral("dealerCardRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DealerCardRow::setHand(int roundNumber, const CardList& hand, bool firstFaceDown, const CardNames& names)
{
    strip_->setHand(roundNumber, hand, firstFaceDown, names);
    placeStrip();
}

QSize DealerCardRow::sizeHint() const
{
    return {strip_->lineWidth(cardHeightForBand(preferredBand)), preferredBand};
}

QSize DealerCardRow::minimumSizeHint() const
{
    return {0, minimumCardHeight + bandAllowance};
}

void DealerCardRow::placeStrip()
{
    strip_->setCardHeight(cardHeightForBand(height()));
    const int line = strip_->lineWidth();
    int left = (width() - line) / 2;
    if (line > width()) {
        // Too wide: the first card stays in view, the far end is cut off.
        left = isRightToLeft() ? width() - line : 0;
    }
    strip_->setGeometry(left, 0, line, height());
}

void DealerCardRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStrip();
}

void DealerCardRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeStrip();
}

// --- PlayerCardRow ------------------------------------------------------------------

PlayerCardRow::PlayerCardRow(QWidget* parent)
    : QScrollArea(parent)
    , strip_(new CardStrip)
{
    setObjectName(QStringLiteral("playerCardRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setWidget(strip_);
    strip_->setAutoFillBackground(false);

    // Whenever the strip or the row changes size, the newest card comes back into view: it
    // is the card that decided the last move. In between, the strip stays where the player
    // scrolled it. The newest card is at the far end of the scroll range in either reading
    // direction.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PlayerCardRow::revealNewestCard);
    horizontalScrollBar()->setObjectName(QStringLiteral("playerCardScrollBar"));
    horizontalScrollBar()->setCursor(Qt::PointingHandCursor);
    horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal { height: 6px; background: transparent; border: none; margin: 0; }"
        "QScrollBar::handle:horizontal { background: %1; border-radius: %3px; min-width: 32px; }"
        "QScrollBar::handle:horizontal:hover, QScrollBar::handle:horizontal:pressed"
        " { background: %2; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal"
        " { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }")
            .arg(look::css(look::tableScrollHandle), look::css(look::tableScrollHandleHover),
                 QString::number(look::radius::scrollHandle)));
}

void PlayerCardRow::setHand(int roundNumber, const CardList& hand, const CardNames& names)
{
    const bool joined = strip_->setHand(roundNumber, hand, false, names);
    placeStrip();
    if (joined)
        revealNewestCard();
}

void PlayerCardRow::revealNewestCard()
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
}

QSize PlayerCardRow::sizeHint() const
{
    return {strip_->lineWidth(cardHeightForBand(preferredBand)), preferredBand};
}

QSize PlayerCardRow::minimumSizeHint() const
{
    return {0, minimumCardHeight + bandAllowance};
}

void PlayerCardRow::placeStrip()
{
    // Whether the line fits is judged at the full band, so showing the scroll bar can never
    // make it fit again and the row cannot flicker between the two.
    const int band = height();
    const int fullHeight = cardHeightForBand(band);
    int stripHeight = band;
    if (strip_->lineWidth(fullHeight) <= width()) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip_->setCardHeight(fullHeight);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        stripHeight = std::max(0, band - horizontalScrollBar()->sizeHint().height());
        strip_->setCardHeight(cardHeightForBand(stripHeight));
    }
    strip_->resize(strip_->lineWidth(), stripHeight);
}

void PlayerCardRow::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeStrip();
}

void PlayerCardRow::wheelEvent(QWheelEvent* event)
{
    // The row only scrolls sideways, so an ordinary wheel turn moves it sideways too.
    const QPoint delta = event->angleDelta();
    if (horizontalScrollBar()->maximum() > 0 && std::abs(delta.y()) > std::abs(delta.x())) {
        // 60 pixels per notch of an ordinary wheel.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.y() / 2);
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

void PlayerCardRow::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeStrip();
}

}  // namespace dovrinel
