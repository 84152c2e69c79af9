/*
 * Builds a shadow as an image and draws it beneath the caller's shape. The shape is filled in
 * black on a padded mask, its alpha is box-blurred, and the colour is laid on last. Finished
 * images are cached apart from position and offset, which only matter when drawing.
 */
#include "widgets/soft_shadow.h"

#include <QCache>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dovrinel {

namespace {

// One box-blur pass over the alpha of a premultiplied image, along rows or columns.
void boxBlurPass(QImage& image, int radius, bool horizontal)
{
    if (radius <= 0)
        return;
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Each line is copied first, because the results overwrite the pixels that the running sum
    // still has to subtract.
    std::vector<int> source(std::size_t(length), 0);
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            source[std::size_t(i)] = qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
        }
        // The sum starts as the window just before the first pixel, so each step adds one sample
        // and drops one. Samples beyond the ends count as clear: with radius 1, alphas 0, 255, 0
        // become 85, 85, 85.
        int sum = 0;
        for (int i = -radius - 1; i < radius; ++i)
            sum += (i >= 0 && i < length) ? source[std::size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            const int entering = i + radius;
            const int leaving = i - radius - 1;
            sum += entering < length ? source[std::size_t(entering)] : 0;
            sum -= leaving >= 0 ? source[std::size_t(leaving)] : 0;
            const int alpha = sum / window;
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgba(0, 0, 0, alpha);
        }
    }
}

// The blurred, tinted shadow of a shape at the origin; shadows repeat (five chips, every repaint
// of the same button), so the few that are in use are kept.
QImage shadowImage(const QPainterPath& shape, const QColor& color, qreal blurRadius, qreal dpr, int& pad)
{
    // A box shadow's blur radius as a Gaussian sigma, then three box passes that approximate it.
    const qreal sigma = blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
    // Three boxes of width w have a joint variance of (w * w - 1) / 4, solved here for the radius.
    // A blur of 10 at density 1 gives sigma 6.27 and radius 6.
    const int boxRadius = std::max(0, int(std::lround(std::sqrt(sigma * dpr * sigma * dpr * 4.0 + 1.0) / 2.0 - 0.5)));
    // Each pass spreads the alpha by one box radius, so radius 6 needs 18 pixels, plus one spare.
    // It is set before the cache lookup because the caller needs it on a hit too.
    pad = 3 * boxRadius + 1;

    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        // Moving the shape to the origin lets equal shapes at different places share an entry.
        stream << color.rgba() << blurRadius << dpr << shape.translated(-shape.boundingRect().topLeft());
    }
    static QCache<QByteArray, QImage> cache(64);
    if (const QImage* cached = cache.object(key))
        return *cached;

    const QRectF bounds = shape.boundingRect();
    const QSize size(int(std::ceil(bounds.width() * dpr)) + 2 * pad, int(std::ceil(bounds.height() * dpr)) + 2 * pad);
    if (size.isEmpty())
        return {};
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.translate(pad, pad);
        maskPainter.scale(dpr, dpr);
        maskPainter.translate(-bounds.topLeft());
        maskPainter.fillPath(shape, Qt::black);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(mask, boxRadius, true);
        boxBlurPass(mask, boxRadius, false);
    }
    {
        QPainter tint(&mask);
        // SourceIn scales the colour by the alpha already there, so this follows the blur, which
        // leaves only black pixels.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), color);
    }
    mask.setDevicePixelRatio(dpr);
    // The cache owns this copy and may evict it later; the returned image shares its pixels but
    // stays valid.
    cache.insert(key, new QImage(mask));
    return mask;
}

}  // namespace

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, QPointF offset,
                     qreal blurRadius)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    int pad = 0;
    const QImage shadow = shadowImage(shape, color, blurRadius, dpr, pad);
    if (shadow.isNull())
        return;
    // The padding is in device pixels, the painter in logical ones: 19 at density 2 moves the
    // image by 9.5.
    painter.drawImage(shape.boundingRect().topLeft() + offset - QPointF(pad / dpr, pad / dpr), shadow);
}

}  // namespace dovrinel
