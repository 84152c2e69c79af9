#pragma once

#include "widgets/paint/painted_button.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace dovrinel {

struct AppPalette;
class Texts;
class PaletteNotifier;

namespace settings_detail {

// One palette's swatch: its colour stripes over its name, framed; a button as a whole.
// The selection's border (and the glow its picker paints around it) fades in and out.
class PaletteSwatch : public PaintedButton {
    Q_OBJECT

public:
    static constexpr int stripHeight = 28;

    PaletteSwatch(int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isSelected() const { return selected_; }
    // 0 when plainly framed, 1 when fully selected; in between while it changes.
    qreal selection() const { return selection_; }

    // `animated` is false for the first state a swatch is built with.
    void setSelected(bool selected, bool animated = true);
    void setName(const QString& name);
    QString name() const { return name_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectionStepped();

protected:
    void paintEvent(QPaintEvent* event) override;
    // The selection follows the palette holder, not the click itself.
    void nextCheckState() override {}

private:
    const AppPalette& palette() const;

    int index_;
    QString name_;
    bool selected_ = false;
    qreal selection_ = 0;
    QVariantAnimation* animation_ = nullptr;
};

// The five palettes side by side in reading order; a tap selects one for the whole game.
// The picker paints the glow of the selected swatch around it, so it reserves `glowPad`
// on every side of the swatches.
class PalettePicker : public QWidget {
    Q_OBJECT

public:
    static constexpr int glowPad = 8;
    static constexpr int swatchMargin = 3;

    PalettePicker(PaletteNotifier& palette, QWidget* parent = nullptr);

    void refreshTexts(const Texts& texts);
    PaletteSwatch* swatch(int index) const { return swatches_.at(static_cast<std::size_t>(index)); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSelected(int index, bool animated);

    PaletteNotifier& palette_;
    std::array<PaletteSwatch*, 5> swatches_{};
};

}  // namespace settings_detail
}  // namespace dovrinel
