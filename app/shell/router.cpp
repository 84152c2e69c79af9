#include "shell/router.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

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

}  // namespace

Router::Router(QStackedWidget& stack, QObject* parent)
    : QObject(parent)
    , stack_(stack)
{
}

void Router::addRoute(const QString& path, ScreenFactory factory)
{
    routes_[path] = std::move(factory);
}

QWidget* Router::build(const QString& path)
{
    const auto route = routes_.find(path);
    QWidget* screen = route != routes_.end() ? route->second() : unknownRoutePage(path);
    screen->setProperty("routePath", path);
    return screen;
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

void Router::go(const QString& path)
{
    QWidget* screen = build(path);
    for (Entry& entry : entries_)
        discard(entry);
    entries_.clear();
    entries_.push_back({path, screen});
    stack_.addWidget(screen);
    stack_.setCurrentWidget(screen);
}

void Router::push(const QString& path)
{
    QWidget* screen = build(path);
    entries_.push_back({path, screen});
    stack_.addWidget(screen);
    stack_.setCurrentWidget(screen);
}

void Router::back()
{
    if (entries_.size() < 2)
        return;
    discard(entries_.back());
    entries_.pop_back();
    if (entries_.back().screen)
        stack_.setCurrentWidget(entries_.back().screen);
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
