// The start-up baseline: a Qt Widgets program that links nothing but Qt Widgets and shows an
// empty window of the game window's size. With DOVRINEL_FIRST_FRAME_REPORT set it reports its
// first painted frame with the game's own report (app/platform/first_frame.cpp, compiled in).

#include "platform/first_frame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    dovrinel::reportFirstFrameIfAsked();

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
