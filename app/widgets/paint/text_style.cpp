/*
 * Turns a sheet style into a font and text colours, with fontOf() serving both widgets and
 * painters.
 */
#include "widgets/paint/text_style.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace dovrinel {

QFont fontOf(const look::TextStyle& style)
{
    QFont font;
    if (style.monospace)
        font.setFamily(QStringLiteral("monospace"));
    font.setPixelSize(style.pixelSize);
    font.setWeight(style.weight);
    font.setItalic(style.italic);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

void styleText(QWidget& widget, const look::TextStyle& style)
{
    widget.setFont(fontOf(style));
    QPalette palette = widget.palette();
    const QColor color = QColor::fromRgba(style.color);
    // A style without a disabled colour keeps its normal one, so the palette's default greying
    // does not show through.
    const QColor disabled = QColor::fromRgba(style.disabledColor.value_or(style.color));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // This overload sets the role in every colour group, Disabled included, so the disabled
        // colour has to be written after it.
        palette.setColor(role, color);
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    widget.setPalette(palette);
}

void useTextStyle(QPainter& painter, const look::TextStyle& style)
{
    painter.setFont(fontOf(style));
    painter.setPen(QColor::fromRgba(style.color));
}

}  // namespace dovrinel
