#pragma once

#include "widgets/view_context.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QStackedWidget;
class QWidget;

namespace dovrinel {

// Path-based navigation over a stack of screens: go replaces the whole stack, push stacks
// a screen on top, back pops it. Each visit builds a new screen from the route's factory.
//
// The keyboard focus follows the screens: a new screen takes it in the control it chose with
// setFocus while it was built (none: nothing has it); back gives it to the control that had it
// when the screen above was pushed; and while a screen is on top, the screens under it cannot
// take it away, so its own keys keep working.
class Router final : public QObject, public Navigation {
    Q_OBJECT

public:
    using ScreenFactory = std::function<QWidget*()>;

    explicit Router(QStackedWidget& stack, QObject* parent = nullptr);

    void addRoute(const QString& path, ScreenFactory factory);

    void go(const QString& path) override;
    void push(const QString& path) override;
    void back() override;

    QString currentPath() const;
    QStringList paths() const;
    QWidget* currentScreen() const override;

private:
    struct Entry {
        QString path;
        QPointer<QWidget> screen;
        // The control the screen chose for the focus while it was built.
        QPointer<QWidget> firstFocus;
        // The control that had the focus when a screen was pushed over this one.
        QPointer<QWidget> focus;
    };

    Entry build(const QString& path);
    void discard(Entry& entry);
    void show(const Entry& entry);
    void keepFocusOnTop(QWidget* now);

    QStackedWidget& stack_;
    std::map<QString, ScreenFactory> routes_;
    std::vector<Entry> entries_;
    // Set while the stack changes, when the focus passes through the screens on its own.
    bool navigating_ = false;
};

}  // namespace dovrinel
