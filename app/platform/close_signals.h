#pragma once

#include <QObject>

class QSocketNotifier;

namespace dovrinel {

// Turns SIGTERM, SIGINT and SIGHUP (logging out of the desktop, Ctrl+C in a terminal, a closed
// terminal) into closeRequested on the window's thread, so the game ends through its normal
// close and saves what it keeps. The handler only writes a byte to a pipe of its own, the one
// thing that is safe inside a signal handler; a QSocketNotifier reads it in the event loop.
// One at a time: a second one does not take the signals over.
class CloseSignals : public QObject {
    Q_OBJECT

public:
    explicit CloseSignals(QObject* parent = nullptr);
    ~CloseSignals() override;

    // False when the pipe or the handlers could not be set up: the signals end the game as before.
    bool isActive() const { return notifier_ != nullptr; }

signals:
    void closeRequested(int signal);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace dovrinel
