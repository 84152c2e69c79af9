#pragma once

#include "screens/settings/row_tile.h"

#include <functional>

namespace dovrinel::settings_detail {

// A stored on/off choice as a whole-row tile ("Show odds", "Play sounds"): its name and a mark
// that is a gold check while the choice is on and an empty circle while it is off. A click,
// Enter, Space or an assistive tool's toggle action turns it over; screen readers hear it as a
// checkable button.
class SwitchTile : public RowTile {
    Q_OBJECT

public:
    SwitchTile(const QString& name, std::function<bool()> isOn, std::function<void(bool)> turn,
               QWidget* parent = nullptr);

    // Shows the choice as it now stands; connected to the choice's change signal.
    void follow();

protected:
    bool isChosen() const override { return isChecked(); }

private:
    std::function<bool()> isOn_;
    std::function<void(bool)> turn_;
};

}  // namespace dovrinel::settings_detail
