#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

#include <array>

class QPainter;

namespace dovrinel {

// Glyphs of the Material Icons font that the game draws.
namespace icons {
inline constexpr char16_t star = 0xE838;
inline constexpr char16_t trophy = 0xEA23;
inline constexpr char16_t cross = 0xE5CD;
inline constexpr char16_t person = 0xE7FD;
inline constexpr char16_t veryUnhappyFace = 0xE814;
inline constexpr char16_t gear = 0xE8B8;
inline constexpr char16_t bolt = 0xEA0B;
inline constexpr char16_t palette = 0xE40A;
inline constexpr char16_t globe = 0xE894;
inline constexpr char16_t checkCircle = 0xE86C;
inline constexpr char16_t openBook = 0xEA19;
inline constexpr char16_t finishFlag = 0xF06E;
inline constexpr char16_t stackedCards = 0xE41D;
inline constexpr char16_t sparkles = 0xE65F;
inline constexpr char16_t squareFrame = 0xE3C6;
inline constexpr char16_t flag = 0xE153;
inline constexpr char16_t die = 0xEB40;
inline constexpr char16_t noteWithPencil = 0xE745;
inline constexpr char16_t arrowBack = 0xE5C4;
inline constexpr char16_t arrowForward = 0xE5C8;
inline constexpr char16_t plus = 0xE145;
inline constexpr char16_t trendingUp = 0xE8E5;
inline constexpr char16_t emptyCircle = 0xE836;
inline constexpr char16_t barChart = 0xE26B;
inline constexpr char16_t chevronForward = 0xE5CC;
inline constexpr char16_t info = 0xE88E;
inline constexpr char16_t showChart = 0xE6E1;
inline constexpr char16_t balance = 0xEAF6;
inline constexpr char16_t deleteBin = 0xE872;
inline constexpr char16_t speaker = 0xE050;

// Every glyph above: their outlines are read together, once.
inline constexpr std::array all = {star, trophy, cross, person, veryUnhappyFace, gear, bolt,
                                   palette, globe, checkCircle, openBook, finishFlag,
                                   stackedCards, sparkles, squareFrame, flag, die,
                                   noteWithPencil, arrowBack, arrowForward, plus, trendingUp,
                                   emptyCircle, barChart, chevronForward, info, showChart,
                                   balance, deleteBin, speaker};
}  // namespace icons

// Reads the outlines of every glyph in icons::all from the bundled icon font, once for the
// whole program. Safe to call from any thread once the QGuiApplication exists: the start-up
// calls it on a second thread, and otherwise the first icon painted does.
void prepareIconOutlines();

// Whether the outlines have been read already; asking does not read them.
bool iconOutlinesReady();

// Paints one glyph, `size` logical pixels high, centred in `box`. The glyphs are outlines
// read straight from the bundled icon font, so drawing them needs no font matching.
void paintIcon(QPainter& painter, const QRectF& box, char16_t glyph, qreal size, const QColor& color);

// One glyph painted into a pixmap of `size` logical pixels at the given device pixel ratio.
QPixmap iconPixmap(char16_t glyph, int size, const QColor& color, qreal devicePixelRatio = 2.0);

}  // namespace dovrinel
