/*
 * Draws one card as a prepared picture and turns it over with a perspective flip.
 * setConfiguration() takes the card, its side and its height, and starts the flip when a hidden
 * card is revealed; the animation then moves progress_ towards 1, where the face lies flat, and
 * each change repaints. paintEvent() turns progress_ into an angle, picks a side through
 * sideImage() and maps it with cardFlipTransform(). Decoded files and finished framed pictures are
 * held in two stores shared by the views, so cards of one size reuse each other's work.
 */
#include "widgets/table/card_widget.h"

#include "platform/timings.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>

namespace dovrinel {

namespace {

// The flip's angle constants, kept exactly as the game has always drawn them.
constexpr qreal halfTurn = 3.14159;
// Exactly half of halfTurn, so progress 0.5 lands on this angle; the tests ask for more than it,
// so the back still shows there. Change the two together.
constexpr qreal quarterTurn = 1.570795;
// The viewer's distance from the table, in logical pixels.
constexpr qreal perspectiveDistance = 1000.0;

// Decoded card art, shared by every card view. A missing or broken file decodes to a null
// image once and is not retried.
const QImage& sourceImage(const QString& path)
{
    static QHash<QString, QImage> images;
    auto found = images.constFind(path);
    if (found == images.constEnd()) {
        QImage image(path);
        if (!image.isNull())
            image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        found = images.insert(path, image);
    }
    // The reference points into the hash, and a later insert may move its entries: finish with it
    // before asking for another path.
    return *found;
}

// A stand-in for art that is missing: a plain card with its value, or a plain back, so the
// table stays playable.
void paintMissingArt(QPainter& painter, const QRectF& frame, std::optional<int> value)
{
    const qreal inset = frame.width() * 0.06;
    if (value) {
        painter.fillRect(frame, QColor::fromRgba(look::missingFacePaper));
        painter.setPen(QPen(QColor::fromRgba(look::gold), std::max<qreal>(1.0, frame.width() * 0.02)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), look::radius::cardStandInFrame,
                                look::radius::cardStandInFrame);
        look::TextStyle valueStyle = look::text::standInValue;
        // The style's own size is the lower limit: a frame 200 high gives 60, unless the style
        // already asks for more.
        valueStyle.pixelSize = std::max(valueStyle.pixelSize, int(frame.height() * 0.3));
        useTextStyle(painter, valueStyle);
        painter.drawText(frame, Qt::AlignCenter, QString::number(*value));
    } else {
        painter.fillRect(frame, QColor::fromRgba(look::tableRed));
        painter.setPen(QPen(QColor::fromRgba(look::gold), std::max<qreal>(1.0, frame.width() * 0.025)));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = frame.adjusted(inset, inset, -inset, -inset);
        painter.drawRoundedRect(inner, look::radius::cardStandInFrame, look::radius::cardStandInFrame);
        QPolygonF diamond;
        // The corners step in by the inset a second time, so the diamond stays clear of the gold
        // frame.
        diamond << QPointF(inner.center().x(), inner.top() + inset) << QPointF(inner.right() - inset, inner.center().y())
                << QPointF(inner.center().x(), inner.bottom() - inset) << QPointF(inner.left() + inset, inner.center().y());
        painter.drawPolygon(diamond);
    }
}

}  // namespace

// Builds the picture in device pixels in two passes, art first and rounded corners second, with a
// clear border of cardFramePadding around it. The result carries its pixel ratio, so callers place
// it in logical units.
QImage framedCardImage(const QString& path, std::optional<int> fallbackValue, QSizeF frame, qreal dpr)
{
    // A frame of 80 by 116 at ratio 1.5 becomes 120 by 174 pixels; the lower limit of 1 keeps an
    // empty frame from giving an image that cannot be painted on.
    const QSize device(std::max(1, qRound(frame.width() * dpr)), std::max(1, qRound(frame.height() * dpr)));
    const QString key = QStringLiteral("%1|%2|%3x%4@%5")
                            .arg(path)
                            .arg(fallbackValue.value_or(0))
                            .arg(device.width())
                            .arg(device.height())
                            .arg(dpr);

    // Roughly a dozen sizes of all thirteen pictures.
    static QCache<QString, QImage> cache(64 * 1024);
    if (const QImage* cached = cache.object(key))
        return *cached;

    const QSize padded = device + QSize(2 * cardFramePadding, 2 * cardFramePadding);
    const QRectF box(QPointF(cardFramePadding, cardFramePadding), QSizeF(device));

    QImage content(padded, QImage::Format_ARGB32_Premultiplied);
    content.fill(Qt::transparent);
    {
        QPainter painter(&content);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QImage& art = sourceImage(path);
        if (art.isNull()) {
            paintMissingArt(painter, box, fallbackValue);
        } else {
            // Fit in logical pixels, as the art has no density of its own.
            const QSizeF natural = art.size();
            // The 1.0 stops small art from being enlarged beyond its own size in logical pixels.
            // Art of 200 by 300 in a frame of 100 by 150 gets scale 0.5; at ratio 2 it is placed
            // at 200 by 300 device pixels, so no detail is lost.
            const qreal scale = std::min({1.0, frame.width() / natural.width(), frame.height() / natural.height()});
            const QSizeF placed = natural * scale * dpr;
            const QRectF target(box.center() - QPointF(placed.width() / 2, placed.height() / 2), placed);
            const QSize pixels(std::max(1, qRound(placed.width())), std::max(1, qRound(placed.height())));
            // One smooth scale here; a flip frame then only maps the finished picture.
            const QImage scaled = art.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(target, scaled);
        }
    }

    // The frame's rounded corners, antialiased, cut from the whole picture.
    QImage result(padded, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(box, look::radius::card * dpr, look::radius::card * dpr);
        painter.fillPath(rounded, Qt::black);
        // The black shape now serves as a mask: SourceIn keeps the content in proportion to the
        // alpha already there, so the colour is irrelevant and everything outside the corners
        // stays clear.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, content);
    }
    // Set only after painting, since a painter opened on an image with a ratio scales its
    // coordinates, and box is already in device pixels.
    result.setDevicePixelRatio(dpr);
    // The cost is in KiB, which makes the cache's limit 64 MiB. The cache owns its copy and may
    // drop it at once, so the caller gets result and not the cached object.
    cache.insert(key, new QImage(result), std::max<qsizetype>(1, result.sizeInBytes() / 1024));
    return result;
}

QString cardResourcePath(const std::string& assetPath)
{
    return QStringLiteral(":/") + QString::fromStdString(assetPath);
}

// QTransform applies the left factor first: the centre moves to the origin, the card turns, and
// the centre moves back. For a point 50 right of the centre at 30 degrees, w = 1 - 50 * 0.5 / 1000
// = 0.975, so it lands about 44.4 right instead of 43.3: that edge is nearer and looks larger.
QTransform cardFlipTransform(qreal angle, QPointF centre)
{
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    // Rotation about the y axis followed by the projection w = 1 + z / distance, where the
    // rotated point's depth is z = -x sin(angle).
    const QTransform turn(c, 0, -s / perspectiveDistance, 0, 1, 0, 0, 0, 1);
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * turn
           * QTransform::fromTranslate(centre.x(), centre.y());
}

CardWidget::CardWidget(QWidget* parent)
    : QWidget(parent)
    , flip_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("cardWidget"));
    // An item of its hand's list.
    setAccessibleRole(*this, QAccessible::ListItem);
    flip_->setStartValue(0.0);
    flip_->setEndValue(1.0);
    flip_->setDuration(int(timing::animation::cardFlip.count()));
    flip_->setEasingCurve(QEasingCurve::Linear);
    connect(flip_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setProgress(value.toReal()); });
    connect(flip_, &QVariantAnimation::finished, this, [this] {
        setProgress(1.0);
        emit flipFinished();
    });
}

CardWidget::~CardWidget() = default;

void CardWidget::setConfiguration(std::optional<PlayingCard> card, bool faceDown, qreal height)
{
    // Both comparisons need the previous values, so they come before the fields are overwritten.
    const bool wasFaceDown = faceDown_;
    const bool sizeChanged = !configured_ || !qFuzzyCompare(height_, height);
    card_ = card;
    faceDown_ = faceDown;
    height_ = std::max<qreal>(0, height);

    if (!configured_) {
        configured_ = true;
        // The first configuration puts the card straight on its side; only a later reveal is
        // animated.
        progress_ = faceDown ? 0.0 : 1.0;
    } else if (wasFaceDown && !faceDown && progress_ < 1.0 && !isFlipping()) {
        // Forwards from where the card stands; from the back that is the whole flip.
        flip_->setStartValue(progress_);
        // The time shrinks with the distance left, which keeps the speed constant: from progress
        // 0.25 the flip takes three quarters of the full duration.
        flip_->setDuration(std::max(1, qRound((1.0 - progress_) * timing::animation::cardFlip.count())));
        flip_->start();
    }

    if (sizeChanged) {
        updateGeometry();
        resize(sizeHint());
    }
    // CardStrip calls setNames() before this method, so the name has to be worked out again for
    // the new card and side.
    updateAccessibleName();
    update();
}

bool CardWidget::isFlipping() const
{
    return flip_->state() != QAbstractAnimation::Stopped;
}

bool CardWidget::showsFace() const
{
    // The same test as in paintEvent(), so the answer matches the side that is drawn, even in
    // mid-flip.
    return progress_ * halfTurn > quarterTurn;
}

void CardWidget::setNames(const QString& hidden, const QString& value)
{
    if (hiddenName_ == hidden && valueName_ == value)
        return;
    hiddenName_ = hidden;
    valueName_ = value;
    updateAccessibleName();
}

void CardWidget::updateAccessibleName()
{
    // This follows faceDown_ and not progress_: a revealed card is announced by its value as soon
    // as the flip starts.
    const bool hidden = faceDown_ || !card_;
    const QString valueName = valueName_.isEmpty() ? QString::number(card_->value) : valueName_;
    setAccessibleNameIfChanged(*this, hidden ? hiddenName_ : valueName);
}

void CardWidget::setProgress(qreal progress)
{
    if (progress_ == progress)
        return;
    progress_ = progress;
    update();
}

QSize CardWidget::sizeHint() const
{
    return {qRound(cardWidthForHeight(height_)), qRound(height_)};
}

QSize CardWidget::minimumSizeHint() const
{
    return sizeHint();
}

// Both sides are rebuilt together when the art, the frame or the screen's pixel ratio changes, so
// a flip need not prepare a picture halfway. Without a card the back stands in for the face. The
// reference is good until the next rebuild.
const QImage& CardWidget::sideImage(bool face) const
{
    const QString facePath = card_ ? cardResourcePath(card_->imagePath()) : QString();
    const QSizeF frame(cardWidth(), height_);
    const qreal dpr = devicePixelRatioF();
    if (sides_.facePath != facePath || sides_.frame != frame || sides_.dpr != dpr || sides_.back.isNull()) {
        sides_.facePath = facePath;
        sides_.frame = frame;
        sides_.dpr = dpr;
        sides_.back = framedCardImage(cardResourcePath(cardBackImagePath), std::nullopt, frame, dpr);
        sides_.face = card_ ? framedCardImage(facePath, card_->value, frame, dpr) : sides_.back;
    }
    return face ? sides_.face : sides_.back;
}

void CardWidget::paintEvent(QPaintEvent*)
{
    if (height_ <= 0)
        return;
    const qreal a = progress_ * halfTurn;
    const bool face = a > quarterTurn;
    // The face is drawn from minus a quarter turn up to 0, so it is never mirrored. At progress 1
    // the subtraction gives exactly 0, which the shortcut for a flat card relies on.
    const qreal angle = face ? a - halfTurn : a;

    const QImage& image = sideImage(face);

    const QSizeF frame(cardWidth(), height_);
    const QRectF target(QPointF((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
    // The border is measured in device pixels; at ratio 2 it takes half as many logical ones.
    const qreal padding = cardFramePadding / image.devicePixelRatio();
    const QRectF padded = target.adjusted(-padding, -padding, padding, padding);

    QPainter painter(this);
    if (angle == 0.0) {
        painter.drawImage(padded.topLeft(), image);
        return;
    }
    // The picture's clear border takes the outline's smoothing, so smooth sampling is all a
    // turned card needs; an antialiased outline would only cost time.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Combined with the painter's existing transform, since replacing that would lose the widget's
    // own placement.
    painter.setTransform(cardFlipTransform(angle, target.center()), true);
    painter.drawImage(padded, image);
}

}  // namespace dovrinel
