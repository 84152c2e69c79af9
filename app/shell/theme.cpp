#include "shell/theme.h"

#include <QColor>

namespace dovrinel {

namespace {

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
    palette.setColor(QPalette::WindowText, QColor(0xE8, 0xF0, 0xEC));
    palette.setColor(QPalette::Base, tone(base, 0.06));
    palette.setColor(QPalette::AlternateBase, tone(base, 0.11));
    palette.setColor(QPalette::ToolTipBase, tone(base, 0.16));
    palette.setColor(QPalette::ToolTipText, QColor(0xF2, 0xF7, 0xF4));
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 110));
    palette.setColor(QPalette::Text, QColor(0xE8, 0xF0, 0xEC));
    palette.setColor(QPalette::Button, tone(base, 0.16));
    palette.setColor(QPalette::ButtonText, QColor(0xE8, 0xF0, 0xEC));
    palette.setColor(QPalette::BrightText, QColor(0xFF, 0xB4, 0xAB));
    palette.setColor(QPalette::Light, tone(base, 0.30));
    palette.setColor(QPalette::Midlight, tone(base, 0.22));
    palette.setColor(QPalette::Mid, tone(base, 0.14));
    palette.setColor(QPalette::Dark, tone(base, 0.05));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, tone(base, 0.62));
    palette.setColor(QPalette::HighlightedText, tone(base, 0.08));
    palette.setColor(QPalette::Link, tone(base, 0.72));
    palette.setColor(QPalette::LinkVisited, tone(base, 0.60));
    const QColor disabledText(255, 255, 255, 97);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x9E, 0x9E, 0x9E, 102));
    return palette;
}

}  // namespace dovrinel
