/*
 * Builds a font from the application's default, sized in pixels, and sets letter spacing only when
 * it is not zero.
 */
#include "widgets/text_font.h"

namespace dovrinel {

QFont textFont(int pixelSize, bool bold, bool italic, qreal letterSpacing)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

}  // namespace dovrinel
