#pragma once

// The fixed look of every screen: the colours that do not change with the palette, the text
// styles, the focus rings and the corner radii (the animations' lengths are in
// platform/timings.h). The five palettes are in providers/palette_provider.h. Colours are
// 0xAARRGGBB; paint with QColor::fromRgba (a QColor built straight from a QRgb drops its alpha).

#include "providers/palette_provider.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <optional>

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
// The gold wash behind a gold icon button (the settings' back arrow) under the pointer and
// held down.
inline constexpr QRgb goldHoverWash = goldAt(36);
inline constexpr QRgb goldPressWash = goldAt(64);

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
// A label in front of its value: "Bet:" before the stake.
inline constexpr QRgb labelText = whiteAt(222);
// A line under a title: the game's name in Hebrew under the setup screen's.
inline constexpr QRgb subtitleText = whiteAt(153);
// A round won and a round lost, as the rules guide tells them.
inline constexpr QRgb winText = 0xFF69F0AE;
inline constexpr QRgb loseText = 0xFFFF5252;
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
// The faint border of a panel: the rules guide's cards.
inline constexpr QRgb panelBorder = whiteAt(26);
// A badge on an option not chosen: the code of a language not in use.
inline constexpr QRgb optionBadgeFill = whiteAt(51);
// A palette swatch's or a language tile's frame while not selected, under the pointer and
// held down.
inline constexpr QRgb optionBorder = whiteAt(38);
inline constexpr QRgb optionBorderHover = whiteAt(77);
inline constexpr QRgb optionBorderPressed = whiteAt(115);
// An option's fill as an opacity of white (the language tiles): chosen, not chosen, and a
// step more for each of the pointer over it and the press.
inline constexpr double optionFillSelected = 0.10;
inline constexpr double optionFillPlain = 0.04;
inline constexpr double optionFillStep = 0.04;

// --- Pointer over and held down ------------------------------------------------------------

// A coloured control under the pointer and held down (an action button, a chip, the elvarun
// button): its fill lightened or darkened by these factors, in percent (QColor::lighter and
// QColor::darker).
inline constexpr int hoverLighter = 125;
inline constexpr int pressDarker = 130;
QColor hoverShade(QRgb fill);
QColor pressShade(QRgb fill);

// --- Focus rings ------------------------------------------------------------------------------

// A focus ring's line: its colour, its width in logical pixels and its dash pattern.
struct FocusRing {
    QRgb color;
    qreal width;
    Qt::PenStyle line = Qt::SolidLine;
};

namespace ring {

// At the edge of a gold button (start, next round, play again).
inline constexpr FocusRing onGold{0xFFFFFFFF, 2};
// Inside the border of a coloured pill (the elvarun button), its middle `insideGap` in from the
// border's inner edge.
inline constexpr FocusRing inside{whiteAt(220), 1.5};
inline constexpr qreal insideGap = 2.5;
// Around a small control that reaches to its edges (a chip, the clear disc, the action bar's
// buttons), clear of it by `aroundGap`.
inline constexpr FocusRing around{whiteAt(230), 2};
inline constexpr qreal aroundGap = 2;
}  // namespace ring

// --- Scroll bars ------------------------------------------------------------------------------

// The settings screen's scroll bar handle: resting, under the pointer, dragged.
inline constexpr QRgb scrollHandle = whiteAt(56);
inline constexpr QRgb scrollHandleHover = whiteAt(96);
inline constexpr QRgb scrollHandlePressed = goldAt(160);
// The handle of a scroll bar on the table (a hand wider than the table): resting and under
// the pointer.
inline constexpr QRgb tableScrollHandle = whiteAt(98);
inline constexpr QRgb tableScrollHandleHover = whiteAt(158);

// --- Chips, badges and banners ----------------------------------------------------------------

// A chip that cannot be played: its rim, and its fill (the rim's grey at 40 %), which is
// also the theme's disabled button.
inline constexpr QRgb disabledGrey = 0xFF9E9E9E;
inline constexpr QRgb disabledFill = 0x669E9E9E;
// A hand's total (the sum badge under a hand): over 21, exactly 21, any other total.
inline constexpr QRgb bustTotalFill = 0xCCF44336;
inline constexpr QRgb twentyOneTotalFill = 0xCC4CAF50;
inline constexpr QRgb plainTotalFill = 0x73000000;
// A round won and a round lost (the result banner's fill).
inline constexpr QRgb winFill = 0xFF388E3C;
inline constexpr QRgb loseFill = 0xFFC62828;
// The statistics' pictures: the line of a bank or of luck, the grid behind it, the fills
// above and below the luck line's zero, and the notice's frame.
inline constexpr QRgb chartThisGame = gold;
inline constexpr QRgb chartGrid = whiteAt(31);
inline constexpr QRgb chartZeroLine = whiteAt(120);
inline constexpr QRgb chartAboveFill = 0x5569F0AE;
inline constexpr QRgb chartBelowFill = 0x55FF5252;
// The starting bank's line across a game's picture, and the band of how far luck alone goes.
inline constexpr QRgb chartStartLine = 0xFF80DEEA;
inline constexpr QRgb chartLuckBand = whiteAt(40);
inline constexpr QRgb noticeBorder = goldAt(120);
// The cross over a card that does not count (the rules guide's elvarun).
inline constexpr QRgb crossOut = 0xFFF44336;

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

// Under a disc on the table (a chip).
inline constexpr Shadow discShadow{blackAt(115), 4, {1, 2}};
// Under a pill button (the elvarun button), and sunk while it is held down.
inline constexpr Shadow pillShadow{blackAt(90), 2, {0, 2}};
inline constexpr Shadow pillShadowPressed{blackAt(60), 2, {0, 1}};
// Under the action bar's buttons: short and tight.
inline constexpr Shadow raisedShadow{blackAt(110), 2.7, {0, 2}};
// Around a chosen option (the selected palette swatch): the gold at 35 %.
inline constexpr Shadow selectionGlow{goldAt(89), 6, {0, 0}, 1};

// --- Application theme ------------------------------------------------------------------------

// The colour the toolkit's own dark theme is derived from: the green palette's base.
inline constexpr QRgb themeSeed = appPalettes.front().primaryColor;
inline constexpr QRgb themeText = 0xFFE8F0EC;
inline constexpr QRgb themeToolTipText = 0xFFF2F7F4;
inline constexpr QRgb themePlaceholderText = whiteAt(110);
inline constexpr QRgb themeBrightText = 0xFFFFB4AB;
inline constexpr QRgb themeShadow = 0xFF000000;

// --- Text styles ------------------------------------------------------------------------------

// How a text is set: its size in logical pixels, its colour, weight, slant and letter spacing;
// a colour of its own while its control is disabled; a monospaced face where it needs one.
struct TextStyle {
    int pixelSize;
    QRgb color;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    qreal letterSpacing = 0;
    std::optional<QRgb> disabledColor = std::nullopt;
    bool monospace = false;
};

namespace text {

// The game's title on the setup screen, and the line under it.
inline constexpr TextStyle title{.pixelSize = 48, .color = gold, .weight = QFont::Bold, .letterSpacing = 4};
inline constexpr TextStyle subtitle{.pixelSize = 20, .color = subtitleText};
// The heading of a screen's message (the game over), and the line under it.
inline constexpr TextStyle heading{.pixelSize = 36, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle headingNote{.pixelSize = 20, .color = textMuted};
// The title in a title bar (the settings').
inline constexpr TextStyle barTitle{.pixelSize = 20, .color = gold, .weight = QFont::Bold};
// The title of a section of a list, beside its icon.
inline constexpr TextStyle sectionTitle{.pixelSize = 16, .color = gold, .weight = QFont::Bold, .letterSpacing = 1};
// The title of an information card (the rules guide's).
inline constexpr TextStyle cardTitle{.pixelSize = 15, .color = textBright, .weight = QFont::Bold};

// A field's label, the amount typed in it, and the "$" in front of that.
inline constexpr TextStyle fieldLabel{.pixelSize = 16, .color = textMuted};
inline constexpr TextStyle amountField{.pixelSize = 32, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle currencySign{.pixelSize = 28, .color = gold};

// Buttons: a gold one and a small gold one, an action bar's, a pill (elvarun) and a chip's
// value, playable or not.
inline constexpr TextStyle goldButton{.pixelSize = 18, .color = textOnGold, .weight = QFont::Bold};
inline constexpr TextStyle smallGoldButton{.pixelSize = 15, .color = textOnGold, .weight = QFont::Bold};
inline constexpr TextStyle actionButton{
    .pixelSize = 17, .color = textBright, .weight = QFont::Bold, .disabledColor = textDisabled};
inline constexpr TextStyle pillButton{.pixelSize = 15, .color = textBright, .weight = QFont::Bold};
inline constexpr TextStyle chipValue{.pixelSize = 12, .color = textBright, .weight = QFont::Bold};
inline constexpr TextStyle disabledChipValue{.pixelSize = 12, .color = textFaint, .weight = QFont::Bold};

// Amounts on the table (the bank, the stake), a count (the round), the caption over either,
// and the label in front of an amount ("Bet:").
inline constexpr TextStyle amount{.pixelSize = 22, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle counter{.pixelSize = 22, .color = textMuted, .weight = QFont::Bold};
inline constexpr TextStyle badgeCaption{.pixelSize = 12, .color = textCaption};
inline constexpr TextStyle amountLabel{.pixelSize = 16, .color = labelText};

// The heading over a hand, a hand's total, a quiet note in place of it (the hidden card) and a
// line about what the dealer does.
inline constexpr TextStyle handHeading{
    .pixelSize = 14, .color = textMuted, .weight = QFont::Medium, .letterSpacing = 1};
inline constexpr TextStyle totalBadge{.pixelSize = 14, .color = textBright, .weight = QFont::Bold};
inline constexpr TextStyle faintNote{.pixelSize = 14, .color = textFaint};
inline constexpr TextStyle statusLine{.pixelSize = 12, .color = gold, .italic = true};
// The result banner's message.
inline constexpr TextStyle bannerText{.pixelSize = 18, .color = textBright, .weight = QFont::Bold};

// Options of the settings: a language's name and code, and a palette's name, each plain and
// chosen.
inline constexpr TextStyle optionName{.pixelSize = 16, .color = textMuted};
inline constexpr TextStyle chosenOptionName{.pixelSize = 16, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle codeTag{.pixelSize = 12, .color = textMuted, .weight = QFont::Bold, .letterSpacing = 0.5};
inline constexpr TextStyle chosenCodeTag{
    .pixelSize = 12, .color = textOnGold, .weight = QFont::Bold, .letterSpacing = 0.5};
inline constexpr TextStyle swatchName{.pixelSize = 10, .color = textCaption};
inline constexpr TextStyle chosenSwatchName{.pixelSize = 10, .color = gold, .weight = QFont::Bold};

// The statistics: a number's name, the number, and the small marks of a picture (its axes'
// values and units).
inline constexpr TextStyle statLabel{.pixelSize = 15, .color = textMuted};
inline constexpr TextStyle statValue{.pixelSize = 16, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle chartMark{.pixelSize = 12, .color = textMuted};
// A picture's words: what stands in for an empty plot, a game's name over its plot and the
// numbers printed under it, and the note that says how to read a picture.
inline constexpr TextStyle chartEmpty{.pixelSize = 14, .color = textMuted};
inline constexpr TextStyle chartCaption{.pixelSize = 13, .color = labelText};
inline constexpr TextStyle chartNote{.pixelSize = 13, .color = textMuted};
// A choice that cannot be taken back (clearing the statistics).
inline constexpr TextStyle dangerOptionName{.pixelSize = 16, .color = loseText, .weight = QFont::Bold};

// Paragraphs: plain, stressed, set aside (a subtitle, a caption of a picture), telling a win or
// a loss, and small under a picture.
inline constexpr TextStyle body{.pixelSize = 14, .color = textMuted};
inline constexpr TextStyle stressedBody{.pixelSize = 14, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle asideBody{.pixelSize = 14, .color = gold, .italic = true};
inline constexpr TextStyle winBody{.pixelSize = 14, .color = winText};
inline constexpr TextStyle loseBody{.pixelSize = 14, .color = loseText};
inline constexpr TextStyle smallBody{.pixelSize = 12, .color = textCaption};

// The rules guide's pictures: a sum written out (a combination's result, the 12's values, an
// example's total), the "+" between cards, a blank card's mark and the small total badge.
inline constexpr TextStyle formula{.pixelSize = 14, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle formulaValues{.pixelSize = 16, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle formulaTotal{.pixelSize = 18, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle plusSign{.pixelSize = 16, .color = textCaption};
inline constexpr TextStyle blankCardMark{.pixelSize = 18, .color = gold, .weight = QFont::Bold};
inline constexpr TextStyle smallBadge{.pixelSize = 13, .color = textBright, .weight = QFont::Bold};

// The value on a card drawn without its picture: at least this size, and larger with the card.
inline constexpr TextStyle standInValue{.pixelSize = 8, .color = missingFaceInk, .weight = QFont::Bold};

// The message of the page that reports a failed start.
inline constexpr TextStyle errorMessage{.pixelSize = 15, .color = errorText, .monospace = true};

}  // namespace text

// --- Corner radii, in logical pixels ----------------------------------------------------------

namespace radius {

// A card's frame, and the inner frame a card stand-in draws without art.
inline constexpr int card = 6;
inline constexpr int cardStandInFrame = 4;
// The action bar's buttons, the start button and the play-again button.
inline constexpr int button = 12;
// The next-round button in the result banner.
inline constexpr int smallButton = 8;
// A panel over the gradient (the setup screen's bank panel), and a text field in it.
inline constexpr int panel = 16;
inline constexpr int field = 8;
// A panel on the table (the stake and the chips).
inline constexpr int tablePanel = 12;
// The result banner.
inline constexpr int banner = 16;
// A hand's total under it.
inline constexpr int totalBadge = 16;
// A pill button (the elvarun button).
inline constexpr int pillButton = 20;
// A scroll bar's handle.
inline constexpr int scrollHandle = 3;
// A palette swatch's frame, the top of its colour strip and the focus ring inside it.
inline constexpr int swatch = 10;
inline constexpr int swatchStrip = 8;
inline constexpr int swatchFocusRing = 6;
// A whole-row option (a language tile), and the focus ring inside it.
inline constexpr int tile = 12;
inline constexpr int tileFocusRing = 9;
// A small tag with a short code (a language's).
inline constexpr int codeTag = 4;
// The rules guide's cards, and the small total badge it draws.
inline constexpr int infoCard = 14;
inline constexpr int smallBadge = 10;

}  // namespace radius

// --- Spacing, in logical pixels ----------------------------------------------------------------

// The one scale of the layouts' margins and gaps, so that the screens keep to the same steps.
namespace space {

inline constexpr int hair = 2;
inline constexpr int xxs = 4;
inline constexpr int xs = 6;
inline constexpr int s = 8;
inline constexpr int sm = 10;
inline constexpr int m = 12;
inline constexpr int ml = 14;
inline constexpr int l = 16;
inline constexpr int xl = 24;
inline constexpr int xxl = 32;
// Between the sections of a screen, and the air at the foot of a page.
inline constexpr int section = 40;
inline constexpr int page = 60;

}  // namespace space

}  // namespace dovrinel::look
