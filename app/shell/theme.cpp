/*
 * Builds a dark QPalette from one seed colour. Surfaces, highlights and links go through tone,
 * which keeps the seed's hue and sets a given lightness, while ordinary text, shadow and disabled
 * colours come from look and ignore the seed. Roles are first set for all colour groups at once,
 * then a few are overridden for the disabled group.
 */
#include "shell/theme.h"

#include "widgets/paint/look.h"

#include <QColor>

namespace dovrinel {

namespace {

// Keeps the hue, takes nine tenths of the saturation (0.5 becomes 0.45) and replaces the
// lightness. The result is opaque whatever the seed's alpha, and a grey seed, having saturation 0,
// gives greys.
QColor tone(const QColor& seed, double lightness)
{
    return QColor::fromHslF(seed.hslHueF(), std::min(1.0f, seed.hslSaturationF() * 0.9f),
                            static_cast<float>(lightness));
}

}  // namespace

QPalette darkPaletteFromSeed(QRgb seed)
{
    const QColor base = QColor::fromRgba(seed);
    QPalette palette;
    palette.setColor(QPalette::Window, tone(base, 0.08));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(look::themeText));
    palette.setColor(QPalette::Base, tone(base, 0.06));
    palette.setColor(QPalette::AlternateBase, tone(base, 0.11));
    palette.setColor(QPalette::ToolTipBase, tone(base, 0.16));
    palette.setColor(QPalette::ToolTipText, QColor::fromRgba(look::themeToolTipText));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(look::themePlaceholderText));
    palette.setColor(QPalette::Text, QColor::fromRgba(look::themeText));
    palette.setColor(QPalette::Button, tone(base, 0.16));
    palette.setColor(QPalette::ButtonText, QColor::fromRgba(look::themeText));
    palette.setColor(QPalette::BrightText, QColor::fromRgba(look::themeBrightText));
    palette.setColor(QPalette::Light, tone(base, 0.30));
    palette.setColor(QPalette::Midlight, tone(base, 0.22));
    palette.setColor(QPalette::Mid, tone(base, 0.14));
    palette.setColor(QPalette::Dark, tone(base, 0.05));
    palette.setColor(QPalette::Shadow, QColor::fromRgba(look::themeShadow));
    palette.setColor(QPalette::Highlight, tone(base, 0.62));
    palette.setColor(QPalette::HighlightedText, tone(base, 0.08));
    palette.setColor(QPalette::Link, tone(base, 0.72));
    palette.setColor(QPalette::LinkVisited, tone(base, 0.60));
    const QColor disabledText = QColor::fromRgba(look::textDisabled);
    // setColor without a group writes every group, Disabled included, so these overrides must stay
    // after the calls above or they would be overwritten.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor::fromRgba(look::disabledFill));
    return palette;
}

}  // namespace dovrinel
