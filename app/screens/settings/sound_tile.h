#pragma once

#include "screens/settings/row_tile.h"

namespace dovrinel {

class SoundNotifier;

namespace settings_detail {

// The "Play sounds" switch, a whole-row tile like the odds' own: a gold check while the table is
// heard, an empty circle while it is silent. A click, Enter, Space or an assistive tool's
// toggle action turns it over; screen readers hear it as a checkable button.
class SoundTile : public RowTile {
    Q_OBJECT

public:
    explicit SoundTile(SoundNotifier& sound, QWidget* parent = nullptr);

protected:
    bool isChosen() const override { return isChecked(); }

private:
    // Shows the notifier's choice.
    void follow();

    SoundNotifier& sound_;
};

}  // namespace settings_detail
}  // namespace dovrinel
