#include "widgets/paint/soft_shadow.h"

#include <QCache>
#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dovrinel {

namespace {

// Where pixel (x, y) of an image `width` pixels wide is kept in a flat buffer.
std::size_t at(int x, int y, int width)
{
    return std::size_t(y) * std::size_t(width) + std::size_t(x);
}

// Blurs a single-channel image in place with a separable Gaussian; outside the image is clear.
void gaussianBlur(std::vector<float>& values, int width, int height, double sigma)
{
    const int radius = int(std::ceil(3 * sigma));
    if (radius <= 0)
        return;
    std::vector<float> kernel(static_cast<std::size_t>(2 * radius + 1));
    float total = 0;
    for (int i = -radius; i <= radius; ++i) {
        const float w = float(std::exp(-(i * i) / (2 * sigma * sigma)));
        kernel[static_cast<std::size_t>(i + radius)] = w;
        total += w;
    }
    for (float& w : kernel)
        w /= total;

    std::vector<float> scratch(values.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int k = std::max(-radius, -x); k <= std::min(radius, width - 1 - x); ++k)
                sum += values[at(x + k, y, width)] * kernel[static_cast<std::size_t>(k + radius)];
            scratch[at(x, y, width)] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int k = std::max(-radius, -y); k <= std::min(radius, height - 1 - y); ++k)
                sum += scratch[at(x, y + k, width)] * kernel[static_cast<std::size_t>(k + radius)];
            values[at(x, y, width)] = sum;
        }
    }
}

// The tinted shadow of a shape at the origin, `pad` device pixels larger on every side than the
// shape. Shadows repeat (five chips, every repaint of the same button, every step of a glow's
// fade), so the few that are in use are kept.
QImage shadowImage(const QPainterPath& shape, const look::Shadow& shadow, qreal dpr, int& pad)
{
    // The blur radius as a Gaussian's standard deviation, in device pixels.
    const double sigma = shadow.blur > 0 ? (shadow.blur * 0.57735 + 0.5) * dpr : 0.0;
    pad = int(std::ceil(3 * sigma)) + int(std::ceil(shadow.spread * dpr)) + 1;

    QByteArray key;
    {
        QDataStream stream(&key, QIODevice::WriteOnly);
        stream << shadow.color << shadow.blur << shadow.spread << dpr
               << shape.translated(-shape.boundingRect().topLeft());
    }
    static QCache<QByteArray, QImage> cache(64);
    if (const QImage* cached = cache.object(key))
        return *cached;

    const QRectF bounds = shape.boundingRect();
    const QSize size(int(std::ceil(bounds.width() * dpr)) + 2 * pad, int(std::ceil(bounds.height() * dpr)) + 2 * pad);
    if (size.isEmpty())
        return {};
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.translate(pad, pad);
        maskPainter.scale(dpr, dpr);
        maskPainter.translate(-bounds.topLeft());
        // The spread grows the shape evenly, corners rounded: a stroke of twice its width.
        if (shadow.spread > 0)
            maskPainter.setPen(QPen(Qt::black, 2 * shadow.spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            maskPainter.setPen(Qt::NoPen);
        maskPainter.setBrush(Qt::black);
        maskPainter.drawPath(shape);
    }

    const int width = size.width();
    const int height = size.height();
    std::vector<float> coverage(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < width; ++x)
            coverage[at(x, y, width)] = line[x] / 255.0f;
    }
    gaussianBlur(coverage, width, height, sigma);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QRgb color = shadow.color;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = qBound(0, qRound(coverage[at(x, y, width)] * qAlpha(color)), 255);
            line[x] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha));
        }
    }
    image.setDevicePixelRatio(dpr);
    cache.insert(key, new QImage(image));
    return image;
}

}  // namespace

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const look::Shadow& shadow)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    int pad = 0;
    const QImage image = shadowImage(shape, shadow, dpr, pad);
    if (image.isNull())
        return;
    painter.drawImage(shape.boundingRect().topLeft() + shadow.offset - QPointF(pad / dpr, pad / dpr), image);
}

bool changesShadow(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::EnabledChange:
        return true;
    default:
        return false;
    }
}

}  // namespace dovrinel
