#include "shell/router.h"

#include <QApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace dovrinel {

namespace {

// The plain page for a path outside the route table.
QWidget* unknownRoutePage(const QString& path)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("unknownRoutePage"));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("No screen for %1").arg(path), page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

bool holds(const QWidget* screen, const QWidget* widget)
{
    return screen && widget && (widget == screen || screen->isAncestorOf(widget));
}

// Whether the focus can go to `widget`: it is still there, on `screen`, shown and enabled.
bool canTakeFocus(const QWidget* screen, const QWidget* widget)
{
    return holds(screen, widget) && widget->isVisible() && widget->isEnabled();
}

}  // namespace

Router::Router(QStackedWidget& stack, QObject* parent)
    : QObject(parent)
    , stack_(stack)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusOnTop(now); });
}

void Router::addRoute(const QString& path, ScreenFactory factory)
{
    routes_[path] = std::move(factory);
}

Router::Entry Router::build(const QString& path)
{
    const auto route = routes_.find(path);
    QWidget* screen = route != routes_.end() ? route->second() : unknownRoutePage(path);
    // Read before the stack adopts the screen: a new parent forgets it.
    return {path, screen, screen->focusWidget(), nullptr};
}

// Screens are removed with deleteLater: navigation is usually started by a click inside
// the very screen that goes away.
void Router::discard(Entry& entry)
{
    if (!entry.screen)
        return;
    stack_.removeWidget(entry.screen);
    entry.screen->hide();
    entry.screen->deleteLater();
}

// Puts a new screen on show with the focus where it chose, so that keys typed at once reach
// it (the bank field, say). The focus leaves the screen it was on first: Qt would otherwise
// guess a control of the new screen, or leave it on a hidden one.
void Router::show(const Entry& entry)
{
    {
        const QScopedValueRollback<bool> changing(navigating_, true);
        if (QWidget* focused = QApplication::focusWidget(); focused && stack_.isAncestorOf(focused))
            focused->clearFocus();
        stack_.addWidget(entry.screen);
        stack_.setCurrentWidget(entry.screen);
    }
    if (canTakeFocus(entry.screen, entry.firstFocus))
        entry.firstFocus->setFocus(Qt::OtherFocusReason);
}

void Router::go(const QString& path)
{
    Entry entry = build(path);
    {
        const QScopedValueRollback<bool> changing(navigating_, true);
        for (Entry& old : entries_)
            discard(old);
        entries_.clear();
    }
    entries_.push_back(entry);
    show(entry);
}

void Router::push(const QString& path)
{
    if (!entries_.empty()) {
        QWidget* focused = QApplication::focusWidget();
        entries_.back().focus = holds(entries_.back().screen, focused) ? focused : nullptr;
    }
    Entry entry = build(path);
    entries_.push_back(entry);
    show(entry);
}

void Router::back()
{
    if (entries_.size() < 2)
        return;
    {
        const QScopedValueRollback<bool> changing(navigating_, true);
        // The focus leaves with the screen; Qt would otherwise pass it on to whatever control
        // of the screen below comes next in the Tab order.
        QWidget* focused = QApplication::focusWidget();
        if (holds(entries_.back().screen, focused))
            focused->clearFocus();
        discard(entries_.back());
        entries_.pop_back();
        if (entries_.back().screen)
            stack_.setCurrentWidget(entries_.back().screen);
    }
    // Back to the control that had the focus when the screen above was pushed; when none had
    // it, none has it now.
    Entry& below = entries_.back();
    QWidget* focus = std::exchange(below.focus, nullptr);
    if (canTakeFocus(below.screen, focus))
        focus->setFocus(Qt::OtherFocusReason);
}

// A screen under the top one (the table, as the dealer plays on) may still move the focus
// among its own controls. The focus belongs to the screen on top, whose keys would otherwise
// go to a screen that is not on show.
void Router::keepFocusOnTop(QWidget* now)
{
    if (navigating_ || !now || !stack_.isAncestorOf(now))
        return;
    QWidget* top = currentScreen();
    if (!top || !top->isVisible() || holds(top, now))
        return;
    QWidget* chosen = top->focusWidget();
    if (!canTakeFocus(top, chosen))
        chosen = canTakeFocus(top, entries_.back().firstFocus) ? entries_.back().firstFocus.data() : top;
    chosen->setFocus(Qt::OtherFocusReason);
}

QString Router::currentPath() const
{
    return entries_.empty() ? QString() : entries_.back().path;
}

QStringList Router::paths() const
{
    QStringList result;
    for (const Entry& entry : entries_)
        result.append(entry.path);
    return result;
}

QWidget* Router::currentScreen() const
{
    return entries_.empty() ? nullptr : entries_.back().screen.data();
}

}  // namespace dovrinel
