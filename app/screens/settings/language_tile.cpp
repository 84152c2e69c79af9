/*
 * Shows one language as a checkable tile and switches to it on a click. The click only asks the
 * text service for the change; the tile's look follows when its owner calls refresh(), which
 * compares the service's current language with the tile's own. That result is kept in selected_
 * and drives the label, badge, check mark and frame together. Call refresh() once after
 * construction, since the label has no text before it, and again after each language change.
 */
#include "screens/settings/language_tile.h"

#include "platform/language_tag.h"
#include "screens/list/list_parts.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace dovrinel::settings_detail {

CodeBadge::CodeBadge(const QString& code, QWidget* parent)
    : QWidget(parent)
    , code_(code)
{
    setFixedSize(36, 24);
    // Lets the pointer through to the tile beneath, so hovering and clicking over the badge act on
    // the tile.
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
    painter.setBrush(QColor::fromRgba(selected_ ? look::gold : look::optionBadgeFill));
    painter.drawRoundedRect(QRectF(rect()), look::radius::codeTag, look::radius::codeTag);
    useTextStyle(painter, selected_ ? look::text::chosenCodeTag : look::text::codeTag);
    painter.drawText(rect(), Qt::AlignCenter, code_);
}

LanguageTile::LanguageTile(Texts& texts, const QString& code, const QString& targetLocale,
                           QWidget* parent)
    : PaintedButton(parent)
    , texts_(texts)
    , targetLocale_(targetLocale)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    // The height is held at sizeHint(), while the width may follow the column.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    badge_ = new CodeBadge(code, this);
    badge_->setObjectName(QStringLiteral("languageBadge"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("languageLabel"));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    check_ = new IconView(icons::checkCircle, 20, QColor::fromRgba(look::gold), this);
    check_->setObjectName(QStringLiteral("languageCheck"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::space::l, look::space::m, look::space::l, look::space::m);
    row->setSpacing(0);
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    row->addSpacing(look::space::m);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(check_, 0, Qt::AlignVCenter);

    // The service is used through a reference at the time of the click, so it has to outlive the
    // tile.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The service ignores a switch to the language already in use.
        texts_.changeLanguage(targetLocale_);
    });
}

QSize LanguageTile::sizeHint() const
{
    // The fallback size serves only a call made before the constructor has created the row.
    return layout() ? layout()->sizeHint() : QSize(200, 48);
}

void LanguageTile::refresh(const QString& label)
{
    // "he_IL" and "he" name the same language: countries and scripts are not compared.
    selected_ = languageCodeOf(texts_.currentLanguage()) == languageCodeOf(targetLocale_);
    // A click can flip a checkable button's state by itself, so the state is set here again from
    // the language really in use.
    setChecked(selected_);
    label_->setText(label);
    styleText(*label_, selected_ ? look::text::chosenOptionName : look::text::optionName);
    badge_->setSelected(selected_);
    // Kept in the layout (only made invisible) so the row's height never changes.
    QSizePolicy keep = check_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // The policy has to be in place before the icon is hidden, or the row would close up around
    // it.
    check_->setSizePolicy(keep);
    check_->setVisible(selected_);
    // Read as the language it stands for; the code beside it is for the eye.
    setAccessibleName(label);
    update();
}

void LanguageTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The state is filled by position, so these values must keep the order of OptionTileState's
    // fields: selected, hovered, down, keyboard focus. Selection comes from selected_ and not from
    // isChecked(), so a click alone does not move the gold frame.
    list_detail::paintOptionTile(painter, rect(), {selected_, isHovered(), isDown(), showsKeyboardFocus()});
}

}  // namespace dovrinel::settings_detail
