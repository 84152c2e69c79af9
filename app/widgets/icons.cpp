/*
 * Draws icon glyphs as filled vector paths, so one cached outline serves every size and colour.
 * paintIcon() fetches the outline, which is read from the font on first use, and scales it into
 * place; the pixmap and icon builders go through it too. If the font or a glyph cannot be loaded,
 * nothing is painted.
 */
#include "widgets/icons.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace dovrinel {

namespace {

// Outlines are read once at this size and scaled to whatever is drawn.
constexpr qreal outlineSize = 96;

struct IconOutlines {
    QRawFont font;
    QHash<char16_t, QPainterPath> paths;
};

IconOutlines& outlines()
{
    static IconOutlines instance = [] {
        IconOutlines loaded;
        QFile file(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        if (file.open(QIODevice::ReadOnly))
            loaded.font = QRawFont(file.readAll(), outlineSize);
        return loaded;
    }();
    return instance;
}

// The glyph's outline in a square of side 1 centred on the origin: the icon font draws each
// glyph on a square em, from the baseline up.
const QPainterPath& unitOutline(char16_t glyph)
{
    IconOutlines& icons = outlines();
    auto found = icons.paths.constFind(glyph);
    if (found != icons.paths.cend())
        return *found;

    // A path left empty by a missing glyph is cached as well, so the lookup is not repeated. Index
    // 0 is the font's missing-glyph shape and is treated as no glyph.
    QPainterPath path;
    if (icons.font.isValid()) {
        const QList<quint32> indexes = icons.font.glyphIndexesForString(QString(QChar(glyph)));
        if (!indexes.isEmpty() && indexes.first() != 0) {
            // Points are translated first and scaled second, the reverse of the call order. The
            // baseline origin (0, 0) moves to (-48, 48) and ends at (-0.5, 0.5); the em's top
            // right (96, -96) ends at (0.5, -0.5).
            QTransform toUnit;
            toUnit.scale(1 / outlineSize, 1 / outlineSize);
            toUnit.translate(-outlineSize / 2, outlineSize / 2);
            path = toUnit.map(icons.font.pathForGlyph(indexes.first()));
        }
    }
    // The reference points into the hash, so use it before another lookup can insert and move the
    // entries.
    return *icons.paths.insert(glyph, path);
}

}  // namespace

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
    // Size 24 at ratio 2 allocates 48 by 48 pixels; setting the ratio before the painter opens
    // lets the drawing stay in 24 logical units.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintIcon(painter, QRectF(0, 0, size, size), glyph, size, color);
    return pixmap;
}

QIcon iconOf(char16_t glyph, int size, const QColor& color)
{
    QIcon icon;
    icon.addPixmap(iconPixmap(glyph, size, color), QIcon::Normal);
    icon.addPixmap(iconPixmap(glyph, size, QColor(255, 255, 255, 97)), QIcon::Disabled);
    return icon;
}

}  // namespace dovrinel
