#include "main_window.h"

#include "shell/dovrinel_app.h"
#include "shell/main.h"

#include <QGuiApplication>
#include <QScreen>

namespace dovrinel {

namespace {

constexpr QSize preferredSize(1024, 820);
// Below this the table's bands cannot all be laid out.
constexpr QSize minimumTableSize(480, 640);

}  // namespace

MainWindow::MainWindow(Preferences& preferences, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QString::fromLatin1(DovrinelApp::applicationTitle));
    setMinimumSize(minimumTableSize);

    QSize size = preferredSize;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.9).expandedTo(minimumTableSize);
    resize(size);

    // Installing the content must not change the window's frame.
    const QRect frame = geometry();
    setCentralWidget(runApp(preferences, this));
    setGeometry(frame);
}

}  // namespace dovrinel
