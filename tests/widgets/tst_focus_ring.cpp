#include "widgets/focus_ring.h"
#include "widgets/painted_button.h"

#include <QHBoxLayout>
#include <QPainter>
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
};

QTEST_MAIN(FocusRingTest)
#include "tst_focus_ring.moc"
