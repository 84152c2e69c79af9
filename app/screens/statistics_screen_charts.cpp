/*
 * Paints the bank and luck charts of the statistics screen. ChartPanel::paintEvent fixes the
 * order: panel background, title and legend, a dark wash, then either the words for an empty chart
 * or the subclass's paintPlot. Each paintPlot picks a round axis end, has linesArea reserve room
 * for the marks, and maps values to pixels with one toY function that grid, marks and series
 * share. The setters only store data and ask for a repaint; all geometry is worked out anew at
 * each paint. Absolute alignment keeps the axes in place when the layout runs right to left.
 */
#include "screens/statistics_screen_charts.h"

#include "providers/palette_provider.h"
#include "screens/statistics_screen_texts.h"
#include "widgets/look.h"
#include "widgets/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dovrinel::statistics_detail {

namespace {

constexpr qreal markGap = 6;
constexpr qreal legendSample = 16;
constexpr qreal legendGap = 6;
// Counted once after every legend entry, the last included. paintHead takes that last one off
// again, so the legend ends flush with the edge and the surplus separates it from the title.
constexpr qreal legendSpacing = 14;
// The palette's darkest shade behind the plot, as a share of 255.
constexpr int plotWashAlpha = 110;

// The smallest of 1, 2, 2.5 or 5 times a power of ten that is at least `value`: an axis that
// ends on a round number.
double roundedUp(double value)
{
    // The logarithm below needs a value above zero.
    if (value <= 0)
        return 1;
    // For 1600 the power is 1000; 1 × 1000 is too small, so the axis ends at 2 × 1000 = 2000. For
    // 7 the power is 1 and the step of 10 is the first that reaches it.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The tolerance keeps a value that already is a round number, but came out a hair above it
        // in floating point, from jumping to the next step.
        if (step * power >= value * (1 - 1e-9))
            return step * power;
    }
    return 10 * power;
}

// A horizontal line through the middle of a device pixel row at any pixel ratio up to 2.
qreal crispY(qreal y)
{
    // A pen one unit wide is centred on its coordinate, so a line at 40.5 fills the row from 40 to
    // 41, where one at 40.3 would be smeared over two rows by antialiasing.
    return std::floor(y) + 0.5;
}

// linesArea reserves room by this height and the marks are painted with it, so the two stay in
// step.
qreal markHeight()
{
    return QFontMetricsF(fontOf(look::text::chartMark)).height();
}

// The points of a series spread over the width of `lines`, `steps` rounds wide.
template <typename Value, typename ToY>
QPolygonF pointsOf(const std::vector<Value>& values, const QRectF& lines, std::size_t steps, ToY toY)
{
    QPolygonF points;
    // Steps count the gaps between points: 36 values over 35 steps end exactly on the right edge.
    // A shorter series passed the same steps stops earlier, at its own last round. At least 1 is
    // used, so a single value does not divide by zero.
    const qreal stepWidth = lines.width() / static_cast<qreal>(std::max<std::size_t>(steps, 1));
    for (std::size_t i = 0; i < values.size(); ++i)
        points.append({lines.left() + stepWidth * static_cast<qreal>(i), toY(static_cast<double>(values[i]))});
    return points;
}

void paintSeries(QPainter& painter, const QPolygonF& points, QRgb color, qreal width, Qt::PenStyle style)
{
    if (points.isEmpty())
        return;
    // One point makes no line, so it is drawn as a dot; the radius is width + 1, or 3 for a width
    // of 2.
    if (points.size() == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(color));
        painter.drawEllipse(points.front(), width + 1, width + 1);
        return;
    }
    QPen pen(QColor::fromRgba(color), width, style, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
}

// The round numbers under the plot: the first at its start, the last at its end.
void paintRoundMarks(QPainter& painter, const QRectF& lines, std::size_t rounds)
{
    useTextStyle(painter, look::text::chartMark);
    // Starts 2 below the lines, in the strip of markHeight() + 2 that linesArea keeps free.
    const QRectF row(lines.left(), lines.bottom() + 2, lines.width(), markHeight());
    // Without AlignAbsolute, Qt would swap left and right in a right-to-left layout and put 0 at
    // the end of the time axis.
    painter.drawText(row, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop, QStringLiteral("0"));
    painter.drawText(row, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, countText(static_cast<std::int64_t>(rounds)));
}

}  // namespace

// The notifier is kept by reference, so it must outlive the panel. A palette change only needs a
// repaint, since paintEvent reads the colours afresh.
ChartPanel::ChartPanel(PaletteNotifier& palette, QWidget* parent)
    : StatPanel(parent)
    , palette_(palette)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&palette_, &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
}

void ChartPanel::setTitles(const QString& title, const QString& emptyText)
{
    title_ = title;
    emptyText_ = emptyText;
    update();
}

QRectF ChartPanel::linesArea(const QRectF& area, const QStringList& marks)
{
    const QFontMetricsF metrics(fontOf(look::text::chartMark));
    qreal widest = 0;
    for (const QString& mark : marks)
        widest = std::max(widest, metrics.horizontalAdvance(mark));
    // Room for the round numbers below, and for half a mark above the top line.
    const qreal half = markHeight() / 2;
    return area.adjusted(widest + markGap, half, -4, -(markHeight() + 2));
}

void ChartPanel::paintAxisMark(QPainter& painter, const QRectF& area, const QRectF& lines, qreal y, const QString& mark)
{
    useTextStyle(painter, look::text::chartMark);
    const qreal height = markHeight();
    // The box is centred on the unrounded y, while paintGridLine snaps its line to a pixel row, so
    // the two may differ by up to half a unit.
    const QRectF box(area.left(), y - height / 2, lines.left() - markGap - area.left(), height);
    painter.drawText(box, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, leftToRight(mark));
}

void ChartPanel::paintGridLine(QPainter& painter, const QRectF& lines, qreal y, QRgb color, Qt::PenStyle style)
{
    painter.setPen(QPen(QColor::fromRgba(color), 1, style));
    const qreal crisp = crispY(y);
    painter.drawLine(QPointF(lines.left(), crisp), QPointF(lines.right(), crisp));
}

void ChartPanel::paintEvent(QPaintEvent* event)
{
    StatPanel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top margin is 4 smaller than the others. At the hinted height this leaves 150 + 28 + 4 =
    // 182 for the content, of which the plot gets 154 after the head.
    const QRectF content = QRectF(rect()).adjusted(padding, padding - 4, -padding, -padding);
    paintHead(painter, QRectF(content.topLeft(), QSizeF(content.width(), headHeight)));

    const QRectF plot = content.adjusted(0, headHeight, 0, 0);
    QColor wash = QColor::fromRgba(palette_.palette().darkColor);
    wash.setAlpha(plotWashAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(plot, look::radius::smallButton, look::radius::smallButton);

    const QRectF inner = plot.adjusted(8, 6, -8, -6);
    // paintPlot relies on this check: BankChart subtracts 1 from the longer game's size, which
    // would wrap around if both games were empty.
    if (isEmpty()) {
        useTextStyle(painter, look::text::faintNote);
        painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        return;
    }
    paintPlot(painter, inner);
}

void ChartPanel::paintHead(QPainter& painter, const QRectF& head) const
{
    const bool rightToLeft = isRightToLeft();
    const std::vector<LegendEntry> entries = legend();
    const QFontMetricsF legendMetrics(fontOf(look::text::chartLegend));
    qreal legendWidth = 0;
    for (const LegendEntry& entry : entries)
        legendWidth += legendSample + legendGap + legendMetrics.horizontalAdvance(entry.text) + legendSpacing;

    // The title where reading starts, elided if the legend leaves it too little room.
    useTextStyle(painter, look::text::cardTitle);
    // Never negative, even when the legend is wider than the head; the title is then elided to
    // nothing.
    const qreal titleWidth = std::max<qreal>(0, head.width() - legendWidth);
    // Measured with the painter's own font, so the title style has to be set before this.
    const QString title = painter.fontMetrics().elidedText(title_, Qt::ElideRight, qFloor(titleWidth));
    const QRectF titleBox(rightToLeft ? head.right() - titleWidth : head.left(), head.top(), titleWidth, head.height());
    painter.drawText(titleBox, Qt::AlignVCenter | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute,
                     title);

    // The legend at the other end, its entries in reading order.
    qreal x = rightToLeft ? head.left() + legendWidth - legendSpacing : head.right() - legendWidth + legendSpacing;
    const qreal middle = crispY(head.center().y());
    for (const LegendEntry& entry : entries) {
        const qreal textWidth = legendMetrics.horizontalAdvance(entry.text);
        const qreal sampleStart = rightToLeft ? x - legendSample : x;
        painter.setPen(QPen(QColor::fromRgba(entry.color), 2, entry.line, Qt::FlatCap));
        painter.drawLine(QPointF(sampleStart, middle), QPointF(sampleStart + legendSample, middle));
        useTextStyle(painter, look::text::chartLegend);
        const qreal textStart = rightToLeft ? sampleStart - legendGap - textWidth : sampleStart + legendSample + legendGap;
        painter.drawText(QRectF(textStart, head.top(), textWidth + 1, head.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute, entry.text);
        const qreal advance = legendSample + legendGap + textWidth + legendSpacing;
        // In a right-to-left layout x is the right edge of the next entry and moves left;
        // otherwise it is the left edge and moves right.
        x += rightToLeft ? -advance : advance;
    }
}

void BankChart::setGames(std::vector<std::int64_t> thisGame, std::vector<std::int64_t> lastGame,
                         const QString& thisName, const QString& lastName)
{
    thisGame_ = std::move(thisGame);
    lastGame_ = std::move(lastGame);
    thisName_ = thisName;
    lastName_ = lastName;
    update();
}

bool BankChart::isEmpty() const
{
    return thisGame_.empty() && lastGame_.empty();
}

std::vector<ChartPanel::LegendEntry> BankChart::legend() const
{
    std::vector<LegendEntry> entries;
    if (!thisGame_.empty())
        entries.push_back({thisName_, look::chartThisGame, Qt::SolidLine});
    if (!lastGame_.empty())
        entries.push_back({lastName_, look::chartLastGame, Qt::DashLine});
    return entries;
}

void BankChart::paintPlot(QPainter& painter, const QRectF& area) const
{
    std::int64_t highest = 0;
    for (const auto* game : {&thisGame_, &lastGame_}) {
        // max_element returns the end iterator for an empty range, which must not be dereferenced.
        if (!game->empty())
            highest = std::max(highest, *std::max_element(game->begin(), game->end()));
    }
    // At least 10, so the axis keeps a height when every bank is 0. A highest bank of 1600 gives
    // the marks $2000, $1000 and $0.
    const double top = roundedUp(std::max<double>(static_cast<double>(highest), 10));
    // Written from the double: the axis above the largest bank may pass what an int64_t holds.
    const auto mark = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 0); };
    const QStringList marks{mark(top), mark(top / 2), mark(0)};
    const QRectF lines = linesArea(area, marks);
    const auto toY = [&](double value) { return lines.bottom() - lines.height() * value / top; };

    for (int i = 0; i < 3; ++i) {
        // Gives top, half and zero for i = 0, 1 and 2, the order in which marks lists them.
        const double value = top * (2 - i) / 2;
        paintGridLine(painter, lines, toY(value), look::chartGrid, Qt::SolidLine);
        paintAxisMark(painter, area, lines, toY(value), marks[i]);
    }
    // The first value is the bank at the start, so rounds are one fewer than values. With 36 and
    // 21 values there are 35 steps, and the shorter line ends at 20/35 of the width.
    const std::size_t steps = std::max(thisGame_.size(), lastGame_.size()) - 1;
    // The last game goes first, so that this game's line lies on top where they cross.
    paintSeries(painter, pointsOf(lastGame_, lines, steps, toY), look::chartLastGame, 1.5, Qt::DashLine);
    paintSeries(painter, pointsOf(thisGame_, lines, steps, toY), look::chartThisGame, 2, Qt::SolidLine);
    paintRoundMarks(painter, lines, steps);
}

void LuckChart::setLine(std::vector<double> luckLine)
{
    line_ = std::move(luckLine);
    update();
}

bool LuckChart::isEmpty() const
{
    return line_.empty();
}

void LuckChart::paintPlot(QPainter& painter, const QRectF& area) const
{
    double farthest = 0;
    for (const double value : line_)
        farthest = std::max(farthest, std::abs(value));
    // One extent serves both directions and keeps zero in the middle: a farthest value of 3.4
    // gives an axis from −5 to +5. The floor of 1 avoids dividing by zero when luck never left 0.
    const double extent = roundedUp(std::max(farthest, 1.0));
    const QString extentText = QString::number(extent);
    const QStringList marks{u'+' + extentText, QStringLiteral("0"), QChar(0x2212) + extentText};
    const QRectF lines = linesArea(area, marks);
    const auto toY = [&](double value) { return lines.center().y() - lines.height() / 2 * value / extent; };

    paintGridLine(painter, lines, toY(extent), look::chartGrid, Qt::SolidLine);
    paintGridLine(painter, lines, toY(-extent), look::chartGrid, Qt::SolidLine);
    for (int i = 0; i < 3; ++i)
        paintAxisMark(painter, area, lines, toY(extent * (1 - i)), marks[i]);

    // The line starts at zero, before the first round.
    std::vector<double> values{0.0};
    // The added zero makes one point more than there are rounds, so line_.size() is the number of
    // steps and the last point meets the right edge.
    values.insert(values.end(), line_.begin(), line_.end());
    const QPolygonF points = pointsOf(values, lines, line_.size(), toY);

    // Green between the line and zero where it runs above, red where it runs below.
    const qreal zero = toY(0);
    QPainterPath wedge;
    // The outline runs from the zero line along every point and back to zero. It is filled twice,
    // clipped once to the part above zero and once to the part below, which spares working out
    // where the line crosses.
    wedge.moveTo(points.front().x(), zero);
    for (const QPointF& point : points)
        wedge.lineTo(point);
    wedge.lineTo(points.back().x(), zero);
    wedge.closeSubpath();
    painter.setPen(Qt::NoPen);
    // Saved so that restore drops the clip; otherwise the curve, the zero line and the round marks
    // would be cut to the lower half.
    painter.save();
    painter.setClipRect(QRectF(lines.left(), lines.top() - 2, lines.width(), zero - lines.top() + 2));
    painter.setBrush(QColor::fromRgba(look::chartAboveFill));
    painter.drawPath(wedge);
    painter.setClipRect(QRectF(lines.left(), zero, lines.width(), lines.bottom() - zero + 2));
    painter.setBrush(QColor::fromRgba(look::chartBelowFill));
    painter.drawPath(wedge);
    painter.restore();

    // Zero line and curve come after the fills, which would otherwise tint them.
    paintGridLine(painter, lines, zero, look::chartZeroLine, Qt::DashLine);
    paintSeries(painter, points, look::chartThisGame, 2, Qt::SolidLine);
    paintRoundMarks(painter, lines, line_.size());
}

}  // namespace dovrinel::statistics_detail
