#pragma once

#include "widgets/view_context.h"

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace dovrinel {

class Localisation;
class Router;
class StateScope;

// The root view: the application's title, the screen paths and the navigation between them.
// The route table lives as long as the root view, so a language change keeps the current
// screen and the navigation stack.
class DovrinelApp : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* applicationTitle = "Dovrinel";

    DovrinelApp(Localisation& localisation, StateScope& scope, QWidget* parent = nullptr);
    ~DovrinelApp() override;

    Router& router() { return *router_; }
    ViewContext& context() { return *context_; }

    // Shows the rules guide: the settings screen, pushed unless it is already on top,
    // scrolled to the guide.
    void openRulesGuide();

private:
    void registerRoutes();

    // Ownership, in order of dependence: the screens (children of the stack) hold references
    // to the context, and the context refers to the router. The destructor deletes the stack
    // with every screen first; only then do the router and the context go (members are
    // destroyed before the base class would delete its children).
    QStackedWidget* stack_ = nullptr;
    std::unique_ptr<Router> router_;
    std::unique_ptr<ViewContext> context_;
};

}  // namespace dovrinel
