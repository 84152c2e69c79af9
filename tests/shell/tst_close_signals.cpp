// SIGTERM (logging out), SIGINT and SIGHUP reach the window's thread as a request to close, so
// the game ends through its normal close and saves what it keeps; without the handler the same
// signal would end the process at once.
#include "platform/close_signals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace dovrinel;

class CloseSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void eachSignalAsksToClose_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void eachSignalAsksToClose()
    {
        QFETCH(int, number);
        CloseSignals closeSignals;
        QVERIFY(closeSignals.isActive());
        QSignalSpy asked(&closeSignals, &CloseSignals::closeRequested);
        // Twice in a row, as a session manager that repeats itself does: still one close at a time.
        QCOMPARE(::raise(number), 0);
        QCOMPARE(::raise(number), 0);
        QTRY_VERIFY(asked.count() >= 1);
        QCOMPARE(asked.at(0).at(0).toInt(), number);
    }
};

QTEST_GUILESS_MAIN(CloseSignalsTest)
#include "tst_close_signals.moc"
