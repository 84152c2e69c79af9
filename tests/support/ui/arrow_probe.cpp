/*
 * Tells the direction of a drawn arrow by measuring the ink in each pixel column and comparing the
 * left half of the inked span with the right.
 */
#include "arrow_probe.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace dovrinel::testing {

Pointing arrowPointing(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Ink is whatever differs clearly from the background in the corner.
    const QRgb background = image.pixel(0, 0);
    auto isInk = [background](QRgb pixel) {
        // The differences of all four channels are added up, so 40 in each makes exactly 160 and
        // is still background.
        return qAbs(qAlpha(pixel) - qAlpha(background)) + qAbs(qRed(pixel) - qRed(background))
                   + qAbs(qGreen(pixel) - qGreen(background)) + qAbs(qBlue(pixel) - qBlue(background))
               > 160;
    };
    std::vector<int> extent(static_cast<std::size_t>(image.width()), 0);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (isInk(image.pixel(x, y))) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
        }
        if (top >= 0) {
            // The height runs from the topmost to the lowest ink, gaps included: ink at rows 4 and
            // 20 alone counts as 17.
            extent[static_cast<std::size_t>(x)] = bottom - top + 1;
            if (first < 0)
                first = x;
            last = x;
        }
    }
    if (first < 0)
        return Pointing::unknown;
    // The halves are those of the inked span, not of the widget, so an arrow off centre is read
    // correctly. Ink in columns 10 to 19 gives middle 14 and five columns a side.
    const int middle = (first + last) / 2;
    long left = 0;
    long right = 0;
    for (int x = first; x <= last; ++x)
        (x <= middle ? left : right) += extent[static_cast<std::size_t>(x)];
    if (left == right)
        return Pointing::unknown;
    return left > right ? Pointing::left : Pointing::right;
}

const char* pointingName(Pointing pointing)
{
    switch (pointing) {
    case Pointing::left:
        return "left";
    case Pointing::right:
        return "right";
    case Pointing::unknown:
        break;
    }
    return "unknown";
}

}  // namespace dovrinel::testing
