#pragma once

#include "memory_preferences.h"
#include "platform/storage/preferences.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_provider.h"
#include "providers/palette_provider.h"
#include "providers/record/record_provider.h"
#include "providers/sound_provider.h"
#include "shell/dovrinel_app.h"
#include "shell/localisation.h"
#include "shell/main.h"
#include "shell/router.h"
#include "shell/state_scope.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace dovrinel {
class SettingsScreen;
class StatisticsScreen;
}

namespace dovrinel::testing {

// The whole application on the offscreen platform: in-memory preferences, the shipped
// translation files and (unless a test gives its own) the real round controller.
class AppFixture {
public:
    AppFixture() = default;
    ~AppFixture() { stop(); }

    // Builds the root; `preferences` may be prepared before. The record goes to a temporary
    // folder of the fixture's unless the options name a place.
    void start(RootOptions options = {}, QSize size = QSize(1000, 800));
    void stop();

    MemoryPreferences preferences;

    ApplicationRoot& root() { return *root_; }
    DovrinelApp& app() { return *root_->app(); }
    Router& router() { return app().router(); }
    Localisation& localisation() { return root_->localisation(); }
    GameNotifier& game() { return root_->scope().game(); }
    PaletteNotifier& palette() { return root_->scope().palette(); }
    OddsNotifier& odds() { return root_->scope().odds(); }
    RecordNotifier& record() { return root_->scope().record(); }
    SoundNotifier& sound() { return root_->scope().sound(); }
    // Where the record goes when the options name no place.
    QString recordPath() const { return recordFolder_.filePath(QStringLiteral("statistics.json")); }

    // The screen on top of the navigation stack, if it is of the given type.
    template <typename Screen>
    Screen* screen() { return qobject_cast<Screen*>(router().currentScreen()); }

    // Lets deferred work (deleteLater, zero-delay timers, layout) happen.
    static void settle(int rounds = 3);

private:
    QTemporaryDir recordFolder_;
    std::unique_ptr<ApplicationRoot> root_;
};

// The route a screen stands for, judged by what it is ("/", "/game", "/settings",
// "/statistics"), or an empty string for anything else.
QString routeOfScreen(const QWidget* screen);

// Opens the settings the way a player does: a click on the setup screen's gear. Null when the
// setup screen is not on show or the settings did not open.
SettingsScreen* openSettings(AppFixture& fixture);

// Opens the statistics the way a player does, once the record is read: the gear, then the
// settings' statistics tile. Null when either did not open.
StatisticsScreen* openStatistics(AppFixture& fixture);

// Clicks a widget in its centre with the left button. Returns what stood in the way (no
// widget, or a hidden one), or an empty string once the click is made.
[[nodiscard]] QString clickWidget(QWidget* widget);

}  // namespace dovrinel::testing

// Runs a step that returns what stood in its way (an empty string when nothing did); a
// problem fails the test and leaves the calling function. A check inside a helper would
// leave only the helper, and the test would go on without what the step was to bring about.
#define REQUIRE_OK(step)                                                                \
    do {                                                                                \
        const QString stepProblem_ = (step);                                            \
        QVERIFY2(stepProblem_.isEmpty(), qPrintable(stepProblem_));                     \
    } while (false)

// Clicks a widget in its centre; a missing or hidden widget fails the test and leaves the
// calling function.
#define CLICK(widget) REQUIRE_OK(::dovrinel::testing::clickWidget(widget))
