/*
 * A checkable row that mirrors the notifier's sound choice: turning the tile writes to the
 * notifier, and the notifier's change signal runs follow(), which redraws the tile from the stored
 * value.
 */
#include "screens/settings/sound_tile.h"

#include "providers/sound_provider.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QLabel>

namespace dovrinel::settings_detail {

SoundTile::SoundTile(SoundNotifier& sound, QWidget* parent)
    : RowTile(QStringLiteral("soundOn"), icons::emptyCircle, look::optionBorder, parent)
    , sound_(sound)
{
    setObjectName(QStringLiteral("soundTile"));
    // Must come before follow(), since setChecked() does nothing on a button that is not
    // checkable.
    setCheckable(true);
    // A toggle action of an assistive tool emits no click: the choice follows the tile itself.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // When follow() changes the check, toggled fires too; the comparison keeps that echo from
        // being written back.
        if (on != sound_.soundOn())
            sound_.setSoundOn(on);
    });
    connect(&sound_, &SoundNotifier::soundOnChanged, this, &SoundTile::follow);
    follow();
}

void SoundTile::follow()
{
    const bool on = sound_.soundOn();
    setChecked(on);
    styleText(*label(), on ? look::text::chosenOptionName : look::text::optionName);
    mark()->setGlyph(on ? icons::checkCircle : icons::emptyCircle);
    mark()->setColor(QColor::fromRgba(on ? look::gold : look::optionBorder));
    update();
}

}  // namespace dovrinel::settings_detail
