/*
 * Ties a checkable row tile to the odds notifier in both directions. A toggle writes the choice to
 * the notifier, and its change signal brings follow() round to redraw the tile from the notifier's
 * value.
 */
#include "screens/settings/odds_tile.h"

#include "providers/odds/odds_provider.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QLabel>

namespace dovrinel::settings_detail {

OddsTile::OddsTile(OddsNotifier& odds, QWidget* parent)
    : RowTile(QStringLiteral("showOdds"), icons::emptyCircle, look::optionBorder, parent)
    , odds_(odds)
{
    setObjectName(QStringLiteral("showOddsTile"));
    setCheckable(true);
    // However the tile is turned (a toggle action of an assistive tool emits no click), the
    // choice follows it.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // follow() calls setChecked(), which emits toggled again when the state flips. The
        // notifier already holds that value by then, so this test ends the round trip.
        if (on != odds_.showOdds())
            odds_.setShowOdds(on);
    });
    connect(&odds_, &OddsNotifier::showOddsChanged, this, &OddsTile::follow);
    follow();
}

void OddsTile::follow()
{
    const bool on = odds_.showOdds();
    setChecked(on);
    styleText(*label(), on ? look::text::chosenOptionName : look::text::optionName);
    mark()->setGlyph(on ? icons::checkCircle : icons::emptyCircle);
    mark()->setColor(QColor::fromRgba(on ? look::gold : look::optionBorder));
    update();
}

}  // namespace dovrinel::settings_detail
