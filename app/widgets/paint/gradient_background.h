#pragma once

#include <QWidget>

namespace dovrinel {

class PaletteNotifier;

// A page painted with the current palette's vertical gradient; repaints whenever the
// palette changes.
class GradientBackground : public QWidget {
    Q_OBJECT

public:
    explicit GradientBackground(PaletteNotifier& palette, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteNotifier& palette_;
};

}  // namespace dovrinel
