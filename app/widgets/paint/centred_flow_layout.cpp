/*
 * Breaks the items into lines that fit the width and centres each line, for measuring and for
 * placing alike. heightForWidth() and setGeometry() both run arrange(), so the height reported for
 * a width is the one the placement then uses. Items that report themselves empty take no room and
 * no gap, yet stay in the list. The layout owns its items until takeAt() hands one out.
 */
#include "widgets/paint/centred_flow_layout.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace dovrinel {

CentredFlowLayout::CentredFlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
    , gap_(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

CentredFlowLayout::~CentredFlowLayout()
{
    // takeAt() gives up the item, so it must be deleted here; its null on an empty list ends the
    // loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void CentredFlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    invalidate();
}

QLayoutItem* CentredFlowLayout::itemAt(int index) const
{
    // Qt walks a layout by counting up until this returns null, so an index past the end needs an
    // answer.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* CentredFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

int CentredFlowLayout::count() const
{
    return int(items_.size());
}

// The size with everything on one line: three items 40 wide with a gap of 6 ask for 132, plus the
// margins.
QSize CentredFlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        width += size.width() + (shown > 0 ? gap_ : 0);
        height = std::max(height, size.height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize CentredFlowLayout::minimumSize() const
{
    // The width stops at the widest single item, since lines can wrap down to one item each. The
    // height covers just one line; what wrapping adds is told by heightForWidth().
    QSize size;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

Qt::Orientations CentredFlowLayout::expandingDirections() const
{
    return {};
}

bool CentredFlowLayout::hasHeightForWidth() const
{
    return true;
}

int CentredFlowLayout::heightForWidth(int width) const
{
    // The zero height does no harm: arrange() takes only the width and the top edge from the
    // rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

void CentredFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int CentredFlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int available = std::max(0, area.width());

    struct Line {
        std::vector<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    std::vector<Line> lines;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // An item wider than the whole line still gets a line to itself. With 100 available, a gap
        // of 6 and items 40 wide, two make 86; a third would make 132, so it starts the next line.
        if (lines.empty() || (!lines.back().items.empty() && lines.back().width + gap_ + size.width() > available))
            lines.emplace_back();
        Line& line = lines.back();
        line.width += (line.items.empty() ? 0 : gap_) + size.width();
        line.height = std::max(line.height, size.height());
        line.items.push_back(item);
    }

    const bool rightToLeft = parentWidget() && parentWidget()->isRightToLeft();
    int y = area.top();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        if (place) {
            // A line wider than the area gets a negative offset and overhangs both sides about
            // equally.
            int x = area.left() + (available - line.width) / 2;
            for (QLayoutItem* item : line.items) {
                const QSize size = item->sizeHint();
                int left = x;
                // Mirrors the position within the area; the 1 is there because QRect::right() is
                // left + width - 1. In an area from 0 to 99, an item 30 wide at x = 10 moves to
                // 60, which leaves 10 free on its right.
                if (rightToLeft)
                    left = area.left() + area.right() + 1 - (x + size.width());
                item->setGeometry(QRect(QPoint(left, y + (line.height - size.height()) / 2), size));
                x += size.width() + gap_;
            }
        }
        y += line.height + (index + 1 < lines.size() ? gap_ : 0);
    }
    // The area excludes the margins, but the caller expects a height that includes them.
    const QMargins margins = contentsMargins();
    return y - area.top() + margins.top() + margins.bottom();
}

}  // namespace dovrinel
