/*
 * Shows a reset button that gives way to a question with two answers, and reports the reset once
 * it is confirmed. ResetControl keeps the button and the question in one column and swaps them;
 * whether the question is hidden is the state that isAsking reads. ask opens the question, cancel
 * and confirm both close it through closeQuestion, and confirm then emits resetConfirmed, so the
 * erasing is left to whoever listens. TileButton draws all three buttons.
 */
#include "screens/statistics/reset.h"

#include "screens/list/list_parts.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace dovrinel::statistics_detail {

namespace {

constexpr int tilePadding = 16;
constexpr int tileHeight = 48;
constexpr int glyphSize = 20;
constexpr int iconGap = 10;

}  // namespace

TileButton::TileButton(char16_t icon, const look::TextStyle& style, QWidget* parent)
    : PaintedButton(parent)
    , icon_(icon)
    , style_(style)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // sizeHint and paintEvent measure with font(), so it has to match the style the text is
    // painted in.
    setFont(fontOf(style_));
}

void TileButton::setLabel(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

QSize TileButton::sizeHint() const
{
    // An icon of 0 means no icon, and then no room is kept for it.
    const int iconWidth = icon_ ? glyphSize + iconGap : 0;
    return {QFontMetrics(font()).horizontalAdvance(text()) + iconWidth + 2 * tilePadding, tileHeight};
}

void TileButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    list_detail::paintOptionTile(painter, rect(), {false, isHovered(), isDown(), showsKeyboardFocus()});

    // The icon and the text together, in the middle of the tile and in reading order.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    const int iconWidth = icon_ ? glyphSize + iconGap : 0;
    // At width 200 with an icon and 70 pixels of text, start is (200 - 70 - 30) / 2 = 50. Left to
    // right the icon is at 50 and the text at 80; right to left the text is at 50 and the icon at
    // 130.
    const int start = (width() - textWidth - iconWidth) / 2;
    const bool rightToLeft = isRightToLeft();
    const QRect iconBox(rightToLeft ? width() - start - glyphSize : start, (height() - glyphSize) / 2, glyphSize, glyphSize);
    if (icon_)
        paintIcon(painter, iconBox, icon_, glyphSize, QColor::fromRgba(style_.color));
    const int textStart = rightToLeft ? start : start + iconWidth;
    useTextStyle(painter, style_);
    painter.drawText(QRect(textStart, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute,
                     text());
}

ResetControl::ResetControl(QWidget* parent)
    : QWidget(parent)
{
    resetButton_ = new TileButton(icons::deleteBin, look::text::optionName, this);
    resetButton_->setObjectName(QStringLiteral("resetStatisticsButton"));

    question_ = new QWidget(this);
    question_->setObjectName(QStringLiteral("resetStatisticsQuestion"));
    setAccessibleRole(*question_, QAccessible::Grouping);
    questionText_ = new list_detail::BodyText(look::text::stressedBody, question_);
    questionText_->setObjectName(QStringLiteral("resetStatisticsQuestionText"));
    confirmButton_ = new TileButton(0, look::text::dangerOptionName, question_);
    confirmButton_->setObjectName(QStringLiteral("confirmResetButton"));
    cancelButton_ = new TileButton(0, look::text::optionName, question_);
    cancelButton_->setObjectName(QStringLiteral("cancelResetButton"));

    auto* answers = new QHBoxLayout;
    answers->setContentsMargins(0, 0, 0, 0);
    answers->setSpacing(look::space::sm);
    answers->addWidget(confirmButton_, 1);
    answers->addWidget(cancelButton_, 1);
    auto* questionColumn = new QVBoxLayout(question_);
    questionColumn->setContentsMargins(0, 0, 0, 0);
    questionColumn->setSpacing(look::space::sm);
    questionColumn->addWidget(questionText_);
    questionColumn->addLayout(answers);
    question_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(resetButton_);
    column->addWidget(question_);

    connect(resetButton_, &QAbstractButton::clicked, this, &ResetControl::ask);
    connect(cancelButton_, &QAbstractButton::clicked, this, &ResetControl::cancel);
    connect(confirmButton_, &QAbstractButton::clicked, this, &ResetControl::confirm);
}

void ResetControl::refreshTexts(const QString& reset, const QString& question, const QString& confirm,
                                const QString& cancel)
{
    resetButton_->setLabel(reset);
    questionText_->setPlainBody(question);
    question_->setAccessibleName(question);
    confirmButton_->setLabel(confirm);
    cancelButton_->setLabel(cancel);
}

bool ResetControl::isAsking() const
{
    // Asks isHidden and not isVisible, so the answer holds even while the whole page is not on
    // show.
    return !question_->isHidden();
}

void ResetControl::ask()
{
    if (isAsking())
        return;
    // Shown before the focus moves, as a button in a hidden question cannot take it.
    question_->show();
    // The safe answer has the focus; the tile hides only once the focus has left it, so Qt
    // does not pass it on by itself.
    cancelButton_->setFocus(Qt::OtherFocusReason);
    resetButton_->hide();
    emit asked();
}

void ResetControl::cancel()
{
    closeQuestion();
}

void ResetControl::confirm()
{
    // The question is closed first, so whoever handles the signal finds the control back at its
    // button.
    closeQuestion();
    emit resetConfirmed();
}

void ResetControl::closeQuestion()
{
    // Without an open question the focus stays where it is.
    if (!isAsking())
        return;
    // The order of ask the other way round: the button is shown, takes the focus, and then the
    // question hides with the answer that was clicked.
    resetButton_->show();
    resetButton_->setFocus(Qt::OtherFocusReason);
    question_->hide();
}

}  // namespace dovrinel::statistics_detail
