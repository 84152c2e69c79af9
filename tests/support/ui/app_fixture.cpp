/*
 * Starts and stops the whole application for a test and walks through its screens with simulated
 * mouse clicks. The open helpers click a widget, let the event loop settle, then ask the router
 * whether the expected screen is now on top. The way to the statistics leads through the settings,
 * so openStatistics builds on openSettings.
 */
#include "app_fixture.h"

#include "screens/game/game_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/statistics/statistics_screen.h"
#include "widgets/paint/icon_button.h"

#include <QCoreApplication>

namespace dovrinel::testing {

void AppFixture::start(RootOptions options, QSize size)
{
    // An earlier root goes first, so two roots never work on the same preferences at once.
    stop();
    if (options.recordPath.isEmpty())
        options.recordPath = recordPath();
    root_ = std::make_unique<ApplicationRoot>(preferences, std::move(options));
    root_->resize(size);
    root_->show();
    settle();
}

void AppFixture::stop()
{
    root_.reset();
    settle(1);
}

void AppFixture::settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        // processEvents() alone does not deliver deleteLater() requests when no event loop runs,
        // so they are sent by hand. Several rounds are needed because handling one event may post
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QString routeOfScreen(const QWidget* screen)
{
    if (qobject_cast<const SetupScreen*>(screen))
        return QStringLiteral("/");
    if (qobject_cast<const GameScreen*>(screen))
        return QStringLiteral("/game");
    if (qobject_cast<const SettingsScreen*>(screen))
        return QStringLiteral("/settings");
    if (qobject_cast<const StatisticsScreen*>(screen))
        return QStringLiteral("/statistics");
    return {};
}

SettingsScreen* openSettings(AppFixture& fixture)
{
    auto* setup = fixture.screen<SetupScreen>();
    if (!setup || !clickWidget(setup->settingsButton()).isEmpty())
        return nullptr;
    AppFixture::settle();
    return fixture.screen<SettingsScreen>();
}

StatisticsScreen* openStatistics(AppFixture& fixture)
{
    // Waits up to five seconds for the record before the first click, and gives up with null after
    // that.
    if (!QTest::qWaitFor([&] { return fixture.record().isLoaded(); }, 5000))
        return nullptr;
    SettingsScreen* settings = openSettings(fixture);
    if (!settings || !clickWidget(settings->openStatisticsTile()).isEmpty())
        return nullptr;
    AppFixture::settle();
    return fixture.screen<StatisticsScreen>();
}

QString clickWidget(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no widget to click");
    if (!widget->isVisible())
        return QStringLiteral("%1 is not visible").arg(widget->objectName());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    return {};
}

}  // namespace dovrinel::testing
