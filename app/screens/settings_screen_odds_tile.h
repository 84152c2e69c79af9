#pragma once

#include "widgets/painted_button.h"

class QLabel;

namespace dovrinel {

class IconView;
class OddsNotifier;

namespace settings_detail {

// The "Show odds" switch as a whole-row tile in the look of the language tiles: its name and a
// mark that is a gold check while the odds are shown and an empty circle while they are not.
// A click, Enter, Space or an assistive tool's toggle action turns it over; screen readers hear
// it as a checkable button.
class OddsTile : public PaintedButton {
    Q_OBJECT

public:
    explicit OddsTile(OddsNotifier& odds, QWidget* parent = nullptr);

    void refreshTexts(const QString& label);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the notifier's choice.
    void follow();

    OddsNotifier& odds_;
    QLabel* label_ = nullptr;
    IconView* mark_ = nullptr;
};

}  // namespace settings_detail
}  // namespace dovrinel
