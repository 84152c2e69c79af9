/*
 * Sets up the look of a plain, uncheckable row; opening the statistics is left to the screen,
 * which connects to its click.
 */
#include "screens/settings/statistics_tile.h"

#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QLabel>

namespace dovrinel::settings_detail {

StatisticsTile::StatisticsTile(QWidget* parent)
    : RowTile(QStringLiteral("openStatistics"), icons::chevronForward, look::gold, parent)
{
    setObjectName(QStringLiteral("openStatisticsTile"));
    styleText(*label(), look::text::optionName);
    // In a right-to-left language such as Hebrew, onward is to the left.
    mark()->setMirroredInRightToLeft(true);
}

}  // namespace dovrinel::settings_detail
