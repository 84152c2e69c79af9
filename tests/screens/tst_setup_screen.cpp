/*
 * Checks the setup screen by what a player would see: label texts and colours, the outline around
 * the bank field, selected digits and the start button's focus ring. Each test starts an
 * AppFixture of its own, fetches the SetupScreen from it and moves the focus or the palette. Label
 * colours come from the widgets' palettes, while the outline and digit tests let the application
 * settle and then read pixels from a grab of the window. The focus ring test instead paints the
 * button into an image while a recording style is installed for the whole application.
 */
#include "app_fixture.h"

#include "providers/palette_provider.h"
#include "platform/text_keys.h"
#include "screens/setup/setup_screen.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <map>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// Relative luminance, from 0 for black to 1 for white. The sRGB channels are made linear first,
// because the weights, which add up to 1, hold only for linear light.
double luminance(QColor colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter. Equal
// colours give 1, and black with white gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Straight-line distance in RGB with channels from 0 to 255, alpha left out. Black to white is
// about 442, the scale on which the limits in the tests are to be read.
double distance(QColor a, QColor b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// The window's pixels as they were last put on the screen: a repaint that never happened
// shows here, where rendering the widget afresh would hide it.
QImage shown(QWidget* widget)
{
    // The result covers the whole top-level window even when a child is passed, so positions must
    // be mapped to the window before they are looked up.
    QWidget* window = widget->window();
    return window->screen()->grabWindow(window->winId()).toImage();
}

QColor pixelOf(const QImage& image, QWidget* widget, QPoint point)
{
    // The point is in the widget's own logical coordinates, the image in device pixels: at a ratio
    // of 2, window position (10, 5) is read at (20, 10).
    return image.pixelColor(widget->mapTo(widget->window(), point) * widget->devicePixelRatioF());
}

// Records which widgets the style was asked to draw its own focus frame for.
class FocusFrameRecorder : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the base style.
    explicit FocusFrameRecorder(QStyle* base)
        : QProxyStyle(base)
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            framed.append(widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Mutable because drawPrimitive() is const. It only grows, so a test clears it just before the
    // paint it wants to judge.
    mutable QList<const QWidget*> framed;
};

}  // namespace

// QTest runs a function once for each row of its namesake ending in _data.
class SetupScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    // The title, the name in Hebrew script under it and the "$" before the field, in either
    // language: only the title is translated.
    void fixedTextsAndTheirColours_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hebrew") << QStringLiteral("he");
        QTest::newRow("English") << QStringLiteral("en");
    }

    void fixedTextsAndTheirColours()
    {
        QFETCH(QString, language);
        AppFixture fixture;
        // Set before start(); the comparison below confirms that the row's language is really the
        // one in use.
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        QCOMPARE(fixture.localisation().currentLanguage(), language);
        const auto label = [setup](const char* name) { return setup->findChild<QLabel*>(QLatin1String(name)); };
        const auto colourOf = [](QLabel* text) {
            // Style colours may reach the palette only when the widget is polished.
            text->ensurePolished();
            return text->palette().color(text->foregroundRole()).rgba();
        };

        QLabel* title = label("setupTitle");
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), fixture.localisation().text(text_keys::appTitle));
        QCOMPARE(colourOf(title), QRgb(0xFFD4AF37));

        QLabel* name = label("setupSubtitle");
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->text(), QStringLiteral("דאווירנעל"));
        QCOMPARE(colourOf(name), QRgb(0x99FFFFFF));  // white at 60 %
        // The name's top must lie at or below the title's bottom edge: with a title at y 40 and 30
        // high, 70 passes and 69 fails.
        QVERIFY(name->mapTo(setup, QPoint()).y() > title->mapTo(setup, QPoint()).y() + title->height() - 1);

        QLabel* prefix = label("bankFieldPrefix");
        QVERIFY(prefix && prefix->isVisible());
        QCOMPARE(prefix->text(), QStringLiteral("$"));
        QCOMPARE(colourOf(prefix), QRgb(0xFFD4AF37));
        // Before the field in reading order.
        const int prefixX = prefix->mapTo(setup, QPoint()).x();
        const int fieldX = setup->bankField()->mapTo(setup, QPoint()).x();
        QVERIFY2(setup->isRightToLeft() ? prefixX > fieldX : prefixX < fieldX,
                 qPrintable(QStringLiteral("$ at %1, field at %2").arg(prefixX).arg(fieldX)));
    }

    // Gold (width 1) exactly while the field has the focus, white at 30 % otherwise, without
    // waiting for anything else to repaint the screen.
    void bankOutlineFollowsTheFocus()
    {
        AppFixture fixture;
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        // A widget has the keyboard focus only while its window is the active one.
        QApplication::setActiveWindow(setup->window());
        QWidget* frame = setup->findChild<QWidget*>(QStringLiteral("bankFieldFrame"));
        QVERIFY(frame);
        // The middle of the frame's left edge.
        const QPoint edge(0, frame->height() / 2);
        const QColor gold = QColor::fromRgba(goldAccent);

        setup->bankField()->setFocus(Qt::TabFocusReason);
        AppFixture::settle();
        QVERIFY(setup->bankField()->hasFocus());
        QColor outline = pixelOf(shown(setup), frame, edge);
        QVERIFY2(distance(outline, gold) < 40, qPrintable(outline.name()));

        setup->startButton()->setFocus(Qt::TabFocusReason);
        AppFixture::settle();
        outline = pixelOf(shown(setup), frame, edge);
        QVERIFY2(distance(outline, gold) > 100, qPrintable(outline.name()));
        // White at 30 % over the background just inside the frame.
        const QColor inside = pixelOf(shown(setup), frame, edge + QPoint(3, 0));
        // Blends each channel as the painter would: 24 inside gives 24 × 0.7 + 76.5 = 93.3, so 93
        // is expected.
        const QColor expected(qRound(inside.red() * 0.7 + 255 * 0.3), qRound(inside.green() * 0.7 + 255 * 0.3),
                              qRound(inside.blue() * 0.7 + 255 * 0.3));
        QVERIFY2(distance(outline, expected) < 24, qPrintable(outline.name() + QLatin1Char(' ') + expected.name()));

        // The gold must also come back when the focus arrives by another way than Tab.
        setup->bankField()->setFocus(Qt::MouseFocusReason);
        AppFixture::settle();
        outline = pixelOf(shown(setup), frame, edge);
        QVERIFY2(distance(outline, gold) < 40, qPrintable(outline.name()));
    }

    // Selected digits (tabbing in selects the whole value) stay readable on every palette.
    void selectedDigitsAreReadableOnEveryPalette_data()
    {
        QTest::addColumn<int>("palette");
        for (int i = 0; i < paletteCount; ++i)
            QTest::newRow(appPalettes[static_cast<std::size_t>(i)].nameKey) << i;
    }

    void selectedDigitsAreReadableOnEveryPalette()
    {
        QFETCH(int, palette);
        AppFixture fixture;
        fixture.start();
        fixture.palette().setPalette(palette);
        auto* setup = fixture.screen<SetupScreen>();
        QApplication::setActiveWindow(setup->window());
        QLineEdit* field = setup->bankField();
        field->setText(QStringLiteral("8888"));
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        AppFixture::settle();
        QVERIFY(field->hasSelectedText());

        // The selection box is the most common colour over the digits; the digits are the
        // colour furthest from it.
        const QImage image = shown(field);
        const int textWidth = QFontMetrics(field->font()).horizontalAdvance(field->text());
        const QPoint centre = field->mapTo(field->window(), field->rect().center());
        // The middle third of the field's height, 2 pixels in from either end of the centred text,
        // which keeps the field's own background out. With a centre of (200, 100), text 40 wide
        // and a field 48 high, it starts at (182, 92) and measures 36 by 16.
        const QRect digits = QRect(centre.x() - textWidth / 2 + 2, centre.y() - field->height() / 6, textWidth - 4,
                                   field->height() / 3);
        std::map<QRgb, int> counts;
        for (int y = digits.top(); y <= digits.bottom(); ++y) {
            for (int x = digits.left(); x <= digits.right(); ++x)
                ++counts[image.pixel(QPoint(x, y) * field->devicePixelRatioF()) | 0xFF000000u];
        }
        const QColor box(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                         })->first);
        QColor text = box;
        for (const auto& [rgb, count] : counts) {
            // Colours seen four times or fewer are passed over as stray edge pixels. If no other
            // colour is left, text stays equal to box, the contrast is 1 and the check below
            // fails.
            if (count > 4 && contrast(QColor(rgb), box) > contrast(text, box))
                text = QColor(rgb);
        }
        // 4.5 is the WCAG AA minimum for text of normal size.
        QVERIFY2(contrast(text, box) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), box.name()).arg(contrast(text, box))));
    }

    // Keyboard focus on the start button shows its white ring and nothing else.
    void startButtonShowsOneFocusMark()
    {
        // The application owns the recorder once it is set, so the pointer is good only until
        // another style replaces it.
        auto* recorder = new FocusFrameRecorder(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setStyle(recorder);
        {
            // The recorder does see the style's own frame, on a styled button without the game's ring.
            QWidget window;
            auto* plain = new QPushButton(QStringLiteral("Plain"), &window);
            plain->setStyleSheet(QStringLiteral("QPushButton { background: #345678; color: white; }"));
            window.show();
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            plain->setFocus(Qt::TabFocusReason);
            QVERIFY(plain->hasFocus());
            // Drops what showing and focusing the window recorded; grab() then paints at once, so
            // the list holds that paint alone.
            recorder->framed.clear();
            plain->grab();
            QVERIFY(recorder->framed.contains(plain));
        }
        {
            AppFixture fixture;
            fixture.start();
            auto* setup = fixture.screen<SetupScreen>();
            QApplication::setActiveWindow(setup->window());
            QPushButton* start = setup->startButton();
            setup->bankField()->setFocus(Qt::OtherFocusReason);
            // A real key press, so this also checks that the start button follows the bank field
            // in the tab order.
            QTest::keyClick(setup->bankField(), Qt::Key_Tab);
            QVERIFY(start->hasFocus());
            AppFixture::settle();
            recorder->framed.clear();
            const QImage image = start->grab().toImage();

            QVERIFY(!recorder->framed.contains(start));
            // The ring: white at the button's edge, half-way down.
            const QColor ring = image.pixelColor(QPoint(1, image.height() / 2));
            // Leaves room for a softened edge: a grey of 221 is about 59 from white and passes,
            // 220 is about 61 and fails.
            QVERIFY2(distance(ring, Qt::white) < 60, qPrintable(ring.name()));
        }
        // Deletes the recorder, so it has to come after the last use of it.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

QTEST_MAIN(SetupScreenTest)
#include "tst_setup_screen.moc"
