#include "shell/dovrinel_app.h"

#include "screens/game/game_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/statistics/statistics_screen.h"
#include "shell/localisation.h"
#include "shell/router.h"
#include "shell/state_scope.h"
#include "widgets/accessibility/accessible_roles.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace dovrinel {

DovrinelApp::DovrinelApp(Localisation& localisation, StateScope& scope, QWidget* parent)
    : QWidget(parent)
    , stack_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("dovrinelApp"));
    // Only a frame for the screens: a screen reader would otherwise say "layered pane" on its
    // way to the first control.
    setAccessibleRole(*stack_, QAccessible::Client);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    router_ = std::make_unique<Router>(*stack_);
    context_ = std::make_unique<ViewContext>(ViewContext{localisation, scope, *router_});
    registerRoutes();
    router_->go(QStringLiteral("/"));
}

DovrinelApp::~DovrinelApp()
{
    // The screens first, also those retired by navigation and still waiting for deletion
    // (they stay children of the stack): they refer to the router and the context.
    delete stack_;
    stack_ = nullptr;
}

void DovrinelApp::openRulesGuide()
{
    if (!qobject_cast<SettingsScreen*>(router_->currentScreen()))
        router_->push(QStringLiteral("/settings"));
    if (auto* settings = qobject_cast<SettingsScreen*>(router_->currentScreen()))
        settings->showRulesGuide();
}

void DovrinelApp::registerRoutes()
{
    ViewContext& context = *context_;
    router_->addRoute(QStringLiteral("/"), [&context] { return new SetupScreen(context); });
    router_->addRoute(QStringLiteral("/game"), [&context] { return new GameScreen(context); });
    router_->addRoute(QStringLiteral("/settings"), [&context] { return new SettingsScreen(context); });
    router_->addRoute(QStringLiteral("/statistics"), [&context] { return new StatisticsScreen(context); });
}

}  // namespace dovrinel
