/*
 * Binds the window-wide shortcuts as children of the root widget, so they go when it does.
 */
#include "shell/desktop_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace dovrinel {

namespace {

void addKey(QWidget& root, QKeySequence keys, std::function<void()> action)
{
    auto* shortcut = new QShortcut(keys, &root);
    shortcut->setObjectName(keys.toString(QKeySequence::PortableText));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &root, std::move(action));
}

}  // namespace

void installDesktopKeys(QWidget& root, std::function<void()> openRulesGuide)
{
    addKey(root, QKeySequence(Qt::Key_F11), [&root] {
        QWidget* window = root.window();
        // The exclusive or flips the full-screen bit alone, so a maximised window is still
        // maximised on leaving full screen.
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
    });
    addKey(root, QKeySequence(Qt::Key_F1), std::move(openRulesGuide));
    addKey(root, QKeySequence(Qt::CTRL | Qt::Key_Q), [&root] { root.window()->close(); });
}

}  // namespace dovrinel
