#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QObject>

#include <array>

namespace dovrinel {

class Preferences;

// The gold accent shared by every screen and every palette.
inline constexpr QRgb goldAccent = 0xFFD4AF37;

// One of the five fixed colour schemes of the screens.
struct AppPalette {
    const char* nameKey;
    QRgb primaryColor;
    QRgb secondaryColor;
    QRgb darkColor;
    std::array<QRgb, 3> swatchColors;

    // Vertical background gradient, primary at the top, secondary at the bottom,
    // spanning `height` logical pixels.
    QLinearGradient gradient(qreal height) const;
};

inline constexpr int paletteCount = 5;

inline constexpr std::array<AppPalette, paletteCount> appPalettes{{
    {"palette_green", 0xFF1B4332, 0xFF2D6A4F, 0xFF152B22, {0xFF1B4332, 0xFF2D6A4F, goldAccent}},
    {"palette_navy", 0xFF0A1628, 0xFF1A3A5C, 0xFF06101C, {0xFF0A1628, 0xFF1A3A5C, goldAccent}},
    {"palette_burgundy", 0xFF3D0816, 0xFF7B1F2E, 0xFF25050E, {0xFF3D0816, 0xFF7B1F2E, goldAccent}},
    {"palette_purple", 0xFF1E0A3C, 0xFF3D1A6E, 0xFF130525, {0xFF1E0A3C, 0xFF3D1A6E, goldAccent}},
    {"palette_charcoal", 0xFF141414, 0xFF2A2A2A, 0xFF0A0A0A, {0xFF141414, 0xFF2A2A2A, goldAccent}},
}};

// Holds the palette index (0..4), restores it from the preferences at creation and
// stores every selection.
class PaletteNotifier : public QObject {
    Q_OBJECT

public:
    explicit PaletteNotifier(Preferences& preferences, QObject* parent = nullptr);

    int index() const { return index_; }
    const AppPalette& palette() const { return appPalettes[static_cast<std::size_t>(index_)]; }

    // Publishes the index at once, then stores it (also when it is already current).
    void setPalette(int index);

signals:
    void paletteChanged(int index);

private:
    void load();

    Preferences& preferences_;
    int index_ = 0;
};

}  // namespace dovrinel
