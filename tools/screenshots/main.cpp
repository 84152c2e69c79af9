// Saves pictures of the settings screen, for a look by eye after a change to its looks:
//   dovrinel_screenshots <folder>
// For each language and palette below it writes settings-<name>-top.png (the window as a
// player first sees it, with the keyboard focus on a swatch) and settings-<name>-full.png (a
// window as tall as the whole list). Exits with 1 when a picture cannot be made or saved.

#include "dovrinel_app.h"
#include "main.h"
#include "platform/preferences.h"
#include "platform/router.h"
#include "screens/settings_screen.h"
#include "screens/setup_screen.h"
#include "widgets/icon_button.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>

#include <cstdio>
#include <memory>

namespace {

using namespace dovrinel;

struct Shot {
    const char* name;
    const char* language;
    int palette;
};

constexpr Shot shots[] = {
    {"he-green", "he", 0},
    {"en-burgundy", "en", 2},
    {"he-navy", "he", 1},
    {"en-charcoal", "en", 4},
};

constexpr int width = 720;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool save(QWidget* widget, const QString& path)
{
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool take(const Shot& shot, const QString& folder)
{
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(shot.language));
    preferences.writeInt(preference_keys::paletteIndex, shot.palette);
    auto root = std::make_unique<ApplicationRoot>(preferences);
    root->resize(width, 800);
    root->show();
    settle();

    // The settings opened the way a player opens them: the gear of the setup screen.
    auto* setup = root->app() ? qobject_cast<SetupScreen*>(root->app()->router().currentScreen()) : nullptr;
    if (!setup) {
        std::fprintf(stderr, "%s: the setup screen is not on show\n", shot.name);
        return false;
    }
    setup->settingsButton()->click();
    settle();
    auto* screen = qobject_cast<SettingsScreen*>(root->app()->router().currentScreen());
    if (!screen) {
        std::fprintf(stderr, "%s: the settings did not open\n", shot.name);
        return false;
    }

    const QString name = QString::fromLatin1(shot.name);
    screen->activateWindow();
    if (auto* swatch = screen->findChild<QWidget*>(QStringLiteral("paletteSwatch1")))
        swatch->setFocus(Qt::TabFocusReason);
    settle();
    if (!save(screen, QStringLiteral("%1/settings-%2-top.png").arg(folder, name)))
        return false;

    QWidget* content = screen->scrollArea()->widget();
    root->resize(width, screen->titleBar()->height() + content->heightForWidth(content->width()));
    settle();
    return save(screen, QStringLiteral("%1/settings-%2-full.png").arg(folder, name));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: dovrinel_screenshots <folder>\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "could not make %s\n", qPrintable(folder));
        return 1;
    }
    for (const Shot& shot : shots) {
        if (!take(shot, folder))
            return 1;
    }
    return 0;
}
