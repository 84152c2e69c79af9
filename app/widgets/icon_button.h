#pragma once

#include <QAbstractButton>
#include <QColor>

namespace dovrinel {

// A flat round button showing one glyph of the icon font, with a hover and focus halo.
class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    IconButton(char16_t glyph, const QColor& color, int glyphSize = 24, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    char16_t glyph_;
    QColor color_;
    int glyphSize_;
    bool hovered_ = false;
    // The halo marks keyboard focus only, not focus handed over after a click.
    bool keyboardFocus_ = false;
};

}  // namespace dovrinel
