/*
 * Draws the example hands and badges from small widgets that size themselves. IlluCard shows a
 * card's face or a blank card, and FormulaLabel paints the text beside it; ComboRow and ExampleRow
 * join them with plus signs in a layout. GuideSumBadge and CrossedCard are built apart from those
 * rows, the latter by laying an icon over an IlluCard. Card values, results and totals are fixed
 * by the constructors' arguments and are not checked against each other, while the caption and the
 * badge's word arrive later through setters.
 */
#include "screens/settings/illustrations.h"

#include "models/card_model.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/table/card_widget.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace dovrinel::settings_detail {

IlluCard::IlluCard(int cardValue, QWidget* parent)
    : QWidget(parent)
    , cardValue_(cardValue)
{
    setObjectName(QStringLiteral("illuCard"));
    setFixedSize(sizeHint());
    setAccessibleName(QString::number(cardValue));
}

// An empty label is replaced before it is stored, so label(), the accessible name and the picture
// all give "?".
IlluCard::IlluCard(const QString& label, QWidget* parent)
    : QWidget(parent)
    , label_(label.isEmpty() ? QStringLiteral("?") : label)
{
    setObjectName(QStringLiteral("illuCard"));
    setFixedSize(sizeHint());
    setAccessibleName(label_);
}

QSize IlluCard::sizeHint() const
{
    // Rounded up to whole pixels so the card is not cut off: 68 * 185 / 287 is about 43.83, which
    // makes the widget 44 by 68. Painting still uses the exact width.
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void IlluCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (cardValue_ > 0) {
        // The table's own picture of the card, rounded the same way; missing art gets the
        // table's stand-in showing the value.
        const QImage face = framedCardImage(cardResourcePath(cardImagePath(cardValue_)), cardValue_,
                                            QSizeF(width, height), devicePixelRatioF());
        // The image carries a margin around the card, counted in device pixels. Dividing by the
        // ratio turns it into widget units, half as many at a ratio of 2, and the negative offset
        // then puts the card's own corner at 0, 0.
        const qreal padding = cardFramePadding / face.devicePixelRatio();
        painter.drawImage(QPointF(-padding, -padding), face);
        return;
    }
    // A blank card.
    const qreal inset = 0.75;
    // The inset is half the 1.5 pen, so the gold stroke ends at the card's edge.
    painter.setBrush(QColor::fromRgba(look::slate));
    painter.setPen(QPen(QColor::fromRgba(look::gold), 1.5));
    painter.drawRoundedRect(QRectF(0, 0, width, height).adjusted(inset, inset, -inset, -inset),
                            look::radius::card - inset, look::radius::card - inset);
    useTextStyle(painter, look::text::blankCardMark);
    painter.drawText(QRectF(0, 0, width, height), Qt::AlignCenter,
                     cardValue_ > 0 ? QString::number(cardValue_) : label_);
}

FormulaLabel::FormulaLabel(const QString& text, const look::TextStyle& style, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , style_(style)
{
    // sizeHint() measures with the widget's font while paintEvent uses style_, so both must come
    // from the same style or the text would not fit.
    setFont(fontOf(style));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FormulaLabel::setText(const QString& text)
{
    // Unchanged text returns early and spares the rows a new layout.
    if (text == text_)
        return;
    text_ = text;
    setAccessibleNameIfChanged(*this, text);
    // Comes after text_ is replaced, because the layout will ask sizeHint() for the width of the
    // new text.
    updateGeometry();
    update();
}

// Left-to-right marks around a bracketed part keep "(12→10)" as written inside a
// right-to-left row; the rest ("= 21") follows the row's direction.
QString FormulaLabel::shownText() const
{
    QString shown;
    // Room for the marks of two bracket pairs; further pairs only make the string grow. "= 21
    // (12→10)" gains two characters, one before "(" and one after ")".
    shown.reserve(text_.size() + 4);
    for (const QChar c : text_) {
        if (c == u'(')
            shown.append(QChar(0x200E));
        shown.append(c);
        if (c == u')')
            shown.append(QChar(0x200E));
    }
    return shown;
}

QSize FormulaLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measures the string with its marks, just as it is painted, and adds 2 pixels to spare. The
    // size policy is fixed, so this is the size a layout gives the label.
    return {metrics.horizontalAdvance(shownText()) + 2, metrics.height()};
}

void FormulaLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    useTextStyle(painter, style_);
    painter.drawText(rect(), int(Qt::AlignVCenter | Qt::AlignHCenter), shownText());
}

QLabel* makePlusSign(QWidget* parent)
{
    auto* plus = new QLabel(QStringLiteral("+"), parent);
    plus->setObjectName(QStringLiteral("plusSign"));
    styleText(*plus, look::text::plusSign);
    return plus;
}

ComboRow::ComboRow(const QList<int>& cardValues, const QString& result, QWidget* parent)
    : QWidget(parent)
    , cardValues_(cardValues)
{
    setObjectName(QStringLiteral("comboRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype i = 0; i < cardValues.size(); ++i) {
        // A sign goes before each card but the first, so three cards get two signs.
        if (i > 0) {
            row->addSpacing(look::space::xs);
            row->addWidget(makePlusSign(this), 0, Qt::AlignVCenter);
            row->addSpacing(look::space::xs);
        }
        row->addWidget(new IlluCard(cardValues.at(i), this), 0, Qt::AlignVCenter);
    }
    row->addSpacing(look::space::sm);
    result_ = new FormulaLabel(result, look::text::formula, this);
    result_->setObjectName(QStringLiteral("comboResult"));
    row->addWidget(result_, 0, Qt::AlignVCenter);
    // Takes up the spare width, which keeps the cards together where reading starts.
    row->addStretch(1);

    QStringList spoken;
    for (int value : cardValues)
        spoken.append(QString::number(value));
    // One name for the whole row: the values 7 and 8 with the result "= 15" read "7 + 8 = 15". It
    // is put together once, from the constructor's arguments.
    setAccessibleName(spoken.join(QStringLiteral(" + ")) + u' ' + result);
}

ExampleRow::ExampleRow(const QList<int>& cardValues, int total, QWidget* parent)
    : QWidget(parent)
    , cardValues_(cardValues)
{
    setObjectName(QStringLiteral("exampleRow"));
    // Made without a parent, as it is no widget's main layout; addLayout() below hands it to the
    // column.
    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    for (qsizetype i = 0; i < cardValues.size(); ++i) {
        if (i > 0) {
            cards->addSpacing(look::space::xxs);
            cards->addWidget(makePlusSign(this), 0, Qt::AlignVCenter);
            cards->addSpacing(look::space::xxs);
        }
        cards->addWidget(new IlluCard(cardValues.at(i), this), 0, Qt::AlignVCenter);
    }
    cards->addSpacing(look::space::s);
    total_ = new FormulaLabel(QStringLiteral("= ") + QString::number(total), look::text::formulaTotal, this);
    total_->setObjectName(QStringLiteral("exampleTotal"));
    cards->addWidget(total_, 0, Qt::AlignVCenter);
    cards->addStretch(1);

    // Stays empty until setCaption() is called.
    caption_ = new list_detail::BodyText(look::text::smallBody, this);
    caption_->setObjectName(QStringLiteral("exampleCaption"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(cards);
    column->addSpacing(look::space::xs);
    column->addWidget(caption_);
}

void ExampleRow::setCaption(const QString& caption)
{
    caption_->setPlainBody(caption);
}

GuideSumBadge::GuideSumBadge(int total, QWidget* parent)
    : list_detail::RoundedBox(QColor::fromRgba(look::purple), QColor::fromRgba(look::gold), 1, look::radius::smallBadge, parent)
    , total_(total)
{
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("sumBadgeText"));
    styleText(*text_, look::text::smallBadge);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(look::space::sm, look::space::xs, look::space::sm, look::space::xs);
    layout->addWidget(text_);
    // Keeps the badge at the size its text and margins need, where a layout would otherwise
    // stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GuideSumBadge::setSumWord(const QString& word)
{
    // The word "Sum" with a total of 21 gives "Sum = 21". The total is kept from the constructor,
    // so a change of language only has to supply the new word.
    text_->setText(word + QStringLiteral(" = ") + QString::number(total_));
    setAccessibleNameIfChanged(*this, text_->text());
}

CrossedCard::CrossedCard(int cardValue, QWidget* parent)
    : QWidget(parent)
{
    card_ = new IlluCard(cardValue, this);
    // The card fixed its size in its own constructor, so size() is already valid here without a
    // layout.
    setFixedSize(card_->size());
    cross_ = new IconView(icons::cross, 36, QColor::fromRgba(look::crossOut), this);
    cross_->setObjectName(QStringLiteral("crossMark"));
    // Centres the mark by hand: one 36 wide and high would sit at 4, 16 on the 44 by 68 card. The
    // position is set once, which is enough because the widget's size is fixed. The mark was
    // created after the card, so it lies on top.
    cross_->move((width() - cross_->width()) / 2, (height() - cross_->height()) / 2);
    setAccessibleName(QString::number(cardValue) + QStringLiteral(" \u2715"));
}

}  // namespace dovrinel::settings_detail
