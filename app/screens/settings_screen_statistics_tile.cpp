/*
 * Sets up the row that leads to the statistics on top of RowTile: its names, its text style and a
 * forward chevron that flips in right-to-left layouts.
 */
#include "screens/settings_screen_statistics_tile.h"

#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/look.h"
#include "widgets/text_style.h"

#include <QLabel>

namespace dovrinel::settings_detail {

StatisticsTile::StatisticsTile(QWidget* parent)
    : RowTile(QStringLiteral("openStatistics"), icons::chevronForward, look::gold, parent)
{
    setObjectName(QStringLiteral("openStatisticsTile"));
    styleText(*label(), look::text::optionName);
    mark()->setMirroredInRightToLeft(true);
}

}  // namespace dovrinel::settings_detail
