#include "widgets/icons.h"

#include <QFontDatabase>
#include <QPainter>

namespace dovrinel {

namespace {

QString loadedFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

}  // namespace

void ensureIconFontLoaded()
{
    loadedFamily();
}

QFont iconFont(int pixelSize)
{
    QFont font(loadedFamily());
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QPixmap iconPixmap(char16_t glyph, int size, const QColor& color, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(iconFont(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, iconText(glyph));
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
