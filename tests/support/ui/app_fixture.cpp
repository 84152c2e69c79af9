#include "app_fixture.h"

#include <QCoreApplication>

namespace dovrinel::testing {

void AppFixture::start(RootOptions options, QSize size)
{
    stop();
    root_ = std::make_unique<ApplicationRoot>(preferences, std::move(options));
    root_->resize(size);
    root_->show();
    settle();
}

void AppFixture::stop()
{
    root_.reset();
    settle(1);
}

void AppFixture::settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void click(QWidget* widget)
{
    QVERIFY2(widget != nullptr, "no widget to click");
    QVERIFY2(widget->isVisible(), qPrintable(QStringLiteral("%1 is not visible").arg(widget->objectName())));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

}  // namespace dovrinel::testing
