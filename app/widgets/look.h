#pragma once

// The fixed look of every screen: the colours that do not change with the palette and the
// corner radii (the animations' lengths are in platform/timings.h). The five palettes are in
// providers/palette_provider.h. Colours are 0xAARRGGBB; paint with QColor::fromRgba
// (a QColor built straight from a QRgb drops its alpha).

#include "providers/palette_provider.h"

#include <QPointF>
#include <QRgb>
#include <QString>
#include <QtGlobal>

namespace dovrinel::look {

// White or black at an opacity out of 255.
constexpr QRgb whiteAt(int alpha) { return qRgba(255, 255, 255, alpha); }
constexpr QRgb blackAt(int alpha) { return qRgba(0, 0, 0, alpha); }
// White at an opacity from 0 to 1 (a language tile adds up its fill in steps).
constexpr QRgb whiteAt(double opacity) { return whiteAt(qRound(255 * opacity)); }

// "rgba(r, g, b, a)" for style sheets.
QString css(QRgb color);

// --- Accents --------------------------------------------------------------------------------

// The gold accent of titles, amounts, borders and gold buttons (the palettes show it too).
inline constexpr QRgb gold = goldAccent;
// The gold at an opacity out of 255.
constexpr QRgb goldAt(int alpha) { return qRgba(qRed(gold), qGreen(gold), qBlue(gold), alpha); }
inline constexpr QRgb goldHover = 0xFFE0BE4E;
inline constexpr QRgb goldPressed = 0xFFB8962C;
// The settings screen's back arrow under the pointer and held down.
inline constexpr QRgb backButtonHover = goldAt(36);
inline constexpr QRgb backButtonPressed = goldAt(64);

// The table's deep red: the draw and confirm buttons, the chips, a card back without art and
// the page that reports a failed start.
inline constexpr QRgb tableRed = 0xFF8B0000;
// The elvarun button, and the sum badge the rules guide shows beside it.
inline constexpr QRgb purple = 0xFF6A0DAD;
// The stop button, and the blank card of the rules guide.
inline constexpr QRgb slate = 0xFF2C3E50;

// --- Text and icons --------------------------------------------------------------------------

// Labels on buttons, banners and badges; titles of the rules guide.
inline constexpr QRgb textBright = 0xFFFFFFFF;
// Text on gold: gold buttons, selected digits, the selected language code.
inline constexpr QRgb textOnGold = 0xFF000000;
// Headings of the hands, the round number, the bank after the game, body text, the gears.
inline constexpr QRgb textMuted = whiteAt(179);
// Small captions, palette names, the "+" between cards and the clear button's cross.
inline constexpr QRgb textCaption = whiteAt(138);
// The dealer's note about the hidden card and a disabled chip's label.
inline constexpr QRgb textFaint = whiteAt(98);
// Disabled buttons' text and icons.
inline constexpr QRgb textDisabled = whiteAt(97);
// "Bet:" before the stake.
inline constexpr QRgb betLabelText = whiteAt(222);
// The game's name in Hebrew under the title of the setup screen.
inline constexpr QRgb setupSubtitle = whiteAt(153);
// The rules guide's outcomes of a round.
inline constexpr QRgb ruleWinText = 0xFF69F0AE;
inline constexpr QRgb ruleLoseText = 0xFFFF5252;
// The message of the page that reports a failed start.
inline constexpr QRgb errorText = 0xFFFFEB3B;

// --- Surfaces and lines -----------------------------------------------------------------------

// The dark panels over the gradient: the bank panel, the bet panel, the rules guide's cards.
inline constexpr QRgb panelFill = blackAt(77);
// The thin rules between the table's bands.
inline constexpr QRgb ruleLine = whiteAt(61);
// The light outline of the buttons that are not gold: the stop button, the clear disc.
inline constexpr QRgb buttonOutline = whiteAt(98);
// A disabled action button's fill and border.
inline constexpr QRgb disabledButtonFill = whiteAt(31);
// The wash over a clear round button under the pointer and held down.
inline constexpr QRgb hoverWash = whiteAt(26);
inline constexpr QRgb pressWash = whiteAt(46);
// The bank field's outline while it does not have the focus.
inline constexpr QRgb fieldOutline = whiteAt(77);
// The rules guide's card border.
inline constexpr QRgb ruleCardBorder = whiteAt(26);
// The language code badge of a language not in use.
inline constexpr QRgb codeBadgeFill = whiteAt(51);
// A palette swatch's or a language tile's frame while not selected, under the pointer and
// held down.
inline constexpr QRgb optionBorder = whiteAt(38);
inline constexpr QRgb optionBorderHover = whiteAt(77);
inline constexpr QRgb optionBorderPressed = whiteAt(115);
// A language tile's fill as an opacity of white: its base, and a step more for each of the
// pointer over it and the press.
inline constexpr double tileFillSelected = 0.10;
inline constexpr double tileFillPlain = 0.04;
inline constexpr double tileFillStep = 0.04;

// --- Focus rings ------------------------------------------------------------------------------

// The ring inside a focused gold button (start, next round, play again).
inline constexpr QRgb focusRing = 0xFFFFFFFF;
// The ring inside the focused elvarun button.
inline constexpr QRgb elvarunFocusRing = whiteAt(220);
// The ring around a focused chip, clear disc or action button (draw, stop, confirm): its
// colour, its width and the gap it leaves around the control, in logical pixels.
inline constexpr QRgb chipFocusRing = whiteAt(230);
inline constexpr int chipFocusRingWidth = 2;
inline constexpr int chipFocusRingGap = 2;
// The dotted ring of a focused palette swatch or language tile.
inline constexpr QRgb settingsFocusRing = whiteAt(204);

// --- Scroll bars ------------------------------------------------------------------------------

// The settings screen's scroll bar handle: resting, under the pointer, dragged.
inline constexpr QRgb scrollHandle = whiteAt(56);
inline constexpr QRgb scrollHandleHover = whiteAt(96);
inline constexpr QRgb scrollHandlePressed = goldAt(160);
// The handle of a hand that is wider than the table: resting and under the pointer.
inline constexpr QRgb cardRowScrollHandle = whiteAt(98);
inline constexpr QRgb cardRowScrollHandleHover = whiteAt(158);

// --- Chips, badges and banners ----------------------------------------------------------------

// A chip that cannot be played: its rim, and its fill (the rim's grey at 40 %), which is
// also the theme's disabled button.
inline constexpr QRgb disabledGrey = 0xFF9E9E9E;
inline constexpr QRgb disabledFill = 0x669E9E9E;
// The sum badge under a hand: over 21, exactly 21, any other total.
inline constexpr QRgb sumBadgeBustFill = 0xCCF44336;
inline constexpr QRgb sumBadgeTwentyOneFill = 0xCC4CAF50;
inline constexpr QRgb sumBadgePlainFill = 0x73000000;
// The result banner's fill for a round won and for a round lost.
inline constexpr QRgb bannerWinFill = 0xFF388E3C;
inline constexpr QRgb bannerLoseFill = 0xFFC62828;
// The rules guide's cross over a card that does not count.
inline constexpr QRgb ruleCross = 0xFFF44336;

// --- Card art stand-in ------------------------------------------------------------------------

// A card face drawn when its picture is missing: the paper and the value.
inline constexpr QRgb missingFacePaper = 0xFFFFFBF0;
inline constexpr QRgb missingFaceInk = 0xFF2C1A0E;

// --- Shadows and glows ------------------------------------------------------------------------

// A soft shadow of a shape: its colour where it is darkest; its blur radius, as a box shadow's
// (a Gaussian blur of standard deviation blur / sqrt(3) + 0.5); how far it falls from the
// shape; and how far it grows past the shape before the blur.
struct Shadow {
    QRgb color;
    qreal blur;
    QPointF offset;
    qreal spread = 0;
};

// Under a chip.
inline constexpr Shadow chipShadow{blackAt(115), 4, {1, 2}};
// Under the elvarun button, and sunk while it is held down.
inline constexpr Shadow elvarunShadow{blackAt(90), 2, {0, 2}};
inline constexpr Shadow elvarunShadowPressed{blackAt(60), 2, {0, 1}};
// Under the action bar's buttons: short and tight.
inline constexpr Shadow raisedShadow{blackAt(110), 2.7, {0, 2}};
// Around the selected palette swatch: the gold at 35 %.
inline constexpr Shadow swatchGlow{goldAt(89), 6, {0, 0}, 1};

// --- Application theme ------------------------------------------------------------------------

// The colour the toolkit's own dark theme is derived from: the green palette's base.
inline constexpr QRgb themeSeed = appPalettes.front().primaryColor;
inline constexpr QRgb themeText = 0xFFE8F0EC;
inline constexpr QRgb themeToolTipText = 0xFFF2F7F4;
inline constexpr QRgb themePlaceholderText = whiteAt(110);
inline constexpr QRgb themeBrightText = 0xFFFFB4AB;
inline constexpr QRgb themeShadow = 0xFF000000;

// --- Corner radii, in logical pixels ----------------------------------------------------------

namespace radius {

// A card's frame, and the inner frame a card stand-in draws without art.
inline constexpr int card = 6;
inline constexpr int cardStandInFrame = 4;
// The action bar's buttons, the start button and the play-again button.
inline constexpr int button = 12;
// The next-round button in the result banner.
inline constexpr int smallButton = 8;
// The bank panel of the setup screen, and its field.
inline constexpr int bankPanel = 16;
inline constexpr int bankField = 8;
// The panel that holds the stake and the chips.
inline constexpr int betPanel = 12;
// The result banner.
inline constexpr int banner = 16;
// The sum badge under a hand.
inline constexpr int sumBadge = 16;
// The elvarun button.
inline constexpr int elvarunButton = 20;
// A scroll bar's handle.
inline constexpr int scrollHandle = 3;
// A palette swatch's frame, and the top of its colour strip.
inline constexpr int swatch = 10;
inline constexpr int swatchStrip = 8;
// A language tile, the dotted focus ring inside it, and its code badge.
inline constexpr int languageTile = 12;
inline constexpr int languageTileFocus = 9;
inline constexpr int codeBadge = 4;
// The rules guide's cards, and the sum badge it draws.
inline constexpr int ruleCard = 14;
inline constexpr int ruleSumBadge = 10;

}  // namespace radius

}  // namespace dovrinel::look
