/*
 * Words, colours and draws the pill that shows a hand's totals. setSums derives the text and fill
 * through the free functions and stores them; sizeHint measures that text and paintEvent draws it,
 * so both follow the last setSums call.
 */
#include "widgets/table/sum_badge.h"

#include "platform/text_keys.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace dovrinel {

QString sumBadgePattern(const Texts& texts)
{
    // Passing "%1" as the value leaves a marker in the joined text for sumBadgeText to fill later.
    return texts.labelled(texts.text(text_keys::sum), QStringLiteral("%1"));
}

QString sumBadgeText(const QString& sumPattern, const std::vector<int>& sums, int best)
{
    // With one sum or none, `best` is shown instead of the list.
    if (sums.size() < 2)
        return sumPattern.arg(best);
    QStringList parts;
    for (int sum : sums)
        parts << QString::number(sum);
    return sumPattern.arg(parts.join(QStringLiteral(" / ")));
}

QRgb sumBadgeFill(int best, bool bust)
{
    if (bust)
        return look::bustTotalFill;
    if (best == targetTotal)
        return look::twentyOneTotalFill;
    return look::plainTotalFill;
}

SumBadge::SumBadge(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sumBadge"));
    setFont(fontOf(look::text::totalBadge));
    // Fixed in both directions, so a layout keeps the badge at its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SumBadge::setSums(const QString& sumPattern, const std::vector<int>& sums, int best, const QString& spoken)
{
    // Set before the early return, since the spoken words can change while the text and fill do
    // not.
    setAccessibleNameIfChanged(*this, spoken);
    const QString text = sumBadgeText(sumPattern, sums, best);
    const QRgb fill = sumBadgeFill(best, isBust(best));
    if (text == text_ && fill == fill_)
        return;
    // Only new text changes the size; a new fill alone needs just a repaint.
    const bool resized = text != text_;
    text_ = text;
    fill_ = fill;
    if (resized)
        updateGeometry();
    update();
}

QSize SumBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text 40 pixels wide gives 40 + 2 * 12 = 64.
    return {metrics.horizontalAdvance(text_) + 2 * horizontalPadding, metrics.height() + 2 * verticalPadding};
}

QSize SumBadge::minimumSizeHint() const
{
    return sizeHint();
}

void SumBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()), look::radius::totalBadge, look::radius::totalBadge);
    painter.fillPath(pill, QColor::fromRgba(fill_));
    useTextStyle(painter, look::text::totalBadge);
    painter.drawText(rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0), Qt::AlignCenter, text_);
}

}  // namespace dovrinel
