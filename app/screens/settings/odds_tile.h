#pragma once

#include "screens/settings/row_tile.h"

namespace dovrinel {

class OddsNotifier;

namespace settings_detail {

// The "Show odds" switch as a whole-row tile: its name and a mark that is a gold check while the
// odds are shown and an empty circle while they are not. A click, Enter, Space or an assistive
// tool's toggle action turns it over; screen readers hear it as a checkable button.
class OddsTile : public RowTile {
    Q_OBJECT

public:
    explicit OddsTile(OddsNotifier& odds, QWidget* parent = nullptr);

protected:
    bool isChosen() const override { return isChecked(); }

private:
    // Shows the notifier's choice.
    void follow();

    OddsNotifier& odds_;
};

}  // namespace settings_detail
}  // namespace dovrinel
