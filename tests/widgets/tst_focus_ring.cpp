#include "screens/game_screen_style.h"
#include "widgets/focus_ring.h"
#include "widgets/gold_button.h"
#include "widgets/painted_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QtTest>

using namespace dovrinel;

namespace {

class Painted : public PaintedButton {
public:
    using PaintedButton::PaintedButton;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};

bool showsRing(QWidget* control)
{
    if (auto* painted = qobject_cast<PaintedButton*>(control))
        return painted->showsKeyboardFocus();
    return control->property("keyboardFocus").toBool();
}

// Records which widgets the style draws its own focus frame for.
class FocusFrameRecorder : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            framed.append(widget);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    mutable QList<const QWidget*> framed;
};

}  // namespace

// Every focus mark of the game follows one rule: a ring while the control has the focus and the
// player's last input came from the keyboard, however the focus arrived.
class FocusRingTest : public QObject {
    Q_OBJECT

private slots:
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
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        QWidget* control = painted ? static_cast<QWidget*>(new Painted(&window))
                                   : static_cast<QWidget*>(new FocusRingButton(&window));
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFixedSize(60, 30);
        layout->addWidget(elsewhere);
        layout->addWidget(control);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        elsewhere->setFocus(Qt::OtherFocusReason);
        if (lastInputFromKeyboard)
            QTest::keyClick(&window, Qt::Key_Shift);
        else
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        control->setFocus(Qt::FocusReason(reason));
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
        QApplication::setStyle(recorder);
        {
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            QPushButton* button =
                gold ? makeGoldButton(QStringLiteral("gold"), 12, QSize(24, 14), 18, &window)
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
            recorder->framed.clear();
            plain->grab();
            QVERIFY(recorder->framed.contains(plain));
            button->clearFocus();
            QTest::keyClick(&window, Qt::Key_Shift);
            button->setFocus(Qt::TabFocusReason);
            QVERIFY(button->property("keyboardFocus").toBool());
            const QSize focusedSize = button->sizeHint();
            recorder->framed.clear();
            button->grab();
            QVERIFY(!recorder->framed.contains(button));
            // The ring takes its room from the padding: the button keeps its size.
            button->clearFocus();
            QCOMPARE(button->sizeHint(), focusedSize);
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

QTEST_MAIN(FocusRingTest)
#include "tst_focus_ring.moc"
