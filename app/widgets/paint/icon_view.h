#pragma once

#include <QColor>
#include <QWidget>

namespace dovrinel {

// One glyph of the icon set as a widget. Arrows can follow the reading direction: mirrored,
// they point the other way in a right-to-left layout.
class IconView : public QWidget {
    Q_OBJECT

public:
    IconView(char16_t glyph, int size, const QColor& color, QWidget* parent = nullptr);

    void setGlyph(char16_t glyph);
    void setColor(const QColor& color);
    void setMirroredInRightToLeft(bool mirrored);

    char16_t glyph() const { return glyph_; }
    QColor color() const { return color_; }
    // Whether the glyph is drawn mirrored right now.
    bool isMirrored() const { return mirroredInRightToLeft_ && isRightToLeft(); }

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    char16_t glyph_;
    int size_;
    QColor color_;
    bool mirroredInRightToLeft_ = false;
};

}  // namespace dovrinel
