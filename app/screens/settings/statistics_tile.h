#pragma once

#include "screens/settings/row_tile.h"

namespace dovrinel::settings_detail {

// The way to the statistics as a whole-row tile: its name and a chevron that points on in the
// reading direction. A click, Enter or Space opens them.
class StatisticsTile : public RowTile {
    Q_OBJECT

public:
    explicit StatisticsTile(QWidget* parent = nullptr);
};

}  // namespace dovrinel::settings_detail
