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
    bool canGoBack() const { return entries_.size() > 1; }

private:
    struct Entry {
        QString path;
        QPointer<QWidget> screen;
    };

    QWidget* build(const QString& path);
    void discard(Entry& entry);

    QStackedWidget& stack_;
    std::map<QString, ScreenFactory> routes_;
    std::vector<Entry> entries_;
};

}  // namespace dovrinel
