// The start-up baseline: a Qt Widgets program that links nothing but Qt Widgets and shows an
// empty window of the game window's size. With DOVRINEL_FIRST_FRAME_REPORT set it reports its
// first painted frame as the game does (see app/platform/first_frame.h).

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

class FirstFrameReport : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::fprintf(stderr, "first-frame-ns %lld peak-rss-kb %ld\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                             usage.ru_maxrss);
                std::fflush(stderr);
                if (qEnvironmentVariable("DOVRINEL_FIRST_FRAME_REPORT") == QLatin1String("quit"))
                    QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstFrameReport report;
    if (qEnvironmentVariableIsSet("DOVRINEL_FIRST_FRAME_REPORT"))
        application.installEventFilter(&report);

    // The game window's size: 1024 x 820, within 90 % of the screen, at least 480 x 640.
    QSize size(1024, 820);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9).expandedTo(QSize(480, 640));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(size);
    window.show();
    return application.exec();
}
