#include "widgets/paint/icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <atomic>

namespace dovrinel {

namespace {

// Outlines are read once at this size and scaled to whatever is drawn.
constexpr qreal outlineSize = 96;

// Each glyph's outline in a square of side 1 centred on the origin: the icon font draws each
// glyph on a square em, from the baseline up. Filled in once and only read afterwards, so
// any thread may read it.
using OutlineTable = QHash<char16_t, QPainterPath>;

OutlineTable readOutlines()
{
    OutlineTable table;
    QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QRawFont font(file.readAll(), outlineSize);
    if (!font.isValid())
        return table;
    QTransform toUnit;
    toUnit.scale(1 / outlineSize, 1 / outlineSize);
    toUnit.translate(-outlineSize / 2, outlineSize / 2);
    for (const char16_t glyph : icons::all) {
        const QList<quint32> indexes = font.glyphIndexesForString(QString(QChar(glyph)));
        if (!indexes.isEmpty() && indexes.first() != 0)
            table.insert(glyph, toUnit.map(font.pathForGlyph(indexes.first())));
    }
    return table;
}

std::atomic<bool> outlinesRead{false};

const OutlineTable& outlines()
{
    static const OutlineTable table = [] {
        OutlineTable read = readOutlines();
        outlinesRead.store(true, std::memory_order_release);
        return read;
    }();
    return table;
}

const QPainterPath& unitOutline(char16_t glyph)
{
    static const QPainterPath none;
    const OutlineTable& table = outlines();
    const auto found = table.constFind(glyph);
    return found != table.cend() ? *found : none;
}

}  // namespace

void prepareIconOutlines()
{
    outlines();
}

bool iconOutlinesReady()
{
    return outlinesRead.load(std::memory_order_acquire);
}

void paintIcon(QPainter& painter, const QRectF& box, char16_t glyph, qreal size, const QColor& color)
{
    const QPainterPath& outline = unitOutline(glyph);
    if (outline.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.scale(size, size);
    painter.fillPath(outline, color);
    painter.restore();
}

QPixmap iconPixmap(char16_t glyph, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, size, size), glyph, size, color);
    return pixmap;
}

}  // namespace dovrinel
