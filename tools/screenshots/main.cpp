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
// the whole list). Statistics pictures: in each language and at both window sizes,
// statistics-<language>-<size>-<record>-top.png and -full.png for an empty record and for one
// of a few dozen rounds over two games, the filled one also with the keyboard on the bank's
// picture and with the reset's question asked; statistics-<language>-notice.png with the notice
// of a damaged file moved aside; and statistics-<language>-pictures-x2.png, both pictures at a
// pixel ratio of 2; statistics-<language>-<size>-<player>-top.png and -full.png (at 480x640 and
// 1280x900) for the record
// of 40 rounds played on the same seeded decks by a player who always stops on two cards
// ("stops-on-two") and by one who always makes the best move ("best-play"), the record kept by
// the real record and its engine; the stops-on-two record also at 480x640 in each other palette,
// statistics-<language>-480x640-stops-on-two-<palette>-*.png. And the error view of a missing translation. Exits with 1 when a picture
// cannot be made or saved.

#include "platform/storage/preferences.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"
#include "screens/game/game_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "screens/statistics/statistics_screen.h"
#include "screens/statistics/charts.h"
#include "screens/statistics/reset.h"
#include "shell/dovrinel_app.h"
#include "shell/main.h"
#include "shell/router.h"
#include "widgets/paint/icon_button.h"
#include "engine/memory_preferences.h"
#include "engine/recording_pause.h"
#include "engine/seeded_sources.h"
#include "services/odds/seen_cards.h"
#include "services/odds/win_chances.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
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

constexpr SettingsShot chartPaletteShots[] = {
    {"navy", "en", 1},
    {"burgundy", "he", 2},
    {"purple", "en", 3},
    {"charcoal", "he", 4},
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

// Every window keeps its record in a folder of its own that goes with the program, never in
// the user's.
QString scratchRecordPath()
{
    static QTemporaryDir folder;
    static int count = 0;
    return folder.filePath(QStringLiteral("statistics-%1.json").arg(++count));
}

std::unique_ptr<ApplicationRoot> openRoot(Preferences& preferences, RootOptions options, QSize size)
{
    if (options.recordPath.isEmpty())
        options.recordPath = scratchRecordPath();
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

// A record of 64 rounds over two games, built round by round as the game builds it: the last
// game lost after 36 rounds, the one going on at 28 rounds.
PlayerRecord filledRecord()
{
    PlayerRecord record;
    std::uint32_t seed = 20261;
    const auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525U + 1013904223U;
        return (seed >> 8) % range;
    };
    for (const auto& [bank, rounds] : {std::pair<std::int64_t, int>{1000, 36}, {800, 28}}) {
        record = withGameStarted(std::move(record), bank);
        std::int64_t held = bank;
        for (int round = 0; round < rounds && held > 0; ++round) {
            const std::int64_t bet = std::min<std::int64_t>(held, 50 + 50 * next(4));
            static constexpr RoundOutcome outcomes[] = {RoundOutcome::playerWins, RoundOutcome::dealerWins,
                                                        RoundOutcome::playerBust, RoundOutcome::dealerBust,
                                                        RoundOutcome::instantWin, RoundOutcome::playerWins,
                                                        RoundOutcome::dealerWins};
            const RoundOutcome outcome = outcomes[next(7)];
            // The game before runs dry on its last round.
            const bool lastRound = rounds == 36 && round == rounds - 1;
            const bool won = !lastRound && isWinForPlayer(outcome);
            SettledRound settled{.outcome = lastRound ? RoundOutcome::dealerWins : outcome,
                                 .bet = lastRound ? held : bet,
                                 .bankBefore = held,
                                 .bankAfter = lastRound ? 0 : held + (won ? bet : -bet),
                                 .playerUsedElvarun = next(6) == 0,
                                 .dealerUsedElvarun = next(9) == 0,
                                 .chanceAtDeal = 0.38 + 0.01 * next(20),
                                 .chanceWhenStopped = std::nullopt};
            if (outcome != RoundOutcome::playerBust && outcome != RoundOutcome::instantWin)
                settled.chanceWhenStopped = 0.25 + 0.02 * next(25);
            held = settled.bankAfter;
            record = withRoundSettled(std::move(record), settled);
        }
    }
    return record;
}

// Opens the statistics the way a player does, from the settings, over a record read from
// `recordPath`.
StatisticsScreen* openStatistics(ApplicationRoot& root, const char* what)
{
    QElapsedTimer clock;
    clock.start();
    while (!root.scope().record().isLoaded() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Router& router = root.app()->router();
    router.push(QStringLiteral("/settings"));
    settle();
    auto* settings = qobject_cast<SettingsScreen*>(router.currentScreen());
    if (!settings) {
        std::fprintf(stderr, "%s: the settings did not open\n", what);
        return nullptr;
    }
    settings->openStatisticsTile()->click();
    settleAnimations();
    auto* screen = qobject_cast<StatisticsScreen*>(router.currentScreen());
    if (!screen)
        std::fprintf(stderr, "%s: the statistics did not open\n", what);
    return screen;
}

// The window made as tall as the whole list, and back.
bool saveWhole(ApplicationRoot& root, StatisticsScreen* screen, const QString& path)
{
    const QSize size = root.size();
    QWidget* content = screen->scrollArea()->widget();
    const int height = std::max(content->heightForWidth(content->width()), content->sizeHint().height());
    root.resize(size.width(), screen->titleBar()->height() + height);
    settleAnimations();
    const bool saved = save(screen, path);
    root.resize(size);
    settleAnimations();
    return saved;
}

bool writeRecordFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The statistics over a record file holding `record` (none when empty), from the top and whole, as
// statistics-<language>-<size>-<name>-top.png and -full.png; with `keyboardAndReset`, also the bank
// chart reached from the keyboard and the reset's question.
bool takeStatistics(const char* language, QSize size, const char* name, const QByteArray& record,
                    bool keyboardAndReset, const QString& folder, int palette = 0)
{
    const QString prefix = QStringLiteral("%1/statistics-%2-%3x%4-%5-")
                               .arg(folder, QLatin1String(language))
                               .arg(size.width())
                               .arg(size.height())
                               .arg(QLatin1String(name));
    RootOptions options;
    options.recordPath = scratchRecordPath();
    if (!record.isEmpty() && !writeRecordFile(options.recordPath, record))
        return false;
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    preferences.writeInt(preference_keys::paletteIndex, palette);
    auto root = openRoot(preferences, std::move(options), size);
    StatisticsScreen* screen = root->app() ? openStatistics(*root, language) : nullptr;
    if (!screen)
        return false;
    // The pointer rests on the title, clear of the back arrow, which it would light up.
    QCursor::setPos(screen->titleLabel()->mapToGlobal(screen->titleLabel()->rect().center()));
    settleAnimations();
    if (!save(screen, prefix + QStringLiteral("top.png")) || !saveWhole(*root, screen, prefix + QStringLiteral("full.png")))
        return false;
    if (!keyboardAndReset)
        return true;

    focusFromKeyboard(screen->bankChart());
    screen->scrollArea()->ensureWidgetVisible(screen->bankChart());
    settleAnimations();
    if (!save(screen, prefix + QStringLiteral("keyboard.png")))
        return false;

    screen->resetControl()->resetButton()->click();
    settleAnimations();
    return save(screen, prefix + QStringLiteral("reset-question.png"));
}

// How a player plays their turn.
enum class Policy { stopsOnTwo, bestPlay };

// The record file of 40 rounds from $1000 at $25 a round, played with `policy` on decks and
// dealer decisions from a fixed seed, kept by the game's own record with its engine.
QByteArray playedRecord(Policy policy)
{
    constexpr int rounds = 40;
    const testing::SeededSources sources(20270);
    testing::RecordingPause pause(testing::RecordingPause::Mode::immediate);
    GameNotifier game(sources.deck(), sources.chance(), pause.function());
    const QString path = scratchRecordPath();
    QByteArray bytes;
    {
        RecordNotifier record(game, path);
        qint64 savedRounds = 0;
        QObject::connect(&record, &RecordNotifier::saved, [&savedRounds](qint64 rounds) { savedRounds = rounds; });
        record.load();
        QElapsedTimer clock;
        clock.start();
        while (!record.isLoaded() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        game.startGame(1000);
        for (int round = 0; round < rounds; ++round) {
            game.addToBet(25);
            game.confirmBet();
            while (game.state().phase == GamePhase::playerTurn) {
                const std::optional<TurnChances> chances = turnChances(seenCardsOf(game.state()));
                const PlayerMove move = policy == Policy::bestPlay && chances ? chances->best : PlayerMove::stop;
                if (move == PlayerMove::draw)
                    game.playerDrawCard();
                else if (move == PlayerMove::elvarun)
                    game.playerDrawWithElvarun();
                else
                    game.playerStop();
            }
            // Each round is taken apart before the next deal, as at the table's pace.
            const int settled = round + 1;
            while (savedRounds < settled && clock.elapsed() < 120000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            game.nextRound();
        }
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    return bytes;
}

// The notice of a file that could not be read, moved aside for a new record.
bool takeStatisticsNotice(const char* language, const QString& folder)
{
    RootOptions options;
    options.recordPath = scratchRecordPath();
    if (!writeRecordFile(options.recordPath, QByteArrayLiteral("{ not a record")))
        return false;
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    auto root = openRoot(preferences, std::move(options), QSize(480, 640));
    StatisticsScreen* screen = root->app() ? openStatistics(*root, language) : nullptr;
    return screen && save(screen, QStringLiteral("%1/statistics-%2-notice.png").arg(folder, QLatin1String(language)));
}

// Both pictures painted at a pixel ratio of 2, as on a high-density screen.
bool takeStatisticsPicturesAtTwice(const char* language, const QString& folder)
{
    RootOptions options;
    options.recordPath = scratchRecordPath();
    if (!writeRecordFile(options.recordPath, encodeRecord(filledRecord())))
        return false;
    MemoryPreferences preferences;
    preferences.setRaw(preference_keys::locale, QString::fromLatin1(language));
    auto root = openRoot(preferences, std::move(options), QSize(480, 640));
    StatisticsScreen* screen = root->app() ? openStatistics(*root, language) : nullptr;
    if (!screen)
        return false;
    QWidget* charts[] = {screen->bankChart(), screen->luckChart()};
    const int width = charts[0]->width();
    const int height = charts[0]->height() + charts[1]->height() + 8;
    QPixmap pixmap(QSize(width, height) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(QColor::fromRgba(root->scope().palette().palette().primaryColor));
    charts[0]->render(&pixmap, QPoint(0, 0), QRegion(), QWidget::DrawChildren);
    charts[1]->render(&pixmap, QPoint(0, charts[0]->height() + 8), QRegion(), QWidget::DrawChildren);
    const QString path = QStringLiteral("%1/statistics-%2-pictures-x2.png").arg(folder, QLatin1String(language));
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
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
    for (const char* language : {"he", "en"}) {
        for (QSize size : tableSizes) {
            if (!takeStatistics(language, size, "empty", {}, false, folder)
                || !takeStatistics(language, size, "filled", encodeRecord(filledRecord()), true, folder))
                return 1;
        }
        if (!takeStatisticsNotice(language, folder) || !takeStatisticsPicturesAtTwice(language, folder))
            return 1;
    }
    const QByteArray stopsOnTwo = playedRecord(Policy::stopsOnTwo);
    const QByteArray bestPlay = playedRecord(Policy::bestPlay);
    if (stopsOnTwo.isEmpty() || bestPlay.isEmpty()) {
        std::fprintf(stderr, "the played records could not be made\n");
        return 1;
    }
    // The two players' statistics as a player reads them, on a small window and a large one.
    for (const char* language : {"he", "en"}) {
        for (QSize size : {QSize(480, 640), QSize(1280, 900)}) {
            if (!takeStatistics(language, size, "stops-on-two", stopsOnTwo, false, folder)
                || !takeStatistics(language, size, "best-play", bestPlay, false, folder))
                return 1;
        }
    }
    // The charts' labels over each of the other palettes, at the smaller size.
    for (const SettingsShot& shot : chartPaletteShots) {
        const QByteArray name = QByteArray("stops-on-two-") + shot.name;
        if (!takeStatistics(shot.language, tableSizes[0], name.constData(), stopsOnTwo, false, folder, shot.palette))
            return 1;
    }
    return takeErrorView(folder) ? 0 : 1;
}
