// Saves pictures of every screen, for a look by eye after a change to the looks, or for a
// pixel comparison of two builds (scripts/screenshots.sh <folder>, then `compare`):
//   dovrinel_screenshots <folder>
//
// Table pictures: in each language and at a small and a large window, the setup screen, the
// table while betting, the player's turn with six cards, the round's result and the end of the
// game, and the setup and the result again with the keyboard's focus ring on their gold
// button, all from a fixed deck with the dealer's pauses taken at once. Guide pictures: in each
// language and at both window sizes, guide-<language>-<size>.png, the settings opened with F1's
// command and scrolled to the rules guide, its first card in view. Odds pictures: in each
// language and at both window sizes, odds-<language>-<size>-*.png, the table with the odds
// shown while betting, in a turn with elvarun offered and on the result. Settings pictures: for
// each language and palette below, settings-<name>-top.png (the window as a player first sees
// it, with the keyboard focus on a swatch) and settings-<name>-full.png (a window as tall as
// the whole list). And the error view of a missing translation. Exits with 1 when a picture
// cannot be made or saved.

#include "platform/preferences.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "screens/game_screen.h"
#include "screens/settings_screen.h"
#include "screens/setup_screen.h"
#include "shell/dovrinel_app.h"
#include "shell/main.h"
#include "shell/router.h"
#include "widgets/icon_button.h"
#include "engine/memory_preferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

#include <cstdio>
#include <memory>

namespace {

using namespace dovrinel;

struct SettingsShot {
    const char* name;
    const char* language;
    int palette;
};

constexpr SettingsShot settingsShots[] = {
    {"he-green", "he", 0},
    {"en-burgundy", "en", 2},
    {"he-navy", "he", 1},
    {"en-charcoal", "en", 4},
};

constexpr int settingsWidth = 720;

constexpr QSize tableSizes[] = {{480, 640}, {1024, 810}};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Lets the flips, fades and glows run to their end.
void settleAnimations()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 900)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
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

// A player on the keyboard moves the focus to `widget`: the focus ring shows only after a key.
void focusFromKeyboard(QWidget* widget)
{
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(widget->window(), &shift);
    // The game may have given it the focus after a click already; it comes back with a key.
    if (widget->hasFocus())
        widget->clearFocus();
    widget->setFocus(Qt::TabFocusReason);
}

// A player with the mouse clicks somewhere: focus rings hide until the next key.
void pointerFromMouse(QWidget* window)
{
    const QPointF corner(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, corner, window->mapToGlobal(corner), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, corner, window->mapToGlobal(corner), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

// The same cards every round: the player's 2 and the dealer's 10 first, then small cards for
// a long hand (the confirmed bet brings the second card).
CardList fixedDeck(std::initializer_list<int> values)
{
    CardList deck;
    int id = 0;
    for (int value : values)
        deck.push_back(PlayingCard{++id, value});
    return deck;
}

RootOptions tableOptions(std::initializer_list<int> values)
{
    RootOptions options;
    options.gameFactory = [deck = fixedDeck(values)] {
        return std::make_unique<GameNotifier>([deck] { return deck; }, [] { return 0.5; },
                                              [](std::chrono::milliseconds, Continuation next) { next(); });
    };
    return options;
}

std::unique_ptr<ApplicationRoot> openRoot(Preferences& preferences, RootOptions options, QSize size)
{
    auto root = std::make_unique<ApplicationRoot>(preferences, std::move(options));
    root->resize(size);
    root->show();
    root->activateWindow();
    settleAnimations();
    return root;
}

bool takeTable(const char* language, QSize size, const QString& folder)
{
    const QString prefix = QStringLiteral("%1/table-%2-%3x%4-").arg(folder, QLatin1String(language)).arg(size.width()).arg(size.height());
    auto shoot = [&](QWidget* widget, const char* name) {
        settleAnimations();
        return save(widget, prefix + QLatin1String(name) + QStringLiteral(".png"));
    };

    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    auto root = openRoot(preferences, tableOptions({2, 10, 1, 3, 2, 4, 5, 6, 7, 8, 9}), size);
    if (!root->app()) {
        std::fprintf(stderr, "%s: the game did not open\n", language);
        return false;
    }
    Router& router = root->app()->router();
    GameNotifier& game = root->scope().game();
    if (!shoot(root.get(), "1-setup"))
        return false;
    if (auto* setup = qobject_cast<SetupScreen*>(router.currentScreen())) {
        focusFromKeyboard(setup->startButton());
        if (!shoot(root.get(), "1-setup-keyboard"))
            return false;
    }

    // The game is started, and played, with the mouse.
    pointerFromMouse(root.get());
    game.startGame(1000);
    router.go(QStringLiteral("/game"));
    game.addToBet(100);
    if (!shoot(root.get(), "2-betting"))
        return false;

    game.confirmBet();
    for (int draw = 0; draw < 4; ++draw)
        game.playerDrawCard();
    if (!shoot(root.get(), "3-turn"))
        return false;

    game.playerStop();
    if (!shoot(root.get(), "4-result"))
        return false;
    auto* table = root->findChild<GameScreen*>();
    if (QWidget* next = table ? table->control(TableCommand::nextRound) : nullptr) {
        focusFromKeyboard(next);
        if (!shoot(root.get(), "4-result-keyboard"))
            return false;
    }

    // A new game that the player loses whole: 10 against 9, then 8 and 7 break the hand.
    root.reset();
    settle();
    auto lost = openRoot(preferences, tableOptions({10, 9, 8, 7, 6}), size);
    GameNotifier& lostGame = lost->scope().game();
    pointerFromMouse(lost.get());
    lostGame.startGame(100);
    lost->app()->router().go(QStringLiteral("/game"));
    lostGame.addToBet(100);
    lostGame.confirmBet();
    lostGame.playerDrawCard();
    lostGame.playerDrawCard();
    lostGame.nextRound();
    return shoot(lost.get(), "5-game-over");
}

// The table with the odds shown: betting on a 12 (a chance above one half, so the line says a
// bigger bet pays), the turn on 12 and 2 with elvarun offered, and the result after a stop.
bool takeOddsTable(const char* language, QSize size, const QString& folder)
{
    const QString prefix = QStringLiteral("%1/odds-%2-%3x%4-").arg(folder, QLatin1String(language)).arg(size.width()).arg(size.height());
    auto shoot = [&](QWidget* widget, const char* name) {
        settleAnimations();
        return save(widget, prefix + QLatin1String(name) + QStringLiteral(".png"));
    };

    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    preferences.writeInt(preference_keys::showOdds, 1);
    auto root = openRoot(preferences, tableOptions({12, 10, 2, 7, 9, 8}), size);
    if (!root->app()) {
        std::fprintf(stderr, "%s: the game did not open\n", language);
        return false;
    }
    GameNotifier& game = root->scope().game();
    pointerFromMouse(root.get());
    game.startGame(1000);
    root->app()->router().go(QStringLiteral("/game"));
    game.addToBet(100);
    if (!shoot(root.get(), "1-betting"))
        return false;

    game.confirmBet();
    if (!shoot(root.get(), "2-turn"))
        return false;

    game.playerStop();
    return shoot(root.get(), "3-result");
}

bool takeGuide(const char* language, QSize size, const QString& folder)
{
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    auto root = openRoot(preferences, {}, size);
    if (!root->app()) {
        std::fprintf(stderr, "%s: the game did not open\n", language);
        return false;
    }
    root->app()->openRulesGuide();
    if (!qobject_cast<SettingsScreen*>(root->app()->router().currentScreen())) {
        std::fprintf(stderr, "%s: the rules guide did not open\n", language);
        return false;
    }
    settleAnimations();
    return save(root.get(), QStringLiteral("%1/guide-%2-%3x%4.png")
                                .arg(folder, QLatin1String(language))
                                .arg(size.width())
                                .arg(size.height()));
}

bool takeSettings(const SettingsShot& shot, const QString& folder)
{
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(shot.language));
    preferences.writeInt(preference_keys::paletteIndex, shot.palette);
    auto root = openRoot(preferences, {}, QSize(settingsWidth, 800));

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
    if (auto* swatch = screen->findChild<QWidget*>(QStringLiteral("paletteSwatch1")))
        focusFromKeyboard(swatch);
    settleAnimations();
    if (!save(screen, QStringLiteral("%1/settings-%2-top.png").arg(folder, name)))
        return false;

    QWidget* content = screen->scrollArea()->widget();
    root->resize(settingsWidth, screen->titleBar()->height() + content->heightForWidth(content->width()));
    settleAnimations();
    return save(screen, QStringLiteral("%1/settings-%2-full.png").arg(folder, name));
}

bool takeErrorView(const QString& folder)
{
    // A folder that is never there, so the message is the same on every machine.
    MemoryPreferences preferences;
    RootOptions options;
    options.translationsRoot = QStringLiteral("/nonexistent/dovrinel-translations");
    auto root = openRoot(preferences, std::move(options), QSize(640, 480));
    if (!root->showsError()) {
        std::fprintf(stderr, "the error view is not on show\n");
        return false;
    }
    return save(root.get(), folder + QStringLiteral("/error.png"));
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
    for (const char* language : {"he", "en"}) {
        for (QSize size : tableSizes) {
            if (!takeTable(language, size, folder) || !takeOddsTable(language, size, folder)
                || !takeGuide(language, size, folder))
                return 1;
        }
    }
    for (const SettingsShot& shot : settingsShots) {
        if (!takeSettings(shot, folder))
            return 1;
    }
    return takeErrorView(folder) ? 0 : 1;
}
