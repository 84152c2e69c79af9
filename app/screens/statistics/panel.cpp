/*
 * Paints the boxes that hold the statistics and gives screen readers the same content as text.
 * StatPanel draws the fill, border and focus ring, RowsPanel stacks StatRow widgets and notes
 * inside it, and NoticeBox is a separate framed line. Values come in through setValue and setNote;
 * refreshSpoken then gathers them into the panel's description, so it has to run after them. A
 * row's size methods and its painting share text styles and spacing, and must change together.
 */
#include "screens/statistics/panel.h"

#include "screens/list/list_parts.h"
#include "screens/statistics/texts.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrinel::statistics_detail {

namespace {

// StatRow adds this above and below its text, and RowsPanel takes it off its own margins, so both
// must use the same value.
constexpr int rowPadding = 5;
constexpr int labelValueGap = 16;

}  // namespace

StatPanel::StatPanel(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // A group: a screen reader says its name and description as the focus reaches it, and the
    // description holds every row, so the rows' own labels are not told a second time.
    setAccessibleLeaf(*this, QAccessible::Grouping);
}

void StatPanel::setSpoken(const QString& name, const QString& description)
{
    setAccessibleNameIfChanged(*this, name);
    setAccessibleDescriptionIfChanged(*this, description);
}

void StatPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 pixel pen inside the widget's edge, so no part of the
    // border is cut off; the corner radius shrinks by the same half pixel.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(QColor::fromRgba(look::panelFill));
    painter.setPen(QPen(QColor::fromRgba(look::panelBorder), 1));
    painter.drawRoundedRect(box, look::radius::infoCard - 0.5, look::radius::infoCard - 0.5);
    // The table's clear ring, just inside the border, as on the rules guide's cards.
    if (showsKeyboardFocus()) {
        // Half the ring's width is added to the gap because a stroke spreads equally to both sides
        // of its path; the radius loses the same inset so the ring's corners run parallel to the
        // border's.
        const qreal inset = look::ring::aroundGap + look::ring::around.width / 2;
        paintFocusRing(painter, {QRectF(rect()).adjusted(inset, inset, -inset, -inset), look::radius::infoCard - inset},
                       look::ring::around);
    }
}

void StatPanel::focusInEvent(QFocusEvent* event)
{
    ring_.focusIn();
    update();
    QWidget::focusInEvent(event);
}

void StatPanel::focusOutEvent(QFocusEvent* event)
{
    ring_.focusOut();
    update();
    QWidget::focusOutEvent(event);
}

StatRow::StatRow(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::StaticText);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatRow::setValue(const QString& label, const QString& shown, const QString& spoken, const QString& line)
{
    if (label == label_ && shown == shown_ && spoken == spoken_)
        return;
    label_ = label;
    shown_ = shown;
    spoken_ = spoken;
    spokenLine_ = line;
    setAccessibleNameIfChanged(*this, spokenLine());
    // A wider value narrows the label and may wrap it onto more lines, so the layout must ask for
    // the height again.
    updateGeometry();
    update();
}

QString StatRow::spokenLine() const
{
    return spokenLine_;
}

int StatRow::valueWidth() const
{
    return QFontMetrics(fontOf(look::text::statValue)).horizontalAdvance(shown_);
}

QRect StatRow::labelArea(int width) const
{
    // The label gets what the value and the gap leave, but at least 1 pixel: at width 100 with a
    // value of 90 the sum is -6, so 1 is used.
    const int labelWidth = std::max(1, width - valueWidth() - labelValueGap);
    const QFontMetrics metrics(fontOf(look::text::statLabel));
    // The tall rectangle gives the wrapped text room to grow down, so the height of the result is
    // what the label needs.
    return metrics.boundingRect(QRect(0, 0, labelWidth, 10000), Qt::TextWordWrap, label_);
}

int StatRow::heightForWidth(int width) const
{
    const int valueHeight = QFontMetrics(fontOf(look::text::statValue)).height();
    // The taller of the two decides: a label wrapped to 36 pixels beside a value of 22 gives 36 +
    // 2 * 5 = 46.
    return std::max(labelArea(width).height(), valueHeight) + 2 * rowPadding;
}

QSize StatRow::sizeHint() const
{
    const QFontMetrics metrics(fontOf(look::text::statLabel));
    const int width = metrics.horizontalAdvance(label_) + labelValueGap + valueWidth();
    return {width, heightForWidth(width)};
}

QSize StatRow::minimumSizeHint() const
{
    return {valueWidth() + labelValueGap + 40, heightForWidth(valueWidth() + labelValueGap + 40)};
}

void StatRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = rowPadding;
    const int height = this->height() - 2 * rowPadding;
    const bool rightToLeft = isRightToLeft();

    const int valueWidth = this->valueWidth();
    // At width 300 with a value of 50 the label is 234 wide. Left to right it starts at 0 and the
    // value at 250; right to left the value starts at 0 and the label at 66.
    const QRect valueBox(rightToLeft ? 0 : width() - valueWidth, top, valueWidth, height);
    const int labelWidth = width() - valueWidth - labelValueGap;
    const QRect labelBox(rightToLeft ? width() - labelWidth : 0, top, labelWidth, height);

    useTextStyle(painter, look::text::statLabel);
    // Absolute sides: the boxes are already placed for the reading direction.
    painter.drawText(labelBox,
                     Qt::AlignVCenter | Qt::AlignAbsolute | Qt::TextWordWrap | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     label_);
    useTextStyle(painter, look::text::statValue);
    painter.drawText(valueBox, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignLeft : Qt::AlignRight),
                     shown_);
}

RowsPanel::RowsPanel(int rows, int notes, QWidget* parent, const look::TextStyle& noteStyle)
    : StatPanel(parent)
{
    auto* column = new QVBoxLayout(this);
    // Each row pads itself, so the margin above the first row is 16 - 5 = 11 and its text box
    // still starts 16 down.
    column->setContentsMargins(padding, padding - rowPadding, padding, padding - rowPadding);
    column->setSpacing(0);
    for (int i = 0; i < rows; ++i) {
        rows_.push_back(new StatRow(this));
        column->addWidget(rows_.back());
    }
    for (int i = 0; i < notes; ++i) {
        auto* text = new list_detail::BodyText(noteStyle, this);
        text->hide();
        notes_.push_back(text);
        column->addSpacing(rowPadding + look::space::hair);
        column->addWidget(text);
    }
}

StatRow* RowsPanel::row(int index) const
{
    // `at` throws std::out_of_range on a bad index; a negative one becomes a huge unsigned value
    // and throws too.
    return rows_.at(static_cast<std::size_t>(index));
}

int RowsPanel::rowCount() const
{
    return static_cast<int>(rows_.size());
}

list_detail::BodyText* RowsPanel::note(int index) const
{
    return notes_.at(static_cast<std::size_t>(index));
}

void RowsPanel::setNote(int index, const QString& text)
{
    list_detail::BodyText* shown = note(index);
    shown->setPlainBody(text);
    shown->setVisible(!text.isEmpty());
}

void RowsPanel::refreshSpoken(const QString& name)
{
    QStringList lines;
    for (const StatRow* row : rows_)
        lines.append(row->spokenLine() + u'.');
    // A screen reader is given the notes without the marks that keep their numbers in order.
    for (const list_detail::BodyText* text : notes_) {
        // Goes by the text and not by visibility, since a note in a panel that is not on screen
        // reports itself as not visible.
        if (!text->plainBody().isEmpty())
            lines.append(withoutDirectionMarks(text->plainBody()));
    }
    setSpoken(name, lines.join(u' '));
}

NoticeBox::NoticeBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statisticsNotice"));
    auto* icon = new IconView(icons::info, 20, QColor::fromRgba(look::gold), this);
    body_ = new list_detail::BodyText(look::text::body, this);
    body_->setObjectName(QStringLiteral("statisticsNoticeText"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::space::m, look::space::sm, look::space::m, look::space::sm);
    row->setSpacing(look::space::sm);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(body_, 1);
}

void NoticeBox::setText(const QString& shown, const QString& spoken)
{
    body_->setPlainBody(shown);
    body_->setAccessibleName(spoken);
}

QString NoticeBox::text() const
{
    // Gives back the spoken text, not the shown one.
    return body_->accessibleName();
}

void NoticeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromRgba(look::panelFill));
    painter.setPen(QPen(QColor::fromRgba(look::noticeBorder), 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look::radius::tile, look::radius::tile);
}

}  // namespace dovrinel::statistics_detail
