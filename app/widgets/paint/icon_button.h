#pragma once

#include "widgets/paint/painted_button.h"

#include <QColor>

namespace dovrinel {

// A flat round button showing one glyph of the icon font, with a hover and focus halo.
class IconButton : public PaintedButton {
    Q_OBJECT

public:
    IconButton(char16_t glyph, const QColor& color, int glyphSize = 24, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t glyph_;
    QColor color_;
    int glyphSize_;
};

}  // namespace dovrinel
