/*
 * Binds a checkable row to the notifier that holds the choice to show odds, in both directions.
 * Turning the tile writes to the notifier, and a change of the notifier, whoever made it, comes
 * back through follow, which sets the checked state, text style and mark. The notifier is held by
 * reference and must outlive the tile. The label stays empty until refreshTexts is called.
 */
#include "screens/settings_screen_odds_tile.h"

#include "providers/odds_provider.h"
#include "screens/settings_screen_common.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace dovrinel::settings_detail {

OddsTile::OddsTile(OddsNotifier& odds, QWidget* parent)
    : PaintedButton(parent)
    , odds_(odds)
{
    setObjectName(QStringLiteral("showOddsTile"));
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("showOddsLabel"));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_ = new IconView(icons::emptyCircle, 20, QColor::fromRgba(look::optionBorder), this);
    mark_->setObjectName(QStringLiteral("showOddsMark"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(mark_, 0, Qt::AlignVCenter);

    // However the tile is turned (a toggle action of an assistive tool emits no click), the
    // choice follows it.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Ends the circle: when follow checks the tile, toggled fires with the value the notifier
        // already has, and nothing is written back.
        if (on != odds_.showOdds())
            odds_.setShowOdds(on);
    });
    connect(&odds_, &OddsNotifier::showOddsChanged, this, &OddsTile::follow);
    // Takes over the present choice, since the signal reports only later changes.
    follow();
}

QSize OddsTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(200, 48);
}

void OddsTile::refreshTexts(const QString& label)
{
    label_->setText(label);
    setAccessibleName(label);
}

void OddsTile::follow()
{
    const bool on = odds_.showOdds();
    // Emits toggled only if the state really changes, so following an unchanged choice is
    // harmless.
    setChecked(on);
    styleText(*label_, on ? look::text::chosenOptionName : look::text::optionName);
    mark_->setGlyph(on ? icons::checkCircle : icons::emptyCircle);
    mark_->setColor(QColor::fromRgba(on ? look::gold : look::optionBorder));
    update();
}

void OddsTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOptionTile(painter, rect(), {isChecked(), isHovered(), isDown(), showsKeyboardFocus()});
}

}  // namespace dovrinel::settings_detail
