#pragma once

#include "widgets/painted_button.h"

class QLabel;

namespace dovrinel {

class IconView;

namespace settings_detail {

// The way to the statistics: a whole-row tile in the look of the language tiles, its name and
// a chevron that points on in the reading direction. A click, Enter or Space opens them.
class StatisticsTile : public PaintedButton {
    Q_OBJECT

public:
    explicit StatisticsTile(QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    IconView* chevron() const { return chevron_; }

    void refreshTexts(const QString& label);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_ = nullptr;
    IconView* chevron_ = nullptr;
};

}  // namespace settings_detail
}  // namespace dovrinel
