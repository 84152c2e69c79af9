/*
 * Supplies the label, container and painting pieces from which list sections are put together.
 * BodyText wraps its plain text in a small HTML paragraph, and whatever alters that paragraph or
 * the font also drops its remembered heights. RoundedBox and paintOptionTile draw their outlines
 * the same way: the path is pulled in by half the border width so that the stroke stays inside the
 * widget. The widgets own their children and layouts through Qt parenting.
 */
#include "screens/list/list_parts.h"

#include "widgets/accessibility/accessible_roles.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace dovrinel::list_detail {

namespace {

constexpr qreal lineHeightFactor = 1.5;

}  // namespace

BodyText::BodyText(const look::TextStyle& style, QWidget* parent)
    : QLabel(parent)
    , pixelSize_(style.pixelSize)
{
    styleText(*this, style);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void BodyText::setPlainBody(const QString& text)
{
    // The body has to be stored before rebuild(), which reads it. The accessible name is the plain
    // text, since the label itself now holds markup.
    body_ = text;
    rebuild();
    setAccessibleName(text);
}

int BodyText::heightForWidth(int width) const
{
    const auto known = heightsByWidth_.constFind(width);
    if (known != heightsByWidth_.cend())
        return *known;
    const int height = QLabel::heightForWidth(width);
    // A resize can ask for many widths in turn, so the store is bounded: with 32 widths held, the
    // next new one empties it and starts again with a single entry.
    if (heightsByWidth_.size() >= 32)
        heightsByWidth_.clear();
    heightsByWidth_.insert(width, height);
    return height;
}

void BodyText::changeEvent(QEvent* event)
{
    // Either event can change the wrapped height at an unchanged width.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        heightsByWidth_.clear();
    // A paragraph's direction is fixed in its markup, so it is rebuilt for the new one.
    if (event->type() == QEvent::LayoutDirectionChange)
        rebuild();
    QLabel::changeEvent(event);
}

void BodyText::rebuild()
{
    const QString direction = isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
    const qreal lineHeight = pixelSize_ * lineHeightFactor;
    // The body is filled in last, so a "%1" or "%2" typed in the text is not taken for a place
    // marker. It is escaped before the line breaks go in; the other way round, each <br> would
    // show as text.
    QString html = QStringLiteral("<p dir=\"%1\" style=\"margin:0; line-height:%2px; -qt-line-height-type:fixed;\">%3</p>")
                       .arg(direction)
                       .arg(lineHeight)
                       .arg(body_.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    // Cleared ahead of setText(), which can make a layout ask for the height of the new text.
    heightsByWidth_.clear();
    setText(html);
}

SectionGroup::SectionGroup(QWidget* parent)
    : QWidget(parent)
    , column_(new QVBoxLayout(this))
{
    setAccessibleRole(*this, QAccessible::Grouping);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

SectionHeader::SectionHeader(char16_t icon, QWidget* parent)
    : QWidget(parent)
{
    auto* glyph = new IconView(icon, 20, QColor::fromRgba(look::gold), this);
    glyph->setObjectName(QStringLiteral("sectionIcon"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("sectionTitle"));
    styleText(*title_, look::text::sectionTitle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addSpacing(look::space::s);
    row->addWidget(title_, 1, Qt::AlignVCenter);
}

void SectionHeader::setTitle(const QString& title)
{
    title_->setText(title);
    setAccessibleName(title);
}

RoundedBox::RoundedBox(const QColor& fill, const QColor& border, qreal borderWidth, qreal radius, QWidget* parent)
    : QWidget(parent)
    , fill_(fill)
    , border_(border)
    , borderWidth_(borderWidth)
    , radius_(radius)
{
}

void RoundedBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = borderWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(fill_);
    // A width of 0 needs NoPen, because Qt draws a pen of width 0 as a one-pixel line.
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    // The radius shrinks with the inset, so the outer edge of the stroke keeps radius_: with a
    // border of 2 and a radius of 10, the path runs 1 inside at radius 9.
    painter.drawRoundedRect(box, radius_ - inset, radius_ - inset);
}

void paintOptionTile(QPainter& painter, const QRect& area, const OptionTileState& state)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = state.selected ? 1.5 : 1.0;
    const qreal inset = border / 2;
    const QRectF box = QRectF(area).adjusted(inset, inset, -inset, -inset);

    double fill = state.selected ? look::optionFillSelected : look::optionFillPlain;
    if (state.hovered)
        fill += look::optionFillStep;
    // The steps add up: a tile held down under the pointer is two steps above its base fill.
    if (state.down)
        fill += look::optionFillStep;
    painter.setBrush(QColor::fromRgba(look::whiteAt(fill)));
    painter.setPen(QPen(QColor::fromRgba(state.selected ? look::gold : look::optionBorder), border));
    painter.drawRoundedRect(box, look::radius::tile - inset, look::radius::tile - inset);

    if (state.keyboardFocus) {
        const QRectF line = QRectF(area).adjusted(3.5, 3.5, -3.5, -3.5);
        paintFocusRing(painter, {line, look::radius::tileFocusRing}, look::ring::around);
    }
}

}  // namespace dovrinel::list_detail
