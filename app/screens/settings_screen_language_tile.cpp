/*
 * Draws one language of the settings as a checkable row: a badge with its code, its name and a
 * check mark. A click asks Texts for the tile's locale and leaves the look alone. The look changes
 * in refresh, which compares the current language with the tile's, then restyles label, badge and
 * check together. The owner has to call refresh to fill in the name and again after a language
 * change.
 */
#include "screens/settings_screen_language_tile.h"

#include "platform/language_tag.h"
#include "screens/settings_screen_common.h"
#include "widgets/icons.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace dovrinel::settings_detail {

CodeBadge::CodeBadge(const QString& code, QWidget* parent)
    : QWidget(parent)
    , code_(code)
{
    // The size is fixed, so a longer code does not widen the badge or shift the names beside it.
    setFixedSize(36, 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CodeBadge::setSelected(bool selected)
{
    selected_ = selected;
    update();
}

void CodeBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected_ ? gold : whiteAlpha(0.2));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setFont(textFont(12, true, false, 0.5));
    painter.setPen(selected_ ? QColor(Qt::black) : whiteAlpha(0.7));
    painter.drawText(rect(), Qt::AlignCenter, code_);
}

LanguageTile::LanguageTile(Texts& texts, const QString& code, const QString& targetLocale,
                           QWidget* parent)
    : PaintedButton(parent)
    , texts_(texts)
    , targetLocale_(targetLocale)
{
    setCheckable(true);
    // A mouse click does not take the focus, so clicking does not bring up the dotted ring of
    // paintEvent.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    badge_ = new CodeBadge(code, this);
    badge_->setObjectName(QStringLiteral("languageBadge"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("languageLabel"));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    check_ = new IconView(icons::checkCircle, 20, gold, this);
    check_->setObjectName(QStringLiteral("languageCheck"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(check_, 0, Qt::AlignVCenter);

    connect(this, &QAbstractButton::clicked, this, [this] {
        // The service ignores a switch to the language already in use.
        texts_.changeLanguage(targetLocale_);
    });
}

// The vertical policy is Fixed, so this height is the row's height. With a label no taller than
// the 24-pixel badge it is 12 + 24 + 12 = 48, the same as the fallback used without a layout.
QSize LanguageTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(200, 48);
}

void LanguageTile::refresh(const QString& label)
{
    // "he_IL" and "he" name the same language: countries and scripts are not compared.
    selected_ = languageCodeOf(texts_.currentLanguage()) == languageCodeOf(targetLocale_);
    setChecked(selected_);
    label_->setText(label);
    label_->setFont(textFont(16, selected_));
    setTextColor(label_, selected_ ? gold : whiteAlpha(0.7));
    badge_->setSelected(selected_);
    // Kept in the layout (only made invisible) so the row's height never changes.
    QSizePolicy keep = check_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    check_->setSizePolicy(keep);
    check_->setVisible(selected_);
    // The code is read out before the name, as in "EN English".
    setAccessibleName(badge_->code() + u' ' + label);
    update();
}

void LanguageTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = selected_ ? 1.5 : 1.0;
    const qreal inset = border / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

    // Hover and press add up: a selected tile that is hovered and held down gets 0.10 + 0.04 +
    // 0.04 = 0.18, an idle unselected one 0.04.
    double fill = selected_ ? 0.10 : 0.04;
    if (isHovered())
        fill += 0.04;
    if (isDown())
        fill += 0.04;
    painter.setBrush(whiteAlpha(fill));
    painter.setPen(QPen(selected_ ? gold : whiteAlpha(0.15), border));
    painter.drawRoundedRect(box, 12 - inset, 12 - inset);

    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(whiteAlpha(0.8), 1, Qt::DotLine));
        // The ring lies 3.5 pixels inside the edge, clear of the border, and its smaller radius
        // keeps it parallel to the outer corners.
        painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 9, 9);
    }
}

}  // namespace dovrinel::settings_detail
