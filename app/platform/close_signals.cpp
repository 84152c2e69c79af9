/*
 * Carries signal numbers from the handler to the event loop through one process-wide pipe. The
 * constructor opens the pipe before installing the handlers, which write to it, and readSignal
 * drains it. The open descriptors also mark the signals as taken.
 */
#include "platform/close_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace dovrinel {

namespace {

constexpr int closeSignalNumbers[] = {SIGTERM, SIGINT, SIGHUP};
int signalPipe[2] = {-1, -1};

void onCloseSignal(int number)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a request; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

CloseSignals::CloseSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking ends keep the handler from hanging on a full pipe and let the drain loop stop
    // on an empty one.
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : closeSignalNumbers)
        ::sigaction(number, &action, nullptr);
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseSignals::readSignal);
}

CloseSignals::~CloseSignals()
{
    if (!notifier_)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : closeSignalNumbers)
        ::sigaction(number, &action, nullptr);
    // The notifier goes before its descriptor is closed, so it never watches a closed or reused
    // number.
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void CloseSignals::readSignal()
{
    char byte = 0;
    int last = 0;
    // Waiting signals merge into one request: SIGINT followed by SIGTERM emits only SIGTERM.
    while (::read(signalPipe[0], &byte, 1) == 1)
        last = static_cast<unsigned char>(byte);
    if (last != 0)
        emit closeRequested(last);
}

}  // namespace dovrinel
