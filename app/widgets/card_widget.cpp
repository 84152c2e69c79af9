/*
 * Paints a playing card and its flip from back to face. setConfiguration takes the card, its side
 * and its height, and may start the animation, whose values arrive in progress_ (0 is the back, 1
 * the face) and ask for a repaint. paintEvent turns the progress into an angle, gets the finished
 * picture of the side in view from sideImage, and draws it directly when it lies flat or through
 * renderTurnedCard when it is turned. Decoded art and framed pictures sit in static caches that
 * the cards share without a lock, so all this must stay on one thread.
 */
#include "widgets/card_widget.h"

#include "widgets/accessible_roles.h"
#include "widgets/text_font.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QtMath>

#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dovrinel {

namespace {

// The flip's angle constants, kept exactly as the game has always drawn them.
constexpr qreal halfTurn = 3.14159;
// Half of halfTurn. The card stands edge on here, which is where the side in view changes, as
// progress passes 0.5.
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
    // The reference points into the hash, which may move its entries when another picture is
    // added, so use it before the next call.
    return *found;
}

// A stand-in for art that is missing: a plain card with its value, or a plain back, so the
// table stays playable.
void paintMissingArt(QPainter& painter, const QRectF& frame, std::optional<int> value)
{
    const qreal inset = frame.width() * 0.06;
    if (value) {
        painter.fillRect(frame, QColor(0xFF, 0xFB, 0xF0));
        painter.setPen(QPen(QColor(0xD4, 0xAF, 0x37), std::max<qreal>(1.0, frame.width() * 0.02)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), 4, 4);
        painter.setFont(textFont(std::max(8, int(frame.height() * 0.3)), true));
        painter.setPen(QColor(0x2C, 0x1A, 0x0E));
        painter.drawText(frame, Qt::AlignCenter, QString::number(*value));
    } else {
        painter.fillRect(frame, QColor(0x8B, 0x00, 0x00));
        painter.setPen(QPen(QColor(0xD4, 0xAF, 0x37), std::max<qreal>(1.0, frame.width() * 0.025)));
        painter.setBrush(Qt::NoBrush);
        const QRectF inner = frame.adjusted(inset, inset, -inset, -inset);
        painter.drawRoundedRect(inner, 4, 4);
        QPolygonF diamond;
        diamond << QPointF(inner.center().x(), inner.top() + inset) << QPointF(inner.right() - inset, inner.center().y())
                << QPointF(inner.center().x(), inner.bottom() - inset) << QPointF(inner.left() + inset, inner.center().y());
        painter.drawPolygon(diamond);
    }
}

}  // namespace

QImage framedCardImage(const QString& path, std::optional<int> fallbackValue, QSizeF frame, qreal dpr)
{
    // Device pixels, at least one each way: a frame of 60 by 90 at a ratio of 1.5 makes 90 by 135.
    const QSize device(std::max(1, qRound(frame.width() * dpr)), std::max(1, qRound(frame.height() * dpr)));
    // The ratio is part of the key although the device size is there too. 100 by 150 at 2 and 200
    // by 300 at 1 fill the same pixels, but their corners and the fit of the art differ.
    const QString key = QStringLiteral("%1|%2|%3x%4@%5")
                            .arg(path)
                            .arg(fallbackValue.value_or(0))
                            .arg(device.width())
                            .arg(device.height())
                            .arg(dpr);

    // Roughly a dozen sizes of all thirteen pictures.
    static QCache<QString, QImage> cache(64 * 1024);
    // Handed out as a QImage of its own, which shares the pixels and stays valid when the cache
    // later drops its entry.
    if (const QImage* cached = cache.object(key))
        return *cached;

    // The picture has a transparent margin around the frame, so the edge of a turned card blends
    // into clear pixels. paintEvent widens its target by the same margin.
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
            // Art is shrunk to fit but never enlarged. 500 by 700 in a frame of 100 by 150 gets
            // the smaller factor, 0.2, and becomes 100 by 140, centred with 5 free above and
            // below.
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
        rounded.addRoundedRect(box, CardWidget::cornerRadius * dpr, CardWidget::cornerRadius * dpr);
        painter.fillPath(rounded, Qt::black);
        // The black shape is only a mask: SourceIn keeps the card's own colours, weighted by the
        // alpha already there, so no black shows.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, content);
    }
    // Set only after painting. A ratio set earlier would make the painter work in logical units,
    // while `box` is in device pixels.
    result.setDevicePixelRatio(dpr);
    // The cost is in KiB, which makes the cache's limit 64 MiB; 200 by 300 pixels cost 234. The
    // cache owns the copy and may delete it at any insertion, so `result` is returned rather than
    // the cached object.
    cache.insert(key, new QImage(result), std::max<qsizetype>(1, result.sizeInBytes() / 1024));
    return result;
}

QString cardResourcePath(const std::string& assetPath)
{
    return QStringLiteral(":/") + QString::fromStdString(assetPath);
}

// A point at x from the centre lands at x cos / w, and its y is divided by w as well. At 30
// degrees a point 100 to the right has w = 0.95 and lands at about 91.2, with heights there
// stretched by about 1.05.
QTransform cardFlipTransform(qreal angle, QPointF centre)
{
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);
    // Rotation about the y axis followed by the projection w = 1 + z / distance, where the
    // rotated point's depth is z = -x sin(angle).
    const QTransform turn(c, 0, -s / perspectiveDistance, 0, 1, 0, 0, 0, 1);
    // QTransform applies the left factor first: the centre goes to the origin, the card turns
    // there, and then it is moved back.
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * turn
           * QTransform::fromTranslate(centre.x(), centre.y());
}

namespace {

// Mixes two premultiplied pixels with weights a + b = 256, two channels at a time.
inline quint32 mixPixels(quint32 x, quint32 a, quint32 y, quint32 b)
{
    // Masking leaves eight free bits above each channel, and 255 * 256 = 65280 still fits in
    // sixteen, so no channel spills into its neighbour. 200 with weight 192 and 100 with weight 64
    // give 44800 >> 8 = 175.
    quint32 t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
    t = (t >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
    // The second pair needs no shift back: its results already stand in the upper byte of each
    // half.
    return (x & 0xff00ff00) | t;
}

}  // namespace

// Draws the turned picture into `out` and returns the rectangle written, in device pixels, or an
// empty one if nothing was drawn. Outside that rectangle `out` keeps its earlier content, so a
// caller must copy only the rectangle. `portable` chooses the plain arithmetic even where SSE2 is
// built in.
QRect renderTurnedCard(const QImage& side, const QRectF& sideRect, qreal angle, QPointF centre, QImage& out,
                       bool portable)
{
    Q_ASSERT(side.format() == QImage::Format_ARGB32_Premultiplied);
    Q_ASSERT(out.format() == QImage::Format_ARGB32_Premultiplied);
    const qreal outRatio = out.devicePixelRatio();
    // Source pixels per logical pixel; the picture is stretched over sideRect on each axis.
    const qreal sideRatioX = side.width() / sideRect.width();
    const qreal sideRatioY = side.height() / sideRect.height();
    const int sideWidth = side.width();
    const int sideHeight = side.height();
    // Each sample blends two neighbouring columns and two neighbouring rows, so a smaller picture
    // has nothing to blend.
    if (sideWidth < 2 || sideHeight < 2 || out.isNull())
        return {};
    const qreal c = std::cos(angle);
    const qreal s = std::sin(angle);

    // Each column of `out` looks at one column of the picture: invert x' = x c / w with
    // w = 1 - x s / distance, then every row of that column follows y = y' w.
    struct Column {
        qint32 u = 0;           // left source column of the pair sampled
        quint32 uWeight = 0;    // weight of the right one, 0..255
        qint32 v0 = 0;          // source row at output row 0, 16.16 fixed point
        qint32 vStep = 0;       // source rows per output row, 16.16
        qint32 firstRow = 0;
        qint32 lastRow = -1;
    };
    std::vector<Column> columns(std::size_t(out.width()));
    int firstColumn = out.width();
    int lastColumn = -1;
    int firstRow = out.height();
    int lastRow = -1;
    constexpr qreal one = 65536.0;
    for (int X = 0; X < out.width(); ++X) {
        const qreal xTurned = (X + 0.5) / outRatio - centre.x();
        // Solving x' = x c / (1 - x s / distance) for x gives x = x' / (c + x' s / distance), and
        // this is that divisor. At 30 degrees, x' = 91.16 has a divisor of 0.9116 and leads back
        // to x = 100.
        const qreal depth = c + xTurned * s / perspectiveDistance;
        if (depth <= 1e-9)
            continue;  // a line of sight that never meets the card
        const qreal x = xTurned / depth;
        // The half pixel turns a position into an index between pixel centres: position 10.5 is
        // exactly source column 10.
        const qreal u = (x + centre.x() - sideRect.left()) * sideRatioX - 0.5;
        // The upper limit keeps the right neighbour, u + 1, inside the picture. Written as a
        // negation, the test turns away NaN as well.
        if (!(u >= 0.0 && u < sideWidth - 1))
            continue;
        // This equals c / depth, so it is positive while the angle stays within a quarter turn
        // either way, as paintEvent keeps it. The row limits below divide by `step` and rely on
        // that.
        const qreal w = 1.0 - x * s / perspectiveDistance;
        // v(Y) = ((Y + 0.5) / outRatio - cy) w sideRatioY + (cy - top) sideRatioY - 0.5
        const qreal step = w * sideRatioY / outRatio;
        const qreal v0 =
            (0.5 / outRatio - centre.y()) * w * sideRatioY + (centre.y() - sideRect.top()) * sideRatioY - 0.5;
        Column& column = columns[std::size_t(X)];
        column.u = qint32(u);
        // The fraction in 256ths: u = 10.75 samples columns 10 and 11 with weights 64 and 192.
        column.uWeight = quint32((u - column.u) * 256.0);
        column.v0 = qint32(std::lround(v0 * one));
        column.vStep = qint32(std::lround(step * one));
        // The first row whose source position is not negative: v0 = -3.5 with a step of 0.5 gives
        // row 7.
        column.firstRow = std::max(0, int(std::ceil(-v0 / step)));
        // The small subtraction keeps the position strictly below the last source row, so a row
        // beneath it exists to blend with. For a height of 100 and the numbers above, 205 becomes
        // 204, at source row 98.5.
        column.lastRow = std::min(out.height() - 1, int(std::floor((sideHeight - 1 - v0) / step - 1e-9)));
        // A column without rows does not widen the rectangle. If it lies between drawn columns,
        // its empty row range makes the loop below clear it.
        if (column.firstRow > column.lastRow)
            continue;
        firstColumn = std::min(firstColumn, X);
        lastColumn = X;
        firstRow = std::min(firstRow, column.firstRow);
        lastRow = std::max(lastRow, column.lastRow);
    }
    if (lastColumn < firstColumn)
        return {};

    // Every pixel of the drawn rectangle is written, so `out` needs no clearing first.
    const auto* pixels = reinterpret_cast<const quint32*>(side.constBits());
    const qsizetype sideStride = side.bytesPerLine() / 4;
#if defined(__SSE2__)
    // The same arithmetic four channels at a time: horizontal mixes first, then the vertical.
    struct alignas(16) Lanes {
        qint16 weights[8];
    };
    std::vector<Lanes> columnWeights(columns.size());
    for (int X = firstColumn; X <= lastColumn; ++X) {
        // The first four lanes weigh the channels of the left pixel, the last four those of the
        // right one.
        const auto right = qint16(columns[std::size_t(X)].uWeight);
        const auto left = qint16(256 - right);
        columnWeights[std::size_t(X)] = Lanes{{left, left, left, left, right, right, right, right}};
    }
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int Y = firstRow; Y <= lastRow; ++Y) {
        auto* target = reinterpret_cast<quint32*>(out.scanLine(Y));
        for (int X = firstColumn; X <= lastColumn; ++X) {
            const Column& column = columns[std::size_t(X)];
            // The rectangle is wider than the slanted card, and the buffer may hold an earlier
            // frame, so pixels off the card must be cleared here.
            if (Y < column.firstRow || Y > column.lastRow) {
                target[X] = 0;
                continue;
            }
            const qint32 v = column.v0 + Y * column.vStep;
            // Rounding the step to fixed point adds up over the rows and can carry the position
            // slightly out of range; the clamp keeps this row and the next inside the picture.
            const int row = std::clamp(int(v >> 16), 0, sideHeight - 2);
            // The top eight bits of the fraction: 2.75 is 180224 in fixed point, which gives row 2
            // and weight 192.
            const quint32 vWeight = quint32(v >> 8) & 0xff;
            const quint32* top = pixels + row * sideStride + column.u;
            const quint32* bottom = top + sideStride;
#if defined(__SSE2__)
            if (!portable) {
                const __m128i weights =
                    _mm_load_si128(reinterpret_cast<const __m128i*>(columnWeights[std::size_t(X)].weights));
                // Loads two neighbouring pixels at once and widens each channel to 16 bits,
                // leaving room for the products.
                __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
                __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
                upper = _mm_mullo_epi16(upper, weights);
                lower = _mm_mullo_epi16(lower, weights);
                // Moves the right pixel's products beside the left's and adds them. The weights
                // sum to 256, so a sum is at most 65280 and fits an unsigned lane, which the
                // logical shift expects.
                upper = _mm_srli_epi16(_mm_add_epi16(upper, _mm_srli_si128(upper, 8)), 8);
                lower = _mm_srli_epi16(_mm_add_epi16(lower, _mm_srli_si128(lower, 8)), 8);
                __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(short(256 - vWeight))),
                                              _mm_mullo_epi16(lower, _mm_set1_epi16(short(vWeight))));
                mixed = _mm_srli_epi16(mixed, 8);
                target[X] = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, mixed)));
                continue;
            }
#endif
            const quint32 upper = mixPixels(top[0], 256 - column.uWeight, top[1], column.uWeight);
            const quint32 lower = mixPixels(bottom[0], 256 - column.uWeight, bottom[1], column.uWeight);
            target[X] = mixPixels(upper, 256 - vWeight, lower, vWeight);
        }
    }
    return QRect(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
}

CardWidget::CardWidget(QWidget* parent)
    : QWidget(parent)
    , flip_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("cardWidget"));
    installAccessibleRoles();
    flip_->setStartValue(0.0);
    flip_->setEndValue(1.0);
    flip_->setDuration(flipDurationMs);
    flip_->setEasingCurve(QEasingCurve::Linear);
    connect(flip_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setProgress(value.toReal()); });
    connect(flip_, &QVariantAnimation::finished, this, [this] {
        // Exactly 1.0 makes the angle in paintEvent exactly 0, so a card at rest is drawn flat. It
        // is set before flipFinished, so listeners find the face showing.
        setProgress(1.0);
        emit flipFinished();
    });
}

CardWidget::~CardWidget() = default;

// The first call puts the card on its side at once, without a flip. A later call starts one only
// when it turns a face-down card up, and a flip already running is left to finish.
void CardWidget::setConfiguration(std::optional<PlayingCard> card, bool faceDown, qreal height)
{
    const bool wasFaceDown = faceDown_;
    // Compared before height_ is overwritten below; the layout is told only of a real change in
    // size.
    const bool sizeChanged = !configured_ || !qFuzzyCompare(height_, height);
    card_ = card;
    faceDown_ = faceDown;
    height_ = std::max<qreal>(0, height);

    if (!configured_) {
        configured_ = true;
        progress_ = faceDown ? 0.0 : 1.0;
    } else if (wasFaceDown && !faceDown && progress_ < 1.0 && !isFlipping()) {
        // Forwards from where the card stands; from the back that is the full 400 ms.
        flip_->setStartValue(progress_);
        // The time shrinks with the way left, so the speed stays the same: from 0.25 the flip
        // takes 300 ms.
        flip_->setDuration(std::max(1, qRound((1.0 - progress_) * flipDurationMs)));
        flip_->start();
    }

    if (sizeChanged) {
        updateGeometry();
        resize(sizeHint());
    }
    updateAccessibleName();
    update();
}

bool CardWidget::isFlipping() const
{
    return flip_->state() != QAbstractAnimation::Stopped;
}

bool CardWidget::showsFace() const
{
    // The same test as in paintEvent, so this tells which side is drawn now, not which one was
    // asked for.
    return progress_ * halfTurn > quarterTurn;
}

void CardWidget::setHiddenName(const QString& name)
{
    if (hiddenName_ == name)
        return;
    hiddenName_ = name;
    updateAccessibleName();
}

void CardWidget::updateAccessibleName()
{
    // Follows the side asked for, not the animation: a card being turned up has its value as its
    // name from the start of the flip.
    const bool hidden = faceDown_ || !card_;
    setAccessibleName(hidden ? hiddenName_ : QString::number(card_->value));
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

const QImage& CardWidget::sideImage(bool face) const
{
    const QString facePath = card_ ? cardResourcePath(card_->imagePath()) : QString();
    const QSizeF frame(cardWidth(), height_);
    const qreal dpr = devicePixelRatioF();
    // Both sides are made together, so a flip needs no new picture halfway. A new card, size or
    // screen density rebuilds them, and that also changes what an earlier returned reference
    // shows.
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
    // The face turns from minus a quarter turn to 0 rather than on to a half turn, which would
    // show it mirrored. Progress 0.75 gives about 2.356, and so an angle of about -0.785.
    const qreal angle = face ? a - halfTurn : a;

    const QImage& image = sideImage(face);

    const QSizeF frame(cardWidth(), height_);
    const QRectF target(QPointF((width() - frame.width()) / 2, (height() - frame.height()) / 2), frame);
    // The margin is counted in device pixels, and this painter works in logical ones.
    const qreal padding = cardFramePadding / image.devicePixelRatio();
    const QRectF padded = target.adjusted(-padding, -padding, padding, padding);

    QPainter painter(this);
    if (angle == 0.0) {
        painter.drawImage(padded.topLeft(), image);
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    const QSize device(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    // The buffer is kept between frames of a flip and is not cleared, as only the rectangle just
    // written is drawn from it.
    if (turnBuffer_.size() != device || turnBuffer_.devicePixelRatio() != ratio) {
        turnBuffer_ = QImage(device, QImage::Format_ARGB32_Premultiplied);
        turnBuffer_.setDevicePixelRatio(ratio);
    }
    const QRect drawn = renderTurnedCard(image, padded, angle, target.center(), turnBuffer_);
    if (drawn.isEmpty())
        return;
    // The source rectangle is in device pixels and the target in logical ones: at a ratio of 2, a
    // corner at 20, 10 in the buffer is drawn at 10, 5.
    painter.drawImage(QRectF(QPointF(drawn.topLeft()) / ratio, QSizeF(drawn.size()) / ratio), turnBuffer_, QRectF(drawn));
}

}  // namespace dovrinel
