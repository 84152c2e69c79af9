/*
 * Runs the settings screen inside a started app and checks what it paints, what it stores and
 * where the router stands afterwards. A test makes its own AppFixture, puts preferences in place
 * before start() when the screen should come up with them, opens the settings above the setup
 * screen at "/", then presses controls and compares the widgets with the providers and the raw
 * stored values. The helpers find widgets by object name and read colours from grabbed pictures.
 * Fades and the dealer's timers are waited for with the QTRY macros; other changes are checked at
 * once or after settle().
 */
#include "app_fixture.h"
#include "arrow_probe.h"

#include "engine/stacked_deck.h"
#include "platform/storage/preferences.h"
#include "platform/text_keys.h"
#include "providers/odds/odds_provider.h"
#include "providers/palette_provider.h"
#include "screens/settings/settings_screen.h"
#include "screens/list/list_parts.h"
#include "screens/settings/illustrations.h"
#include "screens/settings/language_tile.h"
#include "screens/settings/palette_picker.h"
#include "screens/settings/rules_guide.h"
#include "screens/setup/setup_screen.h"
#include "widgets/paint/icon_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

using namespace dovrinel;
using namespace dovrinel::list_detail;
using namespace dovrinel::settings_detail;
using namespace dovrinel::testing;

namespace {

// Paints the widget into a picture and reads one pixel of it. The point is in the widget's own
// coordinates, while the picture is in device pixels, so it is scaled first: at a ratio of 2, (10,
// 2) is read at (20, 4).
QRgb pixelAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixel(point * widget->devicePixelRatioF());
}

// A point of the title bar and one of the list's own background, clear of any content.
QPoint titleBarPoint(SettingsScreen* screen)
{
    return {screen->width() / 2, 2};
}

// Measured from the height of the title bar, so it stays just under the bar if that height
// changes.
QPoint bodyPoint(SettingsScreen* screen)
{
    return {screen->width() / 2, screen->titleBar()->height() + 5};
}

// Swatches are named paletteSwatch0 to paletteSwatch4. Any other index finds nothing and gives
// null, which the tests here do not expect: they use the result directly.
PaletteSwatch* swatch(SettingsScreen* screen, int index)
{
    return screen->findChild<PaletteSwatch*>(QStringLiteral("paletteSwatch%1").arg(index));
}

// The name has to match the tile's object name exactly, as in "languageTileHe"; otherwise the
// result is null.
LanguageTile* tile(SettingsScreen* screen, const char* name)
{
    return screen->findChild<LanguageTile*>(QLatin1String(name));
}

// The colour a label's text is painted in.
QColor shownColor(QWidget* label)
{
    // Asks the palette for the role the label draws its text with, instead of sampling pixels,
    // where smoothed letter edges would blur the answer.
    return label->palette().color(label->foregroundRole());
}

// Looks for one character in the Hebrew block, U+0590 to U+05FF. Digits, Latin letters,
// punctuation and an empty text all give false.
bool hasHebrewLetters(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0590 && c.unicode() <= 0x05FF)
            return true;
    }
    return false;
}

// Every text the screen shows: its labels, paragraphs, formulas and painted swatch names.
QStringList shownTexts(SettingsScreen* screen)
{
    // The search goes through all descendants and does not look at visibility, so a label that is
    // hidden at the moment is collected too.
    QStringList texts;
    for (QLabel* label : screen->findChildren<QLabel*>()) {
        // A BodyText also turns up among the labels, so it is tested for first and asked for its
        // plain body instead of its label text.
        if (auto* body = qobject_cast<BodyText*>(label))
            texts.append(body->plainBody());
        else
            texts.append(label->text());
    }
    for (FormulaLabel* formula : screen->findChildren<FormulaLabel*>())
        texts.append(formula->text());
    for (int i = 0; i < 5; ++i)
        texts.append(swatch(screen, i)->name());
    // Empty labels carry no words; dropping them lets the size of the list stand for the amount of
    // real text.
    texts.removeAll(QString());
    return texts;
}

}  // namespace

// Qt Test runs the private slots one by one and calls a slot once for each row of the slot with
// the same name plus _data. A failed QVERIFY or QCOMPARE returns from the slot it stands in, which
// is why pointers are verified before they are used.
class SettingsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test, so the application is prepared before any fixture exists.
    void initTestCase() { prepareApplication(*qApp); }

    void storedPaletteIsSelectedAndPaintsTheScreen()
    {
        AppFixture fixture;
        // Stored before start(), so the screen has to open with palette 2 already chosen instead
        // of changing to it later.
        fixture.preferences.writeInt(preference_keys::paletteIndex, 2);
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/"), QStringLiteral("/settings")}));

        for (int i = 0; i < 5; ++i) {
            // Exactly one swatch may be selected. The checked state is compared as well, so the
            // two answers cannot drift apart.
            QCOMPARE(swatch(screen, i)->isSelected(), i == 2);
            QCOMPARE(swatch(screen, i)->isChecked(), i == 2);
        }
        QCOMPARE(swatch(screen, 2)->name(), fixture.localisation().text(text_keys::paletteBurgundy));
        QCOMPARE(pixelAt(screen, titleBarPoint(screen)), 0xFF25050EU);
        QCOMPARE(pixelAt(screen, bodyPoint(screen)), 0xFF3D0816U);

        // The selected swatch glows just outside its frame; the others do not.
        const QImage shot = screen->grab().toImage();
        // The point lies two pixels above the swatch's top edge, outside its own rectangle, so it
        // has to come from a picture of the whole screen and not from one of the swatch.
        auto justAbove = [&](int index) {
            PaletteSwatch* s = swatch(screen, index);
            return shot.pixel(s->mapTo(screen, QPoint(s->width() / 2, -2)));
        };
        QCOMPARE(justAbove(0), 0xFF3D0816U);
        const QColor glow = QColor::fromRgb(justAbove(2));
        // The glow blends into the background, so only a clear rise is asked for: red above 0x3D +
        // 10 = 71 and green above 0x08 + 10 = 18. The plain body colour, 61 and 8, fails both.
        QVERIFY2(glow.red() > 0x3D + 10 && glow.green() > 0x08 + 10, qPrintable(glow.name()));
    }

    void tappingAPaletteRepaintsAtOnceAndTheScreenBelowFollows()
    {
        AppFixture fixture;
        fixture.preferences.writeInt(preference_keys::paletteIndex, 2);
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);

        CLICK(swatch(screen, 4));
        // No settle() stands between the click and these pixels: the title bar and the body must
        // already show the new palette.
        QCOMPARE(pixelAt(screen, titleBarPoint(screen)), 0xFF0A0A0AU);
        QCOMPARE(pixelAt(screen, bodyPoint(screen)), 0xFF141414U);
        QCOMPARE(fixture.palette().index(), 4);
        QCOMPARE(fixture.preferences.raw(preference_keys::paletteIndex).toInt(), 4);
        QVERIFY(swatch(screen, 4)->isSelected());
        QVERIFY(!swatch(screen, 2)->isSelected());
        // The old selection fades out over 200 ms.
        QTRY_COMPARE_WITH_TIMEOUT(swatch(screen, 2)->selection(), 0.0, 2000);
        // Read only after the old swatch has faded to 0.0. isSelected() switches at once, while
        // selection() is the animated amount between 0.0 and 1.0.
        QCOMPARE(swatch(screen, 4)->selection(), 1.0);

        CLICK(screen->backButton());
        AppFixture::settle();
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/")}));
        auto* setup = fixture.screen<SetupScreen>();
        QVERIFY(setup);
        // The setup screen was under the settings when the palette changed, so its colours show
        // that a covered screen follows too.
        QCOMPARE(pixelAt(setup, QPoint(4, 0)), 0xFF141414U);
        const QColor bottom = QColor::fromRgb(pixelAt(setup, QPoint(4, setup->height() - 1)));
        // The background runs from 0x14 at the top to about 0x2A at the bottom. The last row may
        // be one level off, so 41 to 43 passes for red and for blue.
        QVERIFY2(qAbs(bottom.red() - 0x2A) <= 1 && qAbs(bottom.blue() - 0x2A) <= 1, qPrintable(bottom.name()));
    }

    void pickingThePaletteInUseStoresItAgain()
    {
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        CLICK(swatch(screen, 0));
        QCOMPARE(fixture.palette().index(), 0);
        // The list must hold this one key and nothing else: starting the app and opening the
        // settings write nothing, and the pick is written although the index stays 0. The language
        // tiles differ here, as a tap on the current language writes nothing.
        QCOMPARE(fixture.preferences.writtenKeys(), QStringList({preference_keys::paletteIndex}));
        QVERIFY(swatch(screen, 0)->isSelected());
        QCOMPARE(swatch(screen, 0)->selection(), 1.0);
    }

    void swatchesAnswerTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        // Qt gives the main Enter key and the one on the keypad different codes, so a control that
        // handles just one of them would fail a row.
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }

    void swatchesAnswerTheKeyboard()
    {
        QFETCH(int, key);
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        PaletteSwatch* purple = swatch(screen, 3);
        // Focus set from code could hide a swatch that Tab cannot reach, so the policy is checked
        // on its own.
        QVERIFY(purple->focusPolicy() & Qt::TabFocus);
        purple->setFocus(Qt::TabFocusReason);
        QTest::keyClick(purple, Qt::Key(key));
        QCOMPARE(fixture.palette().index(), 3);
    }

    void rowsFollowTheReadingDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("hebrew") << QStringLiteral("he") << true;
        QTest::newRow("english") << QStringLiteral("en") << false;
    }

    void rowsFollowTheReadingDirection()
    {
        QFETCH(QString, language);
        QFETCH(bool, rightToLeft);
        AppFixture fixture;
        // The language is in place before start(), so this checks the first layout; the change of
        // direction on an open screen is checked in hebrewTileIsSelectedAndEnglishSwitchesInPlace.
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        QCOMPARE(screen->isRightToLeft(), rightToLeft);

        // The first swatch stands where reading starts.
        for (int i = 0; i + 1 < 5; ++i) {
            // Both corners are mapped to the screen, so they can be compared whatever widgets lie
            // in between. In Hebrew x must fall from one swatch to the next, in English it must
            // rise.
            const int here = swatch(screen, i)->mapTo(screen, QPoint()).x();
            const int next = swatch(screen, i + 1)->mapTo(screen, QPoint()).x();
            QVERIFY2(rightToLeft ? here > next : here < next, qPrintable(QString::number(i)));
        }
        // Inside each colour strip the first stripe also stands where reading starts.
        for (int i = 0; i < 5; ++i) {
            PaletteSwatch* s = swatch(screen, i);
            const auto& colours = appPalettes[static_cast<std::size_t>(i)].swatchColors;
            // Here start is the colour expected at the left sample and end the one at the right.
            // In Hebrew the first colour stands at the right, so the left sample shows colours[2].
            const QRgb start = rightToLeft ? colours[2] : colours[0];
            const QRgb end = rightToLeft ? colours[0] : colours[2];
            const int y = PaletteSwatch::stripHeight / 2;
            // The strip has three equal stripes, and 1/6, 1/2 and 5/6 of the width are their
            // middles: 20, 60 and 100 for a swatch 120 wide. Sampling there keeps clear of the
            // borders between stripes.
            QCOMPARE(QColor(pixelAt(s, QPoint(s->width() / 6, y))), QColor::fromRgba(start));
            QCOMPARE(QColor(pixelAt(s, QPoint(s->width() / 2, y))), QColor::fromRgba(colours[1]));
            QCOMPARE(QColor(pixelAt(s, QPoint(s->width() * 5 / 6, y))), QColor::fromRgba(end));
        }
        // Equal widths (to the pixel the layout rounds to), 3 apart on either side.
        for (int i = 0; i + 1 < 5; ++i) {
            PaletteSwatch* a = swatch(screen, i);
            PaletteSwatch* b = swatch(screen, i + 1);
            QVERIFY(qAbs(a->width() - b->width()) <= 1);
            // The QPoint is just a pair of x positions: the right edge of the swatch on the left,
            // then the left edge of the swatch on the right. Which of a and b is on the left
            // depends on the direction.
            const QPoint ends = rightToLeft ? QPoint(b->geometry().right(), a->x()) : QPoint(a->geometry().right(), b->x());
            // right() is the last column inside the rectangle, hence the extra 1. A swatch on
            // columns 0 to 99 with the next one at 106 gives 106 - 99 - 1 = 6, which is 3 from
            // either side.
            QCOMPARE(ends.y() - ends.x() - 1, 6);
        }

        // The badge of a tile and the icon of a heading stand at the start of their rows.
        LanguageTile* hebrew = tile(screen, "languageTileHe");
        const int badgeX = hebrew->badge()->mapTo(hebrew, QPoint()).x();
        const int labelX = hebrew->label()->mapTo(hebrew, QPoint()).x();
        QVERIFY(rightToLeft ? badgeX > labelX : badgeX < labelX);
        auto* header = screen->findChild<SectionHeader*>(QStringLiteral("paletteSectionHeader"));
        const int iconX = header->findChild<IconView*>(QStringLiteral("sectionIcon"))->x();
        QVERIFY(rightToLeft ? iconX > header->titleLabel()->x() : iconX < header->titleLabel()->x());

        // The back control stands where reading starts and points that way.
        QCOMPARE(screen->backButton()->isRightToLeft(), rightToLeft);
        const QRect backArea = screen->backButton()->geometry();
        // The whole button has to lie in the half where reading starts, not just one edge of it.
        QVERIFY(rightToLeft ? backArea.left() > screen->width() / 2 : backArea.right() < screen->width() / 2);
        // Compared by name, so a failure prints "left" or "right". Back points against the reading
        // direction: right in Hebrew, left in English.
        QCOMPARE(pointingName(arrowPointing(screen->backButton())), rightToLeft ? "right" : "left");
    }

    void hebrewTileIsSelectedAndEnglishSwitchesInPlace()
    {
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        // Turns null if the screen is destroyed. The language has to change on the living screen,
        // and the tile pointers taken below are used again after the switch.
        QPointer<SettingsScreen> guard(screen);
        LanguageTile* hebrew = tile(screen, "languageTileHe");
        LanguageTile* english = tile(screen, "languageTileEn");
        QVERIFY(hebrew && english);

        QVERIFY(hebrew->isSelected());
        QVERIFY(hebrew->badge()->isSelected());
        QVERIFY(hebrew->checkMark()->isVisible());
        QVERIFY(hebrew->label()->font().bold());
        QCOMPARE(shownColor(hebrew->label()), QColor::fromRgba(goldAccent));
        QVERIFY(!english->isSelected());
        QVERIFY(!english->badge()->isSelected());
        QVERIFY(!english->checkMark()->isVisible());
        QVERIFY(!english->label()->font().bold());
        QCOMPARE(shownColor(english->label()), QColor(255, 255, 255, 179));
        QCOMPARE(hebrew->label()->text(), fixture.localisation().text(text_keys::langHebrew));
        QCOMPARE(screen->titleLabel()->text(), QStringLiteral("הגדרות"));
        QVERIFY(screen->isRightToLeft());

        // Taken just before the click, so the later comparison proves that the switch adds one
        // write, the locale, and no other.
        const QStringList writtenBefore = fixture.preferences.writtenKeys();
        CLICK(english);
        AppFixture::settle();

        QVERIFY(guard);
        QCOMPARE(fixture.router().currentScreen(), screen);
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/"), QStringLiteral("/settings")}));
        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("en"));
        QCOMPARE(fixture.preferences.raw(preference_keys::locale).toString(), QStringLiteral("en"));
        QCOMPARE(fixture.preferences.writtenKeys(), writtenBefore + QStringList({preference_keys::locale}));

        QVERIFY(!screen->isRightToLeft());
        QCOMPARE(screen->titleLabel()->text(), QStringLiteral("Settings"));
        QVERIFY(english->isSelected());
        QVERIFY(english->badge()->isSelected());
        QVERIFY(english->checkMark()->isVisible());
        QCOMPARE(shownColor(english->label()), QColor::fromRgba(goldAccent));
        QVERIFY(!hebrew->isSelected());
        QVERIFY(!hebrew->checkMark()->isVisible());
        // A tile's own name is translated as well, so the Hebrew tile reads "Hebrew" once the
        // screen is English.
        QCOMPARE(hebrew->label()->text(), QStringLiteral("Hebrew"));
        // The first swatch is now left of the last, so the row was laid out again and not only
        // given new words.
        QVERIFY(swatch(screen, 0)->mapTo(screen, QPoint()).x() < swatch(screen, 4)->mapTo(screen, QPoint()).x());

        const QStringList texts = shownTexts(screen);
        // Guards the loop below, which would pass without checking anything if the helper found no
        // texts.
        QVERIFY(texts.size() > 30);
        for (const QString& text : texts)
            QVERIFY2(!hasHebrewLetters(text), qPrintable(text));

        // And back to Hebrew: everything returns.
        CLICK(hebrew);
        AppFixture::settle();
        QCOMPARE(fixture.router().currentScreen(), screen);
        QVERIFY(screen->isRightToLeft());
        QCOMPARE(screen->titleLabel()->text(), QStringLiteral("הגדרות"));
        QVERIFY(hebrew->isSelected());
        QCOMPARE(swatch(screen, 3)->name(), fixture.localisation().text(text_keys::palettePurple));
    }

    void tappingTheCurrentLanguageWritesNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("tileName");
        // An empty value means that no language is stored at all, and Hebrew is then the one in
        // use.
        QTest::newRow("hebrew by default") << QString() << QByteArray("languageTileHe");
        QTest::newRow("english stored") << QStringLiteral("en") << QByteArray("languageTileEn");
        // A stored language with a region still selects the Hebrew tile, and the tap must leave
        // "he_IL" as it is, not shorten it to "he".
        QTest::newRow("hebrew with a region") << QStringLiteral("he_IL") << QByteArray("languageTileHe");
    }

    void switchTileTurnsTheChoiceHoweverItIsPressed_data()
    {
        QTest::addColumn<QString>("tileName");
        // The two rows start from opposite states, so turning a choice on and turning it off are
        // both tried as the first step.
        QTest::newRow("odds, off at first") << QStringLiteral("showOddsTile");
        QTest::newRow("sound, on at first") << QStringLiteral("soundTile");
    }

    // The tile and the choice never part, however the tile is turned: a click, a key, or the
    // toggle action an assistive tool calls (which sends no click).
    void switchTileTurnsTheChoiceHoweverItIsPressed()
    {
        QFETCH(QString, tileName);
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        auto* tile = screen->findChild<QAbstractButton*>(tileName);
        QVERIFY(tile);
        const bool odds = tileName == QLatin1String("showOddsTile");
        const QString key = odds ? preference_keys::showOdds : preference_keys::soundOn;
        // These two reach the provider behind the tile, so the steps below read the same for both
        // rows.
        const auto chosen = [&] { return odds ? fixture.odds().showOdds() : fixture.sound().soundOn(); };
        const auto choose = [&](bool on) {
            if (odds)
                fixture.odds().setShowOdds(on);
            else
                fixture.sound().setSoundOn(on);
        };
        // The provider, the tile and the stored number must agree at the same moment; on is stored
        // as 1 and off as 0.
        const auto shownAndStored = [&](bool on) {
            return chosen() == on && tile->isChecked() == on && fixture.preferences.raw(key).toInt() == (on ? 1 : 0);
        };
        // The odds start hidden, the sound on; neither is written until the player turns it.
        const bool first = !odds;
        QVERIFY(tile->isChecked() == first && chosen() == first);
        // Checked apart from shownAndStored(), because a missing value reads as 0 and would pass
        // there for a stored "off".
        QVERIFY(!fixture.preferences.raw(key).isValid());

        CLICK(tile);
        // From here the state flips at each step. For the odds it goes on by the click, off by the
        // toggle action, on by Space, and off again through the provider.
        QVERIFY(shownAndStored(!first));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tile);
        QVERIFY(accessible && accessible->actionInterface());
        // The action must be offered by name before it is called, since an assistive tool picks
        // from this list.
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(shownAndStored(first));
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
        QVERIFY(shownAndStored(!first));
        // The choice made elsewhere shows on the tile.
        choose(first);
        QVERIFY(shownAndStored(first));
    }

    void tappingTheCurrentLanguageWritesNothing()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, tileName);
        AppFixture fixture;
        // With an empty row the key is left out altogether, so the app meets a missing value and
        // not an empty one.
        if (!stored.isEmpty())
            fixture.preferences.setRaw(preference_keys::locale, stored);
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        LanguageTile* current = tile(screen, tileName.constData());
        QVERIFY(current->isSelected());
        const QString title = screen->titleLabel()->text();
        const QStringList writtenBefore = fixture.preferences.writtenKeys();

        CLICK(current);
        AppFixture::settle();

        QCOMPARE(fixture.preferences.writtenKeys(), writtenBefore);
        // For the first row the key must still be missing: reading it as text then gives an empty
        // string, equal to the row's value.
        QCOMPARE(fixture.preferences.raw(preference_keys::locale).toString(), stored);
        QCOMPARE(screen->titleLabel()->text(), title);
        QVERIFY(current->isSelected());
    }

    void backReturnsToTheScreenBelowUnchanged()
    {
        AppFixture fixture;
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        QVERIFY(setup);
        // Typed but not confirmed, so the text lives only in the field. Finding it again later
        // shows that the screen was kept and not built anew.
        setup->bankField()->setText(QStringLiteral("250"));
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        QAbstractButton* back = screen->backButton();
        QCOMPARE(back->objectName(), QStringLiteral("settingsBackButton"));
        QVERIFY(!back->accessibleName().isEmpty());

        // Two quick taps leave the settings once and never pop the screen below.
        back->click();
        // This click comes before settle(), while the first is still being carried out. Had it
        // counted as well, "/" would have been popped from the router too.
        back->click();
        AppFixture::settle();
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/")}));
        QCOMPARE(fixture.screen<SetupScreen>(), setup);
        QCOMPARE(setup->bankField()->text(), QStringLiteral("250"));

        // Escape leaves too.
        screen = openSettings(fixture);
        QVERIFY(screen);
        screen->activateWindow();
        screen->scrollArea()->setFocus();
        // The key goes to the list and not to the screen itself, so Escape has to work while the
        // focus is on something inside.
        QTest::keyClick(screen->scrollArea(), Qt::Key_Escape);
        AppFixture::settle();
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/")}));
    }

    void theDealerPlaysOnWhileSettingsAreOpen()
    {
        AppFixture fixture;
        RootOptions options;
        // Player 10 + 7, dealer 10 then 8: the dealer stands at 18 and wins; real timers.
        options.gameFactory = [] {
            return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 10, 7, 8})}),
                                                  FixedChance(0.9).function());
        };
        fixture.start(options);
        GameNotifier& game = fixture.game();
        game.startGame(100);
        game.addToBet(10);
        game.confirmBet();
        game.playerStop();
        // The dealer's steps wait for timers, so the turn is still open right after playerStop()
        // and the settings come up in the middle of it.
        QCOMPARE(phaseName(game.state().phase), phaseName(GamePhase::dealerTurn));

        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        // The settings cover the table during this wait, so reaching the result proves that the
        // timers go on without the table in view.
        QTRY_COMPARE_WITH_TIMEOUT(phaseName(game.state().phase), phaseName(GamePhase::roundResult), 10000);
        QCOMPARE(game.state().dealerHand.size(), std::size_t(2));
        QCOMPARE(outcomeName(game.state().roundOutcome), outcomeName(RoundOutcome::dealerWins));
        // The bet of 10 was lost from a bank of 100, and the dealer's 18 beats the player's 17.
        QCOMPARE(game.state().bank, std::int64_t(90));
        QCOMPARE(fixture.router().currentScreen(), screen);
    }

    void fastChangesNeverBreakTheScreen()
    {
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        for (int round = 0; round < 3; ++round) {
            // Steps of 3 modulo 5 touch all five swatches once in a jumping order: 0, 3, 1, 4, 2
            // in the first round and 1, 4, 2, 0, 3 in the second. Fades are interrupted again and
            // again, as nothing here waits for them.
            for (int i = 0; i < 5; ++i)
                CLICK(swatch(screen, (i * 3 + round) % 5));
            CLICK(tile(screen, "languageTileEn"));
            CLICK(swatch(screen, round));
            CLICK(tile(screen, "languageTileHe"));
        }
        // The last swatch clicked is the one numbered like the round, and the last round is 2.
        QCOMPARE(fixture.palette().index(), 2);
        // However often a fade was cut short, it must still end at exactly 1.0 for the chosen
        // swatch and 0.0 for the others.
        for (int i = 0; i < 5; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(swatch(screen, i)->selection(), i == 2 ? 1.0 : 0.0, 2000);
        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("he"));
        QCOMPARE(fixture.router().paths(), QStringList({QStringLiteral("/"), QStringLiteral("/settings")}));
    }

    void theListScrollsThroughTheWholeGuide()
    {
        AppFixture fixture;
        fixture.start({}, QSize(900, 700));
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        QScrollArea* list = screen->scrollArea();
        QScrollBar* bar = list->verticalScrollBar();
        // The test means something only if the content is taller than the window.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        AppFixture::settle();
        QWidget* last = screen->findChild<QWidget*>(QStringLiteral("ruleCard_example"));
        QVERIFY(last);
        // Given in the viewport's coordinates, after scrolling to the end. The check below wants
        // the whole card inside the view, not just a part of it.
        const QRect shown = QRect(last->mapTo(list->viewport(), QPoint()), last->size());
        QVERIFY2(list->viewport()->rect().contains(shown), "the last rule card can be scrolled into view");
        // The guide ends with the card's margin and its closing gap; the way to the statistics
        // comes after it, and the list's margin after that.
        auto* statisticsHeader = screen->findChild<QWidget*>(QStringLiteral("statisticsSectionHeader"));
        // bottom() is the last row inside the card, so 1 is taken off to count only the rows
        // between. A card ending on row 299 and a heading at 344 give 344 - 299 - 1 = 44, which is
        // 12 + 32.
        QCOMPARE(statisticsHeader->mapTo(list->viewport(), QPoint()).y() - shown.bottom() - 1, 12 + 32);
        QAbstractButton* tile = screen->openStatisticsTile();
        // Maps the row just below the tile, not its last row, so the distance to the viewport's
        // end needs no correction by 1.
        const int tileBottom = tile->mapTo(list->viewport(), QPoint(0, tile->height())).y();
        QCOMPARE(list->viewport()->height() - tileBottom, 16);
    }

    // Tab never rests on the scrolling list, which could not show it has the focus; the list
    // still scrolls from the keyboard wherever the focus is on the screen.
    void listScrollsFromTheKeyboardWithoutATabStop()
    {
        AppFixture fixture;
        fixture.start({}, QSize(600, 500));
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        // Qt reports a focus widget only in the active window, and the loop below depends on that.
        QApplication::setActiveWindow(screen->window());
        screen->backButton()->setFocus(Qt::TabFocusReason);

        for (int i = 0; i < 20; ++i) {
            // Tab is sent to whatever holds the focus now, so the walk moves on by itself from
            // control to control.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            QVERIFY2(focused != screen->scrollArea() && focused != screen->scrollArea()->viewport(),
                     qPrintable(QString::number(i)));
            // Besides buttons only the rule cards may take the focus; the object name is printed
            // to show which widget broke the rule.
            QVERIFY2(qobject_cast<QAbstractButton*>(focused) || qobject_cast<RuleCard*>(focused),
                     qPrintable(focused->objectName()));
        }

        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        screen->backButton()->setFocus(Qt::TabFocusReason);
        // The key is sent to the back button, not to the list, so the screen has to pass it on for
        // the list to move.
        QTest::keyClick(screen->backButton(), Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        QTest::keyClick(screen->backButton(), Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        LanguageTile* english = tile(screen, "languageTileEn");
        english->setFocus(Qt::TabFocusReason);
        // Tried once more from a control inside the list, since the keys must work from either
        // place.
        QTest::keyClick(english, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(english, Qt::Key_Up);
        QVERIFY(bar->value() < bar->maximum());
        // Other keys still reach the focused control.
        QTest::keyClick(english, Qt::Key_Space);
        // Space must still press the focused tile and not be used up by the scrolling, and the
        // switch to English shows that it did.
        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("en"));
    }
};

// Makes the main function that runs the tests. The class is declared in a source file and uses
// Q_OBJECT, so the code moc generates for it is included at the end, after the class.
QTEST_MAIN(SettingsScreenTest)
#include "tst_settings_screen.moc"
