#include "screens/settings/switch_tile.h"

#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QLabel>

namespace dovrinel::settings_detail {

SwitchTile::SwitchTile(const QString& name, std::function<bool()> isOn, std::function<void(bool)> turn,
                       QWidget* parent)
    : RowTile(name, icons::emptyCircle, look::optionBorder, parent)
    , isOn_(std::move(isOn))
    , turn_(std::move(turn))
{
    setCheckable(true);
    // However the tile is turned (a toggle action of an assistive tool emits no click), the
    // choice follows it.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on != isOn_())
            turn_(on);
    });
    follow();
}

void SwitchTile::follow()
{
    const bool on = isOn_();
    setChecked(on);
    styleText(*label(), on ? look::text::chosenOptionName : look::text::optionName);
    mark()->setGlyph(on ? icons::checkCircle : icons::emptyCircle);
    mark()->setColor(QColor::fromRgba(on ? look::gold : look::optionBorder));
    update();
}

}  // namespace dovrinel::settings_detail
