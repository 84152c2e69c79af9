/*
 * Draws the two charts of the statistics. ChartPanel does what they share: it sums up the height
 * for a width, keeps an optional note at the bottom, and paints the title and then either the
 * empty text or the subclass's body. BankChart stacks a small plot for each game, with the axis
 * starting at $0. LuckChart draws one line around zero over a band two standard deviations to each
 * side. Both turn values into points with a toY function and pointsOf, and reserve room for the
 * axis marks through linesArea before drawing.
 */
#include "screens/statistics/charts.h"

#include "providers/palette_provider.h"
#include "screens/statistics/texts.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dovrinel::statistics_detail {

namespace {

// Pixels between an axis mark and the left end of the plot's lines.
constexpr qreal markGap = 6;
// Between the plot and a note under it.
constexpr int noteGap = 8;
// The palette's darkest shade behind the plot, as a share of 255.
constexpr int plotWashAlpha = 110;

// The smallest of 1, 2, 2.5 or 5 times a power of ten that is at least `value`: a step of an
// axis that ends on round numbers.
double roundedUp(double value)
{
    // Zero and negative values have no logarithm to work with.
    if (value <= 0)
        return 1;
    // For 37 the power is 10; 10, 20 and 25 are too small, so the result is 50. For 70 it takes
    // the last step, 100.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The tiny allowance keeps a value that rounding left just above a step, such as
        // 50.00000000001, from jumping to the next one.
        if (step * power >= value * (1 - 1e-9))
            return step * power;
    }
    return 10 * power;
}

// A horizontal line through the middle of a device pixel row at any pixel ratio up to 2.
qreal crispY(qreal y)
{
    return std::floor(y) + 0.5;
}

qreal markHeight()
{
    return QFontMetricsF(fontOf(look::text::chartMark)).height();
}

// The points of a series spread over the width of `lines`, `steps` rounds wide.
template <typename Value, typename ToY>
QPolygonF pointsOf(const std::vector<Value>& values, const QRectF& lines, std::size_t steps, ToY toY)
{
    QPolygonF points;
    const qreal stepWidth = lines.width() / static_cast<qreal>(std::max<std::size_t>(steps, 1));
    for (std::size_t i = 0; i < values.size(); ++i)
        points.append({lines.left() + stepWidth * static_cast<qreal>(i), toY(static_cast<double>(values[i]))});
    return points;
}

void paintSeries(QPainter& painter, const QPolygonF& points, QRgb color, qreal width)
{
    if (points.isEmpty())
        return;
    // A polyline needs two points to show anything, so a single one becomes a dot.
    if (points.size() == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(color));
        painter.drawEllipse(points.front(), width + 1, width + 1);
        return;
    }
    painter.setPen(QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);
}

// Words at the reading's start of `box`, for a widget laid out in `direction`.
void paintReadingText(QPainter& painter, const QRectF& box, bool rightToLeft, const QString& text)
{
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, qFloor(box.width()));
    painter.drawText(box, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     shown);
}

// The ends of an axis.
struct FittedAxis {
    double low = 0;
    double high = 1;
};
// An axis from $0 to a round number at or above the highest bank: the height of the line is
// the bank, so a loss of half the bank looks like one in any game, whatever its size.
FittedAxis axisFromNothing(double highest)
{
    // An axis of no length would make the callers divide by zero.
    if (highest <= 0)
        return {0, 1};
    // A highest bank of 1300 gives 325 for a quarter, a step of 500 and an axis up to 1500. The
    // factor just below 1 keeps an exact multiple in place: 2000 ends at 2000, not one step
    // higher.
    const double step = roundedUp(highest / 4);
    return {0, std::ceil(highest / step * (1 - 1e-12)) * step};
}

// An amount of the axis, written from the double: an axis past the largest bank may pass
// what an int64_t holds.
QString axisAmount(double amount)
{
    return QStringLiteral("$") + QString::number(amount, 'f', 0);
}

}  // namespace

ChartPanel::ChartPanel(PaletteNotifier& palette, QWidget* parent)
    : StatPanel(parent)
    , palette_(palette)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The note wraps, so the panel's height depends on its width and layouts have to ask
    // heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The wash reads the palette while painting, so a repaint is enough to take on new colors.
    connect(&palette_, &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
}

// The panel becomes the note's parent and so its owner. The note must not be null.
void ChartPanel::setNote(QWidget* note)
{
    note_ = note;
    note_->setParent(this);
    // Its words and its showing change its height, and so the box's.
    note_->installEventFilter(this);
    placeNote();
}

// The height the note adds, its gap included, or 0 without a note. isHidden is asked rather than
// isVisible, so that a note in a panel not yet on screen is counted. The note has to answer
// heightForWidth itself.
int ChartPanel::noteHeight(int width) const
{
    if (!note_ || note_->isHidden())
        return 0;
    return noteGap + note_->heightForWidth(width - 2 * padding);
}

// paintEvent takes the same parts off the rectangle again, so a change to one sum needs the same
// change in the other.
int ChartPanel::heightForWidth(int width) const
{
    return bodyHeight() + headHeight + 2 * padding + noteHeight(width);
}

void ChartPanel::placeNote()
{
    if (!note_)
        return;
    const int height = noteHeight(width());
    // With a padding of 16, a panel 300 high and a note of 30, noteHeight is 38: the note starts
    // at 300 - 16 - 38 + 8 = 254 and ends at 284, one padding above the edge. For a hidden note
    // the height would come out as -8, hence the lower limit of 0.
    note_->setGeometry(padding, this->height() - padding - height + noteGap, width() - 2 * padding,
                       std::max(height - noteGap, 0));
    // Tells the layout around the panel that the wanted height may have changed.
    updateGeometry();
}

void ChartPanel::resizeEvent(QResizeEvent* event)
{
    StatPanel::resizeEvent(event);
    placeNote();
}

bool ChartPanel::event(QEvent* event)
{
    // The panel has no layout for the note, so Qt sends the request here when the note's size hint
    // changes. The updateGeometry in placeNote goes to the panel's own parent and does not come
    // back as another request.
    if (event->type() == QEvent::LayoutRequest)
        placeNote();
    return StatPanel::event(event);
}

bool ChartPanel::eventFilter(QObject* watched, QEvent* event)
{
    // These two events report the note being shown or hidden relative to the panel, even while the
    // panel itself is off screen, and arrive once isHidden already gives the new answer.
    if (watched == note_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
                             || event->type() == QEvent::LayoutRequest))
        placeNote();
    return StatPanel::eventFilter(watched, event);
}

void ChartPanel::setTitles(const QString& title, const QString& emptyText)
{
    title_ = title;
    emptyText_ = emptyText;
    update();
}

void ChartPanel::setUnits(AxisUnits units)
{
    units_ = std::move(units);
    update();
}

// The rectangle left for the plot's lines. `marks` must hold every mark that will be drawn,
// because the widest one sets the width of the column on the left.
QRectF ChartPanel::linesArea(const QRectF& area, const QStringList& marks)
{
    const QFontMetricsF metrics(fontOf(look::text::chartMark));
    qreal widest = 0;
    for (const QString& mark : marks)
        widest = std::max(widest, metrics.horizontalAdvance(mark));
    // A row for the values' unit above the top line's mark, and one for the rounds below.
    return area.adjusted(widest + markGap, markHeight() * 1.5 + 2, -6, -(markHeight() + 2));
}

// Centers the mark on the line at y and ends it markGap before the lines begin, on the left in
// both reading directions.
void ChartPanel::paintAxisMark(QPainter& painter, const QRectF& area, const QRectF& lines, qreal y,
                               const QString& mark, QRgb color)
{
    useTextStyle(painter, look::text::chartMark);
    painter.setPen(QColor::fromRgba(color));
    const qreal height = markHeight();
    const QRectF box(area.left(), y - height / 2, lines.left() - markGap - area.left(), height);
    painter.drawText(box, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, leftToRight(mark));
}

void ChartPanel::paintGridLine(QPainter& painter, const QRectF& lines, qreal y, QRgb color, Qt::PenStyle style)
{
    painter.setPen(QPen(QColor::fromRgba(color), 1, style));
    const qreal crisp = crispY(y);
    painter.drawLine(QPointF(lines.left(), crisp), QPointF(lines.right(), crisp));
}

// Writes the values' unit at the top left and, under the lines, the first round, the rounds' unit
// and the last round. The rounds run from left to right even in a right-to-left layout, as the
// points do.
void ChartPanel::paintAxisWords(QPainter& painter, const QRectF& area, const QRectF& lines, std::int64_t firstRound,
                                std::int64_t lastRound) const
{
    useTextStyle(painter, look::text::chartMark);
    const qreal height = markHeight();
    painter.drawText(QRectF(area.left(), area.top(), area.width(), height),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop, units_.values);
    const QRectF row(lines.left(), lines.bottom() + 2, lines.width(), height);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop, countText(firstRound));
    painter.drawText(row, Qt::AlignHCenter | Qt::AlignTop, units_.rounds);
    painter.drawText(row, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, countText(lastRound));
}

void ChartPanel::paintWash(QPainter& painter, const QRectF& area) const
{
    QColor wash = QColor::fromRgba(palette_.palette().darkColor);
    wash.setAlpha(plotWashAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(area, look::radius::smallButton, look::radius::smallButton);
}

void ChartPanel::paintEvent(QPaintEvent* event)
{
    StatPanel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top is raised by 4 pixels, so at its wanted height the panel leaves the body 4 pixels
    // more than bodyHeight asks for. The bottom stops above the note.
    const QRectF content = QRectF(rect()).adjusted(padding, padding - 4, -padding, -padding - noteHeight(width()));

    // The title where reading starts.
    useTextStyle(painter, look::text::cardTitle);
    paintReadingText(painter, QRectF(content.topLeft(), QSizeF(content.width(), headHeight)), isRightToLeft(), title_);

    const QRectF body = content.adjusted(0, headHeight, 0, 0);
    // paintBody is reached only with data, so the subclasses may use the first and last elements
    // without checking.
    if (isEmpty()) {
        paintWash(painter, body);
        useTextStyle(painter, look::text::chartEmpty);
        painter.drawText(body.adjusted(8, 6, -8, -6), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
        return;
    }
    paintBody(painter, body);
}

void BankChart::setGames(std::vector<Game> games)
{
    // One bank is a start without a round and gives no line. With at least two left, paintGame can
    // rely on a first bank and at least one step.
    std::erase_if(games, [](const Game& game) { return game.banks.size() < 2; });
    // Compared after the filter and before the move. The height depends on the number of games
    // alone, so new contents for as many games need only a repaint.
    const bool resized = games.size() != games_.size();
    games_ = std::move(games);
    if (resized)
        updateGeometry();
    update();
}

bool BankChart::isEmpty() const
{
    return games_.empty();
}

int BankChart::bodyHeight() const
{
    if (games_.empty())
        return plotHeight;
    const int perGame = gameNameHeight + gamePlotHeight + gameLineHeight;
    // Gaps lie only between games: three games take three blocks and two gaps.
    return perGame * gameCount() + gameGap * (gameCount() - 1);
}

// Steps down by the same heights that bodyHeight adds up; if they differed, the last game would
// run into the note or leave empty room.
void BankChart::paintBody(QPainter& painter, const QRectF& area) const
{
    qreal top = area.top();
    for (const Game& game : games_) {
        const qreal height = gameNameHeight + gamePlotHeight + gameLineHeight;
        paintGame(painter, QRectF(area.left(), top, area.width(), height), game);
        top += height + gameGap;
    }
}

// From top to bottom: the game's name, the plot on its wash, and the game's line of text.
void BankChart::paintGame(QPainter& painter, const QRectF& area, const Game& game) const
{
    const bool rightToLeft = isRightToLeft();
    useTextStyle(painter, look::text::chartCaption);
    paintReadingText(painter, QRectF(area.left(), area.top(), area.width(), gameNameHeight), rightToLeft, game.name);

    const QRectF plot(area.left(), area.top() + gameNameHeight, area.width(), gamePlotHeight);
    paintWash(painter, plot);
    const std::vector<std::int64_t>& banks = game.banks;
    const auto start = static_cast<double>(banks.front());
    const FittedAxis axis = axisFromNothing(static_cast<double>(*std::max_element(banks.begin(), banks.end())));
    // All three marks are measured, even if one of the ends is left out below, so the plot's width
    // does not depend on that.
    const QStringList marks{axisAmount(axis.high), axisAmount(axis.low), axisAmount(start)};
    const QRectF inner = plot.adjusted(8, 4, -8, -2);
    const QRectF lines = linesArea(inner, marks);
    const auto toY = [&](double value) {
        return lines.bottom() - lines.height() * (value - axis.low) / (axis.high - axis.low);
    };

    // The ends of the axis, each named unless the starting bank's mark would cover it.
    const qreal startY = toY(start);
    for (const double value : {axis.high, axis.low}) {
        paintGridLine(painter, lines, toY(value), look::chartGrid, Qt::SolidLine);
        if (std::abs(toY(value) - startY) >= markHeight())
            paintAxisMark(painter, inner, lines, toY(value), axisAmount(value), look::text::chartMark.color);
    }
    paintGridLine(painter, lines, startY, look::chartStartLine, Qt::DashLine);
    paintAxisMark(painter, inner, lines, startY, axisAmount(start), look::chartStartLine);

    // The first bank is the one before any round, so 11 banks make 10 steps and the axis runs from
    // 0 to 10.
    paintSeries(painter, pointsOf(banks, lines, banks.size() - 1, toY), look::chartThisGame, 2);
    paintAxisWords(painter, inner, lines, 0, static_cast<std::int64_t>(banks.size()) - 1);

    useTextStyle(painter, look::text::chartCaption);
    paintReadingText(painter, QRectF(area.left(), plot.bottom(), area.width(), gameLineHeight), rightToLeft, game.line);
}

// `firstRound` is the number at the left edge, where the line stands at zero; the first value of
// `line` belongs one round later.
void LuckChart::setLuck(std::vector<double> line, std::vector<double> variance, std::int64_t firstRound)
{
    line_ = std::move(line);
    variance_ = std::move(variance);
    // Gives each point of the line a variance, which paintBody relies on when it indexes both
    // together. Five points with variances 1, 2, 3 get 1, 2, 3, 3, 3; extra ones are cut off.
    variance_.resize(line_.size(), variance_.empty() ? 0.0 : variance_.back());
    firstRound_ = firstRound;
    update();
}

bool LuckChart::isEmpty() const
{
    return line_.empty();
}

void LuckChart::paintBody(QPainter& painter, const QRectF& area) const
{
    paintWash(painter, area);
    // The line and its band start at zero, before the first round.
    std::vector<double> values{0.0};
    values.insert(values.end(), line_.begin(), line_.end());
    std::vector<double> spread{0.0};
    // Twice the standard deviation: a variance of 9 gives 6 to each side. A negative variance
    // counts as 0, since its root would not be a number.
    for (const double variance : variance_)
        spread.push_back(2 * std::sqrt(std::max(variance, 0.0)));

    // Starts at 1, so the axis has a length even if line and band are flat at zero.
    double farthest = 1;
    for (std::size_t i = 0; i < values.size(); ++i)
        farthest = std::max({farthest, std::abs(values[i]), spread[i]});
    // The axis reaches equally far both ways: a farthest value of 37 gives +50 to -50.
    const double extent = roundedUp(farthest);
    const QString extentText = QString::number(extent);
    const QStringList marks{u'+' + extentText, QStringLiteral("0"), QChar(0x2212) + extentText};
    const QRectF inner = area.adjusted(8, 4, -8, -2);
    const QRectF lines = linesArea(inner, marks);
    // Zero lies on the middle of the lines, `extent` on their top edge and -`extent` on their
    // bottom edge.
    const auto toY = [&](double value) { return lines.center().y() - lines.height() / 2 * value / extent; };

    paintGridLine(painter, lines, toY(extent), look::chartGrid, Qt::SolidLine);
    paintGridLine(painter, lines, toY(-extent), look::chartGrid, Qt::SolidLine);
    // The factor 1 - i runs 1, 0, -1, in the same order as the marks.
    for (int i = 0; i < 3; ++i)
        paintAxisMark(painter, inner, lines, toY(extent * (1 - i)), marks[i], look::text::chartMark.color);

    // The added zero makes one point more than the line has values, so line_.size() steps bring
    // the last point to the right edge.
    const QPolygonF points = pointsOf(values, lines, line_.size(), toY);

    // The band luck alone stays in: out along its top edge, back along its bottom one.
    QPolygonF band = pointsOf(spread, lines, line_.size(), toY);
    const QPolygonF below = pointsOf(spread, lines, line_.size(), [&](double value) { return toY(-value); });
    // Taken backwards so the outline goes round the band; in forward order its edges would cross.
    for (auto point = below.rbegin(); point != below.rend(); ++point)
        band.append(*point);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(look::chartLuckBand));
    painter.drawPolygon(band);

    // Green between the line and zero where it runs above; red only where it runs below the
    // band, since an unlucky stretch within the band is what luck alone does.
    const qreal zero = toY(0);
    // The area between the line and zero, on both sides. It is painted twice, and the clip decides
    // which part shows.
    QPainterPath wedge;
    wedge.moveTo(points.front().x(), zero);
    for (const QPointF& point : points)
        wedge.lineTo(point);
    wedge.lineTo(points.back().x(), zero);
    wedge.closeSubpath();
    painter.save();
    // From 2 pixels above the top line down to zero, so only the part above zero turns green.
    painter.setClipRect(QRectF(lines.left(), lines.top() - 2, lines.width(), zero - lines.top() + 2));
    painter.setBrush(QColor::fromRgba(look::chartAboveFill));
    painter.drawPath(wedge);
    // Everything under the band's lower edge. With that edge at -6, a line at -10 is filled from
    // -6 to -10 and a line at -4 not at all.
    QPainterPath underBand;
    underBand.moveTo(below.front().x(), lines.bottom() + 2);
    for (const QPointF& point : below)
        underBand.lineTo(point);
    underBand.lineTo(below.back().x(), lines.bottom() + 2);
    underBand.closeSubpath();
    // Replaces the clip for the green part instead of narrowing it; the two together would leave
    // nothing to paint.
    painter.setClipPath(underBand);
    painter.setBrush(QColor::fromRgba(look::chartBelowFill));
    painter.drawPath(wedge);
    painter.restore();

    // Drawn after the fills, with the line last, so that neither is tinted by them.
    paintGridLine(painter, lines, zero, look::chartZeroLine, Qt::DashLine);
    paintSeries(painter, points, look::chartThisGame, 2);
    // With 20 values and a first round of 100 the axis reads from 100 to 120.
    paintAxisWords(painter, inner, lines, firstRound_, firstRound_ + static_cast<std::int64_t>(line_.size()));
}

}  // namespace dovrinel::statistics_detail
