/*
 * Tests when a button shows its keyboard focus ring, for buttons built on PaintedButton and for
 * those built on FocusRingButton. The tests work in an active window: they send a key or a click
 * to set the kind of the last input, then move the focus and compare the ring with what that input
 * calls for. showsRing asks the control for its state, while paintsRing renders the control onto a
 * recording page and looks for the ring's pen, so state and paint are checked apart.
 * FocusFrameRecorder stands in as the application's style to catch the frame a style would draw.
 * The input has to come before the setFocus call, because the focus reason alone does not settle
 * the result.
 */
#include "app_fixture.h"

#include "screens/game/table_style.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/gold_button.h"
#include "widgets/paint/icon_button.h"
#include "widgets/paint/look.h"
#include "widgets/paint/painted_button.h"

#include <QHBoxLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The least a PaintedButton needs to be shown. It paints no ring, so tests that use it can judge
// the state through showsKeyboardFocus but not the painted outline.
class Painted : public PaintedButton {
public:
    using PaintedButton::PaintedButton;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};

// Tries both button families in turn. A widget of neither kind, or a null one, gives false, so a
// test that expects no ring should first prove that the control has the focus.
bool showsRing(QWidget* control)
{
    if (auto* painted = qobject_cast<PaintedButton*>(control))
        return painted->showsKeyboardFocus();
    auto* styled = qobject_cast<FocusRingButton*>(control);
    return styled && styled->showsKeyboardFocus();
}

// Records the pen of every outline painted through it, and nothing else.
class PenRecorder : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating some of them, which could turn an
    // outline into other shapes and lose the pen it was drawn with.
    PenRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    // QPainter refuses to paint on an engine whose begin returns false, so both calls report
    // success though there is nothing to open or close.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // The painter passes on only what changed since the last draw, so the pen must be remembered.
    // Two outlines drawn with one pen bring DirtyPen once, and the second still records the right
    // pen.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
    }
    // Shapes that are only filled arrive here too and leave a pen of style Qt::NoPen in the list.
    // That does no harm, as paintsRing compares the style as well.
    void drawPath(const QPainterPath&) override { pens.append(pen_); }
    // The base class turns rectangles, ellipses and lines into paths or polygons, so these two
    // overrides catch them without one for each shape.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { pens.append(pen_); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Left empty so that the letters of a button's text add no pens to the list.
    void drawTextItem(const QPointF&, const QTextItem&) override {}

    // One entry for each shape in the order painted, repeats included.
    QList<QPen> pens;

private:
    QPen pen_;
};

// A page as large as a widget that paints onto a PenRecorder.
class RecordedPage : public QPaintDevice {
public:
    explicit RecordedPage(QSize size)
        : size_(size)
    {
    }

    // The function is const but must hand out a pointer that can be written through, hence the
    // mutable recorder. The page owns it, so the pens live as long as the page.
    QPaintEngine* paintEngine() const override { return &recorder; }

    mutable PenRecorder recorder;

protected:
    // The painter asks the page for its size and resolution. A ratio of 1 keeps logical and device
    // pixels the same.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The reader divides this value by the same factor, so returning the factor itself
            // reads back as a ratio of 1.0.
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size_;
};

// Whether `control`, painted now, draws an outline with `ring`'s pen.
bool paintsRing(QWidget* control, const look::FocusRing& ring)
{
    RecordedPage page(control->size());
    // Paints at once, without waiting for a paint event. Child widgets are painted too, so an
    // outline drawn by a child would count as well.
    control->render(&page);
    const QPen pen(QColor::fromRgba(ring.color), ring.width, ring.line);
    // Compares colour, width and line style only. Comparing whole pens would also bring in cap and
    // join, and where the outline lies is not checked at all.
    return std::any_of(page.recorder.pens.cbegin(), page.recorder.pens.cend(), [&pen](const QPen& drawn) {
        return drawn.color() == pen.color() && drawn.widthF() == pen.widthF() && drawn.style() == pen.style();
    });
}

// Records which widgets the style draws its own focus frame for.
class FocusFrameRecorder : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // Notes the widget and then lets the base style draw as usual, so recording changes
        // nothing on screen.
        if (element == PE_FrameFocusRect)
            framed.append(widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The pointers are kept for comparison alone. The list grows with every repaint, so a test
    // clears it right before the grab it wants to judge.
    mutable QList<const QWidget*> framed;
};

}  // namespace

// Every focus mark of the game follows one rule: a ring while the control has the focus and the
// player's last input came from the keyboard, however the focus arrived.
class FocusRingTest : public QObject {
    Q_OBJECT

private slots:
    // Twelve rows: two kinds of button, three focus reasons, and a key or a click before. No
    // column holds the expected result, as it equals lastInputFromKeyboard.
    void ringFollowsTheLastInput_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::addColumn<bool>("lastInputFromKeyboard");
        QTest::addColumn<int>("reason");
        for (bool painted : {true, false}) {
            const char* kind = painted ? "painted" : "styled";
            for (auto [name, reason] : {std::pair{"tab", Qt::TabFocusReason},
                                        std::pair{"handed on", Qt::OtherFocusReason},
                                        std::pair{"window activated", Qt::ActiveWindowFocusReason}}) {
                QTest::addRow("%s, %s after a key", kind, name) << painted << true << int(reason);
                QTest::addRow("%s, %s after a click", kind, name) << painted << false << int(reason);
            }
        }
    }

    void ringFollowsTheLastInput()
    {
        QFETCH(bool, painted);
        QFETCH(bool, lastInputFromKeyboard);
        QFETCH(int, reason);

        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* elsewhere = new QWidget(&window);
        elsewhere->setFixedSize(40, 40);
        // Strong focus lets the click further down give this widget the focus.
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        // The two button classes are unrelated pointer types, so the conditional needs both
        // branches cast to their common base.
        QWidget* control = painted ? static_cast<QWidget*>(new Painted(&window))
                                   : static_cast<QWidget*>(new FocusRingButton(&window));
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFixedSize(60, 30);
        layout->addWidget(elsewhere);
        layout->addWidget(control);
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget has the focus only in the active window, so without this wait the hasFocus
        // checks could fail by chance.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        elsewhere->setFocus(Qt::OtherFocusReason);
        // Shift types nothing and moves no focus, so the key press changes the last input and
        // nothing else.
        if (lastInputFromKeyboard)
            QTest::keyClick(&window, Qt::Key_Shift);
        else
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        // The reason must not matter: "tab, after a click" expects no ring, and "handed on, after
        // a key" expects one.
        control->setFocus(Qt::FocusReason(reason));
        // Without this check the rows that expect no ring would pass even if the focus never
        // arrived.
        QVERIFY(control->hasFocus());
        QCOMPARE(showsRing(control), lastInputFromKeyboard);

        // The ring goes with the focus.
        elsewhere->setFocus(Qt::TabFocusReason);
        QVERIFY(!showsRing(control));
    }

    // A click that focuses the control shows no ring, even right after the keyboard was used.
    void clickThatTakesTheFocusShowsNoRing()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* control = new Painted(&window);
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFixedSize(60, 30);
        layout->addWidget(control);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_Shift);
        // Here the click is both the newest input and the cause of the focus, so it must already
        // count when the focus arrives.
        QTest::mouseClick(control, Qt::LeftButton);
        QVERIFY(control->hasFocus());
        QVERIFY(!control->showsKeyboardFocus());
    }

    // A styled button's ring is its only focus mark: the style's own dotted frame stays away.
    void styledButtonsShowOneFocusMark_data()
    {
        QTest::addColumn<bool>("gold");
        QTest::newRow("gold button") << true;
        QTest::newRow("action button") << false;
    }

    void styledButtonsShowOneFocusMark()
    {
        QFETCH(bool, gold);
        auto* recorder = new FocusFrameRecorder(QStyleFactory::create(QStringLiteral("Fusion")));
        // The application takes ownership of the style, and the pointer stays usable until another
        // style is set at the end of the test.
        QApplication::setStyle(recorder);
        {
            // The inner block destroys the window and its buttons before the recording style is
            // replaced and deleted.
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            QPushButton* button =
                gold ? makeGoldButton(QStringLiteral("gold"), 12, QSize(24, 14), look::text::goldButton, &window)
                     : game_screen_detail::makeActionButton(QStringLiteral("action"), 0xFF8B0000, 0xFFD4AF37, &window);
            button->setText(QStringLiteral("Go"));
            layout->addWidget(button);
            auto* plain = new QPushButton(QStringLiteral("Plain"), &window);
            plain->setStyleSheet(QStringLiteral("QPushButton { background: #345678; color: white; }"));
            layout->addWidget(plain);
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            // The recorder does see the style's own frame, on a styled button without the game's ring.
            QTest::keyClick(&window, Qt::Key_Shift);
            plain->setFocus(Qt::TabFocusReason);
            // Showing and focusing may already have painted the button. After clearing, the list
            // holds just what the grab paints.
            recorder->framed.clear();
            plain->grab();
            QVERIFY(recorder->framed.contains(plain));
            button->clearFocus();
            QTest::keyClick(&window, Qt::Key_Shift);
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(showsRing(button));
            // Measured with the ring showing and compared again once the focus has left, so a ring
            // that took up room would show as a difference.
            const QSize focusedSize = button->sizeHint();
            recorder->framed.clear();
            button->grab();
            QVERIFY(!recorder->framed.contains(button));
            // The ring lies over the button's own edge: the button keeps its size.
            button->clearFocus();
            QCOMPARE(button->sizeHint(), focusedSize);
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // The settings' options (a palette swatch, a language tile) follow the same rule: their
    // ring, the table's clear 2-px one, shows when the focus comes from the keyboard, and not
    // when it comes after a click, however it arrives.
    void settingsOptionsFollowTheRule_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("reason");
        for (const char* control : {"paletteSwatch1", "languageTileEn"}) {
            for (auto [name, reason] : {std::pair{"handed on", Qt::OtherFocusReason},
                                        std::pair{"window activated", Qt::ActiveWindowFocusReason},
                                        std::pair{"tab", Qt::TabFocusReason}})
                QTest::addRow("%s, %s after a click", control, name) << QString::fromLatin1(control) << int(reason);
        }
    }

    void settingsOptionsFollowTheRule()
    {
        QFETCH(QString, control);
        QFETCH(int, reason);
        AppFixture fixture;
        fixture.start();
        SettingsScreen* screen = openSettings(fixture);
        QVERIFY(screen);
        // The focus belongs to the top-level window, so that is what gets activated, not the
        // screen inside it.
        QWidget* window = screen->window();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* option = screen->findChild<PaintedButton*>(control);
        QVERIFY(option && option->isVisible());

        // Reached with the Tab key: the recorder sees its ring.
        for (int i = 0; i < 30 && !option->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        // The loop gives up after 30 Tab presses, so an option missing from the Tab order fails
        // here instead of looping forever. Keys go to the focused widget, or to the window while
        // nothing has the focus yet.
        QVERIFY(option->hasFocus());
        QVERIFY(showsRing(option));
        QVERIFY(paintsRing(option, look::ring::around));

        // A click elsewhere, then the focus comes back to it: no ring.
        option->clearFocus();
        // The last input is still the Tab key, so this shows that the outline found before belongs
        // to the focus and not to the option's usual frame.
        QVERIFY(!paintsRing(option, look::ring::around));
        CLICK(screen->titleBar());
        option->setFocus(Qt::FocusReason(reason));
        QVERIFY(option->hasFocus());
        QVERIFY(!showsRing(option));
        QVERIFY(!paintsRing(option, look::ring::around));
    }

    // A gold button paints its ring itself, exactly while the rule shows it.
    void goldButtonPaintsItsRingWhileItShows()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* elsewhere = new QWidget(&window);
        elsewhere->setFixedSize(40, 40);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(elsewhere);
        QPushButton* button =
            makeGoldButton(QStringLiteral("gold"), 12, QSize(24, 14), look::text::goldButton, &window);
        button->setText(QStringLiteral("Go"));
        layout->addWidget(button);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::keyClick(&window, Qt::Key_Shift);
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(showsRing(button));
        QVERIFY(paintsRing(button, look::ring::onGold));

        // The click takes the focus from the button and makes the mouse the last input, so the
        // focus handed back next must bring no ring.
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        button->setFocus(Qt::OtherFocusReason);
        QVERIFY(button->hasFocus());
        QVERIFY(!showsRing(button));
        QVERIFY(!paintsRing(button, look::ring::onGold));
    }
};

QTEST_MAIN(FocusRingTest)
#include "tst_focus_ring.moc"
