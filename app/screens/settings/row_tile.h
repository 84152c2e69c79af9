#pragma once

#include "widgets/paint/painted_button.h"

#include <QRgb>

class QLabel;

namespace dovrinel {

class IconView;

namespace settings_detail {

// A whole-row tile in the look of the language tiles: a name at the start of the row and a mark
// at its end, on the option box (list_detail::paintOptionTile). The odds switch and the way to the
// statistics are such tiles; they decide what the mark shows and whether the box is chosen.
class RowTile : public PaintedButton {
    Q_OBJECT

public:
    // `name` names the tile's parts for tests and tools: "<name>Label", "<name>Mark".
    RowTile(const QString& name, char16_t glyph, QRgb markColor, QWidget* parent = nullptr);

    void refreshTexts(const QString& label);

    QSize sizeHint() const override;

protected:
    QLabel* label() const { return label_; }
    IconView* mark() const { return mark_; }
    // Whether the box is painted as chosen.
    virtual bool isChosen() const { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_ = nullptr;
    IconView* mark_ = nullptr;
};

}  // namespace settings_detail
}  // namespace dovrinel
