/*
 * Holds the small widgets and the color helper that the settings tiles and sections share.
 * BodyText keeps its plain text and turns it into one rich-text paragraph whenever text, font,
 * line height or reading direction change, and remembers the heights it measured until one of
 * these changes. SectionHeader sets an icon beside a title, and RoundedBox paints a filled box
 * with an optional border. Titles and body text also become accessible names.
 */
#include "screens/settings_screen_common.h"

#include "widgets/icons.h"
#include "widgets/look.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace dovrinel::settings_detail {

// Works on a copy of the widget's palette, so its other roles stay. Each role is set for all color
// groups, which gives a disabled widget the same color.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    // Inside a button a label paints with the button's text role, so all three are set.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

BodyText::BodyText(const QColor& color, int pixelSize, QWidget* parent)
    : QLabel(parent)
    , pixelSize_(pixelSize)
{
    setFont(textFont(pixelSize));
    setTextColor(this, color);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void BodyText::setBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    rebuild();
}

void BodyText::setItalic(bool italic)
{
    QFont f = font();
    f.setItalic(italic);
    setFont(f);
    rebuild();
}

// The factor multiplies the pixel size: 14 pixels at 1.5 give lines of 21 pixels.
void BodyText::setLineHeight(qreal factor)
{
    lineHeight_ = factor;
    rebuild();
}

// The text is stored unescaped; rebuild escapes it, so "<b>" in it shows as typed and a screen
// reader gets the plain words.
void BodyText::setPlainBody(const QString& text)
{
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
    // At 32 widths the whole cache is dropped before the next is added, so a long resize cannot
    // make it grow without end.
    if (heightsByWidth_.size() >= 32)
        heightsByWidth_.clear();
    heightsByWidth_.insert(width, height);
    return height;
}

void BodyText::changeEvent(QEvent* event)
{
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
    const qreal lineHeight = pixelSize_ * lineHeight_;
    // Escaping comes before the line breaks are put in, or "<br>" itself would be escaped. The
    // body is the last argument, so a "%1" in it is not taken for a placeholder.
    QString html = QStringLiteral("<p dir=\"%1\" style=\"margin:0; line-height:%2px; -qt-line-height-type:fixed;\">%3</p>")
                       .arg(direction)
                       .arg(lineHeight)
                       .arg(body_.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    heightsByWidth_.clear();
    setText(html);
}

SectionHeader::SectionHeader(char16_t icon, QWidget* parent)
    : QWidget(parent)
{
    auto* glyph = new IconView(icon, 20, QColor::fromRgba(look::gold), this);
    glyph->setObjectName(QStringLiteral("sectionIcon"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("sectionTitle"));
    title_->setFont(textFont(16, true, false, 1));
    setTextColor(title_, QColor::fromRgba(look::gold));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(glyph, 0, Qt::AlignVCenter);
    row->addSpacing(8);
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
    // The pen is centered on its path, so half its width is taken off each side to keep it inside
    // the widget. A 2-pixel border with radius 12 runs along radius 11, and its outer edge has
    // radius 12.
    const qreal inset = borderWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(fill_);
    // A pen of width 0 would still draw a hairline, hence no pen at all.
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, radius_ - inset, radius_ - inset);
}

}  // namespace dovrinel::settings_detail
