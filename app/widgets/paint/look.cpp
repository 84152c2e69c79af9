/*
 * Turns packed colours into style sheet text and into lighter and darker shades for the pointer
 * and the press.
 */
#include "widgets/paint/look.h"

namespace dovrinel::look {

QString css(QRgb color)
{
    // The alpha stays on the scale to 255: blackAt(77) becomes "rgba(0, 0, 0, 77)".
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

QColor hoverShade(QRgb fill)
{
    return QColor::fromRgba(fill).lighter(hoverLighter);
}

QColor pressShade(QRgb fill)
{
    return QColor::fromRgba(fill).darker(pressDarker);
}

}  // namespace dovrinel::look
