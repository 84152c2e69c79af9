// A seeded stream of random input over the real application: clicks on whatever a player
// could use at that moment, text typed or pasted into the bank field, and now and then a key.
// After every action the game, the screens and the navigation have to agree with each other.
//
// DOVRINEL_MONKEY_SEED picks the seed (the run prints it); DOVRINEL_MONKEY_ACTIONS the number
// of actions with instant dealer pauses (and at most as many on real timers). The seed drives
// the input, the shuffles and the dealer's chances, and on real timers the points at which the
// dealer may go on, so one seed and one number of actions replay the same run: the digest
// printed at the end, a hash of every state the game published, says so. Every failure lists
// the last actions with the table after each.

#include "app_fixture.h"
#include "game_watch.h"
#include "platform_noise.h"
#include "table_commands.h"
#include "visible_controls.h"

#include "engine/seeded_sources.h"
#include "engine/stacked_deck.h"
#include "platform/text_keys.h"
#include "screens/game/game_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/language_tile.h"
#include "screens/settings/palette_picker.h"
#include "screens/setup/setup_screen.h"
#include "screens/statistics/statistics_screen.h"
#include "screens/statistics/panel.h"
#include "screens/statistics/reset.h"
#include "services/game_logic.h"
#include "widgets/table/card_widget.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define DOVRINEL_HAS_DEATH_CALLBACK 1
#endif

using namespace dovrinel;
using namespace dovrinel::testing;
using settings_detail::LanguageTile;
using settings_detail::PaletteSwatch;
using statistics_detail::ResetControl;
using statistics_detail::StatRow;

namespace {

constexpr quint64 defaultSeed = 0x5eed2024;
constexpr int defaultInstantActions = 20000;
constexpr int timerActions = 300;
constexpr int keptActions = 30;
// A game with a bank the chips can never empty would keep the monkey at the table for good;
// after this many actions in one game the player quits and starts the program again.
constexpr int longestGame = 400;
constexpr int keyboardShare = 8;     // one action in this many is a key,
constexpr int doubleClickShare = 10;  // one click in this many a double click,
constexpr int resizeShare = 150;      // and one action in this many resizes the window
// The dealer's turn is bounded by its own steps, not by the clock: a few cards and a pause
// before each step come to about twenty pauses.
constexpr int longestDealerTurnPauses = 40;
// On real timers the monkey lets the dealer take no step after some actions, so a turn spans
// several actions; a turn that outlasts this many takes no steps at all.
constexpr int longestDealerTurnActions = 200;
// With instant pauses the window paints only every so many actions: painting (blurred glows
// and shadows) would otherwise cost more than everything else together.
constexpr int paintEvery = 50;
constexpr QSize windowSize(560, 720);

const QStringList validStacks[] = {{"/"},
                                   {"/game"},
                                   {"/", "/settings"},
                                   {"/game", "/settings"},
                                   {"/", "/settings", "/statistics"},
                                   {"/game", "/settings", "/statistics"}};

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("DOVRINEL_MONKEY_SEED").toULongLong(&ok, 0);
    return ok ? seed : defaultSeed;
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("DOVRINEL_MONKEY_ACTIONS", &ok);
    return ok && count > 0 ? count : defaultInstantActions;
}

// The last actions, kept where a dying process can still print them.
struct CrashNotes {
    quint64 seed = 0;
    std::array<std::string, keptActions> lines;
    std::size_t next = 0;

    void add(const QString& line)
    {
        lines[next % lines.size()] = line.toStdString();
        ++next;
    }

    void print() const
    {
        std::fprintf(stderr, "\nmonkey seed %llu; the last actions before the end:\n", static_cast<unsigned long long>(seed));
        const std::size_t count = std::min(next, lines.size());
        for (std::size_t i = next - count; i < next; ++i)
            std::fprintf(stderr, "  %s\n", lines[i % lines.size()].c_str());
        std::fflush(stderr);
    }
};

CrashNotes crashNotes;
// The test library's own handler, with its flags: it expects to be reset to the default as it
// runs (SA_RESETHAND), and re-raises the signal. Put back with std::signal it would keep
// catching its own signal for ever.
struct sigaction previousAbortAction = {};

#ifdef DOVRINEL_HAS_DEATH_CALLBACK
void printNotesOnDeath()
{
    crashNotes.print();
}
#endif

void printNotesOnAbort(int signal)
{
    crashNotes.print();
    sigaction(signal, &previousAbortAction, nullptr);
    std::raise(signal);
}

void installCrashNotes()
{
#ifdef DOVRINEL_HAS_DEATH_CALLBACK
    __sanitizer_set_death_callback(printNotesOnDeath);
#endif
    struct sigaction notes = {};
    notes.sa_handler = printNotesOnAbort;
    sigemptyset(&notes.sa_mask);
    notes.sa_flags = SA_RESETHAND;
    if (sigaction(SIGABRT, &notes, &previousAbortAction) != 0)
        previousAbortAction.sa_handler = SIG_DFL;
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// The bank a text of digits starts a game with, worked out here on its own: a whole number
// above 0 that fits in 64 bits.
std::optional<std::int64_t> bankFor(const QString& text)
{
    if (text.isEmpty() || digitsOf(text) != text)
        return std::nullopt;
    QString significant = text;
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    const QString largest = QStringLiteral("9223372036854775807");
    if (significant.isEmpty() || significant.size() > largest.size()
        || (significant.size() == largest.size() && significant > largest))
        return std::nullopt;
    return significant.toLongLong();
}

QString money(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

// A hash of every state the game publishes, in order: every field of it, the deck left, the
// flags and the outcome included. Two runs that publish the same states have the same digest.
class StateDigest {
public:
    void add(const GameState& state)
    {
        mix(int(state.phase));
        mix(state.bank);
        mix(state.currentBet);
        mixHand(state.playerHand);
        mixHand(state.dealerHand);
        mixHand(state.deck);
        mix(state.roundNumber);
        mix(state.dealerCardRevealed);
        mix(state.elvarunUsedByPlayer);
        mix(state.elvarunUsedByDealer);
        // No outcome hashes apart from every outcome.
        mix(state.roundOutcome ? int(*state.roundOutcome) + 1 : 0);
        ++states_;
    }

    QByteArray result() const { return hash_.result(); }
    int states() const { return states_; }

private:
    void mixHand(const CardList& hand)
    {
        mix(std::int64_t(hand.size()));
        for (const PlayingCard& card : hand) {
            mix(card.id);
            mix(card.value);
        }
    }

    // Eight bytes, low byte first, whatever the machine.
    void mix(std::int64_t value)
    {
        char bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = char((std::uint64_t(value) >> (8 * i)) & 0xff);
        hash_.addData(QByteArrayView(bytes, 8));
    }

    QCryptographicHash hash_{QCryptographicHash::Sha256};
    int states_ = 0;
};

// The dealer's pauses on real timers, with one hold: a pause that has run out waits until the
// monkey lets the dealer go on. Each pause still runs out on the event loop while the screens
// live their own life, but whether a click comes before or after a step of the dealer follows
// from the seed, not from how fast the machine is. Destroying the gate drops what it holds.
class DealerGate : public QObject {
public:
    PauseFunction pause()
    {
        return [gate = QPointer<DealerGate>(this)](std::chrono::milliseconds delay, Continuation next) {
            if (!gate)
                return;
            ++gate->running_;
            QTimer::singleShot(delay, gate.data(), [gate = gate.data(), next = std::move(next)]() mutable {
                --gate->running_;
                gate->ranOut_.push_back(std::move(next));
            });
        };
    }

    // Lets the dealer take up to `steps` steps, waiting for each pause that is still running.
    // False when one does not run out in time.
    bool letGo(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            if (ranOut_.empty()) {
                if (running_ == 0)
                    return true;
                if (!QTest::qWaitFor([this] { return !ranOut_.empty(); }, longestPauseMs))
                    return false;
            }
            Continuation next = std::move(ranOut_.front());
            ranOut_.pop_front();
            next();
        }
        return true;
    }

    // No pause running and none waiting to go on.
    bool idle() const { return running_ == 0 && ranOut_.empty(); }

private:
    // The dealer's longest pause is 800 ms; a slow machine gets plenty more.
    static constexpr int longestPauseMs = 10000;

    int running_ = 0;
    std::deque<Continuation> ranOut_;
};

// Random input over the whole application, with the checks after every action.
class Monkey {
public:
    Monkey(quint64 seed, bool realTimers)
        : seed_(seed)
        , realTimers_(realTimers)
        , random_(seed)
        , sources_(seed)
    {
        crashNotes.seed = seed;
        launch();
    }

    // One action and the checks after it; returns what went wrong, or nothing.
    QString step()
    {
        ++actions_;
        if (actions_ - gameStartedAt_ > longestGame && fixture_.router().paths().value(0) == QStringLiteral("/game")) {
            note(QStringLiteral("quit in the middle of a long game and start the program again"));
            launch();
            return checkAfter(storedChoicesProblems());
        }

        QString oracle;
        QWidget* screen = fixture_.router().currentScreen();
        const QList<QWidget*> controls = visibleControls(screen);
        if (pick(resizeShare) == 0) {
            resize();
        } else if (controls.isEmpty() || pick(keyboardShare) == 0) {
            oracle = pressKey();
        } else {
            QWidget* control = controls.at(pick(int(controls.size())));
            if (auto* field = qobject_cast<QLineEdit*>(control))
                oracle = typeInto(field);
            else
                oracle = pick(doubleClickShare) == 0 ? doubleClick(static_cast<QAbstractButton*>(control))
                                                     : click(static_cast<QAbstractButton*>(control));
        }
        return checkAfter(oracle);
    }

    QString report(const QString& problem) const
    {
        QStringList lines;
        lines << QStringLiteral("monkey seed %1 (rerun with DOVRINEL_MONKEY_SEED=%1), %2, action %3: %4")
                     .arg(seed_)
                     .arg(realTimers_ ? QStringLiteral("real timers") : QStringLiteral("instant pauses"))
                     .arg(actions_)
                     .arg(problem);
        lines << QStringLiteral("last actions, each with the table after it:");
        for (const QString& line : recent_)
            lines << QStringLiteral("  ") + line;
        lines << QStringLiteral("snapshots published last:");
        for (const QString& line : watch_->recent())
            lines << QStringLiteral("  ") + line;
        return lines.join(QLatin1Char('\n'));
    }

    QString statistics() const
    {
        QStringList parts;
        for (auto it = counts_.begin(); it != counts_.end(); ++it)
            parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        return parts.join(QLatin1Char(' '));
    }

    int count(const QString& what) const { return counts_.value(what); }
    // The digest of the states published so far, and how many there were.
    QByteArray digest() const { return digest_.result(); }
    int publications() const { return digest_.states(); }

private:
    // Starts the program (again); the stored palette and language carry over.
    void launch()
    {
        watch_.reset();
        fixture_.stop();
        // The old controller is gone: what its dealer still had to do goes with the old gate.
        gate_ = std::make_unique<DealerGate>();
        RootOptions options;
        // A new start goes on with the same sources, so the next deal follows from the seed too.
        options.gameFactory = [this] {
            PauseFunction pause = realTimers_ ? gate_->pause()
                                              : PauseFunction([](std::chrono::milliseconds, Continuation next) { next(); });
            // Every pause that runs out is a step of the dealer, counted for the bound on its turn.
            PauseFunction counted = [this, pause = std::move(pause)](std::chrono::milliseconds delay, Continuation next) {
                pause(delay, [this, next = std::move(next)] {
                    ++dealerPauses_;
                    next();
                });
            };
            return std::make_unique<GameNotifier>(sources_.deck(), sources_.chance(), std::move(counted));
        };
        fixture_.start(std::move(options), windowSize);
        fixture_.root().activateWindow();
        // Shortcuts (Escape on the settings) only reach an active window.
        if (!QTest::qWaitForWindowActive(&fixture_.root()))
            qWarning("the window did not become active");
        if (!realTimers_)
            fixture_.root().setUpdatesEnabled(false);
        watch_ = std::make_unique<GameWatch>(fixture_.game());
        QObject::connect(&fixture_.game(), &GameNotifier::stateChanged, watch_.get(),
                         [this](const GameState& state) { digest_.add(state); });
        gameStartedAt_ = actions_;
        ++counts_[QStringLiteral("launches")];
    }

    // A new start comes back with the palette and the language chosen before.
    QString storedChoicesProblems()
    {
        const QVariant language = fixture_.preferences.raw(preference_keys::locale);
        const QVariant palette = fixture_.preferences.raw(preference_keys::paletteIndex);
        if (language.isValid() && fixture_.localisation().currentLanguage() != language.toString())
            return QStringLiteral("started in %1 with %2 stored").arg(fixture_.localisation().currentLanguage(), language.toString());
        if (palette.isValid() && fixture_.palette().index() != palette.toInt())
            return QStringLiteral("started with palette %1 with %2 stored").arg(fixture_.palette().index()).arg(palette.toInt());
        return {};
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    GameNotifier& game() { return fixture_.game(); }
    Router& router() { return fixture_.router(); }

    void note(const QString& action)
    {
        const GameState& state = game().state();
        const QString line = QStringLiteral("#%1 %2 | %3 | %4")
                                 .arg(actions_)
                                 .arg(action, router().paths().join(QLatin1Char(',')), summary(state));
        recent_.push_back(line);
        while (recent_.size() > std::size_t(keptActions))
            recent_.pop_front();
        crashNotes.add(line);
    }

    QString pressKey()
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        // Focus moves and presses, the way back, and the table's own shortcuts.
        static const Key keys[] = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},          {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},      {Qt::Key_Return, Qt::NoModifier, "Return"},
            {Qt::Key_Escape, Qt::NoModifier, "Escape"},    {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},      {Qt::Key_D, Qt::NoModifier, "D"},
            {Qt::Key_S, Qt::NoModifier, "S"},              {Qt::Key_E, Qt::NoModifier, "E"},
            {Qt::Key_N, Qt::NoModifier, "N"},              {Qt::Key_P, Qt::NoModifier, "P"},
            {Qt::Key_H, Qt::NoModifier, "H"},
            {Qt::Key_1, Qt::NoModifier, "1"},              {Qt::Key_5, Qt::NoModifier, "5"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Comma, Qt::ControlModifier, "Ctrl+,"},
        };
        const Key& key = keys[pick(int(std::size(keys)))];
        QWidget* focus = QApplication::focusWidget();
        note(QStringLiteral("key %1 on %2").arg(QLatin1String(key.name), controlName(focus)));
        beforeKey_ = observable();
        QTest::keyClick(fixture_.root().windowHandle(), key.key, key.modifiers);
        return {};
    }

    QString randomBankText()
    {
        const auto digits = [this](int length) {
            QString text;
            for (int i = 0; i < length; ++i)
                text.append(QChar(u'0' + pick(10)));
            return text;
        };
        switch (pick(14)) {
        case 0:
            return {};
        case 1:
            return QStringLiteral("0");
        case 2:
            return QStringLiteral("000");
        case 3:
            return QStringLiteral("abc");
        case 4:
            return QStringLiteral("ab12");
        case 5: {
            // Drawn in a fixed order, so a seed gives the same text with every compiler.
            const QChar first(u'1' + pick(9));
            return QString(first) + digits(29);
        }
        case 6:
            return QStringLiteral("9223372036854775807");
        case 7:
            return QStringLiteral("9223372036854775808");
        case 8:
            return QStringLiteral("0") + QString::number(1 + pick(300));
        case 9: {
            // Digits among things a paste may bring along: signs, spaces, other scripts' digits.
            static const QString pool = QStringLiteral("0123456789ab $-.,\u0663\u05D0");
            QString text;
            for (int i = 1 + pick(12); i > 0; --i)
                text.append(pool.at(pick(int(pool.size()))));
            return text;
        }
        case 10:
            return QString::number(1000 + pick(9000));
        default:
            // Small banks, so games end and start again often.
            return QString::number(1 + pick(300));
        }
    }

    QString typeInto(QLineEdit* field)
    {
        const QString text = randomBankText();
        const bool replace = pick(3) != 0;
        const bool paste = pick(2) == 0;
        const QString before = field->text();
        note(QStringLiteral("%1 \"%2\" into %3 (%4)")
                 .arg(paste ? QStringLiteral("paste") : QStringLiteral("type"), text, controlName(field),
                      replace ? QStringLiteral("replacing") : QStringLiteral("at the end")));
        ++counts_[paste ? QStringLiteral("pasteAttempts") : QStringLiteral("typing")];

        if (replace) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClick(field, Qt::Key_End);
        }
        if (paste) {
            const QString beforePaste = field->text();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            // Counted when it brought digits into the field.
            if (field->text() != beforePaste)
                ++counts_[QStringLiteral("pastes")];
        } else {
            for (const QChar c : text) {
                // Letters of other scripts come from another keyboard layout: no key code of ours.
                if (c.unicode() < 0x80)
                    QTest::keyClick(field, c.toLatin1());
                else
                    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
        const QString expected = (replace ? QString() : before) + digitsOf(text);
        if (expected.size() <= field->maxLength() && field->text() != expected)
            return QStringLiteral("the bank field shows \"%1\", expected \"%2\"").arg(field->text(), expected);
        return {};
    }

    void resize()
    {
        const QSize size(320 + pick(900), 360 + pick(600));
        note(QStringLiteral("resize the window to %1x%2").arg(size.width()).arg(size.height()));
        ++counts_[QStringLiteral("resizes")];
        fixture_.root().resize(size);
    }

    // Two quick clicks on one spot: the second lands on whatever the first left there (the
    // same control, or the screen that replaced it). Only the checks after every action judge it.
    QString doubleClick(QAbstractButton* button)
    {
        note(QStringLiteral("double-click %1").arg(controlName(button)));
        ++counts_[QStringLiteral("doubleClicks")];
        ApplicationRoot& root = fixture_.root();
        const QPoint spot = button->mapTo(&root, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        if (QWidget* target = root.childAt(spot)) {
            const QPoint local = target->mapFrom(&root, spot);
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
            // The second press may have taken the target away; the release goes where it would.
            if (QWidget* under = root.childAt(spot))
                QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&root, spot));
        }
        return {};
    }

    QString click(QAbstractButton* button)
    {
        const QString name = controlName(button);
        // Known before the click, which may take the control away (the banner's, play again's).
        const std::optional<TableCommand> command =
            commandOf(qobject_cast<GameScreen*>(router().currentScreen()), button);
        const GameState before = game().state();
        const QStringList pathsBefore = router().paths();
        QString fieldText;
        if (auto* setup = qobject_cast<SetupScreen*>(router().currentScreen()))
            fieldText = setup->bankField()->text();
        const QString languageBefore = fixture_.localisation().currentLanguage();
        const int paletteBefore = fixture_.palette().index();
        const bool oddsBefore = fixture_.odds().showOdds();
        const bool soundBefore = fixture_.sound().soundOn();
        const PlayerRecord recordBefore = fixture_.record().record();
        note(QStringLiteral("click %1").arg(name));

        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        const QString problem =
            command ? expectAfterCommand(*command, name, before, pathsBefore)
                    : expectAfterClick(name, before, pathsBefore, fieldText, languageBefore, paletteBefore, oddsBefore,
                                       soundBefore, recordBefore);
        // The checks above hold every other click to its effect; a tap on the language or the
        // palette already in use is allowed to change nothing, and is not counted as a switch.
        const bool unchanged = (name.startsWith(QLatin1String("languageTile"))
                                && fixture_.localisation().currentLanguage() == languageBefore)
            || (name.startsWith(QLatin1String("paletteSwatch")) && fixture_.palette().index() == paletteBefore);
        if (problem.isEmpty())
            ++counts_[unchanged                            ? QStringLiteral("repeatedChoices")
                      : command && chipAmountOf(*command) ? QStringLiteral("chips")
                                                          : name];
        return problem;
    }

    // What a click on one of the table's controls must have done, judged right after it.
    QString expectAfterCommand(TableCommand command, const QString& name, const GameState& before,
                               const QStringList& pathsBefore)
    {
        const GameState& after = game().state();
        const QStringList paths = router().paths();
        const auto fail = [&](const QString& what) {
            return QStringLiteral("after a click on %1: %2 (now %3 on %4)")
                .arg(name, what, summary(after), paths.join(QLatin1Char(',')));
        };

        switch (command) {
        case TableCommand::chip1:
        case TableCommand::chip5:
        case TableCommand::chip10:
        case TableCommand::chip25:
        case TableCommand::chip100: {
            const std::int64_t amount = *chipAmountOf(command);
            if (after.currentBet != before.currentBet + amount || after.phase != before.phase)
                return fail(QStringLiteral("the stake %1 should grow by %2").arg(before.currentBet).arg(amount));
            break;
        }
        case TableCommand::clearBet:
            if (after.currentBet != 0 || after.phase != GamePhase::playerBetting)
                return fail(QStringLiteral("the stake should be cleared"));
            break;
        case TableCommand::confirmBet: {
            const bool ok = after.playerHand.size() == 2
                && (after.phase == GamePhase::playerTurn
                    || (after.phase == GamePhase::roundResult && after.roundOutcome == RoundOutcome::instantWin));
            if (before.phase != GamePhase::playerBetting || before.currentBet <= 0 || !ok)
                return fail(QStringLiteral("the stake should be confirmed and a second card dealt"));
            break;
        }
        case TableCommand::draw:
            if (before.phase != GamePhase::playerTurn || after.playerHand.size() != before.playerHand.size() + 1)
                return fail(QStringLiteral("one card should be drawn"));
            break;
        case TableCommand::elvarun:
            if (before.phase != GamePhase::playerTurn || !isElvarunAvailable(before.playerHand, before.elvarunUsedByPlayer)
                || !after.elvarunUsedByPlayer || after.playerHand.size() != before.playerHand.size() + 1)
                return fail(QStringLiteral("one card should be drawn with elvarun"));
            break;
        case TableCommand::stop: {
            const bool ok = realTimers_ ? after.phase == GamePhase::dealerTurn
                                        : after.phase == GamePhase::roundResult || after.phase == GamePhase::gameOver;
            if (before.phase != GamePhase::playerTurn || !ok)
                return fail(QStringLiteral("the dealer should play"));
            break;
        }
        case TableCommand::nextRound: {
            const bool ok = before.bank > 0 ? after.phase == GamePhase::playerBetting
                    && after.roundNumber == before.roundNumber + 1
                                            : after.phase == GamePhase::gameOver;
            if (before.phase != GamePhase::roundResult || !ok)
                return fail(QStringLiteral("the next round should be dealt, or the game end"));
            break;
        }
        case TableCommand::playAgain:
            if (paths != QStringList{"/"} || after.phase != GamePhase::setup)
                return fail(QStringLiteral("the setup screen should open with no game running"));
            break;
        case TableCommand::openSettings:
            if (paths != pathsBefore + QStringList{"/settings"})
                return fail(QStringLiteral("the settings should open over %1").arg(pathsBefore.join(QLatin1Char(','))));
            break;
        }
        return {};
    }

    // What a click on a control must have done, judged right after it.
    QString expectAfterClick(const QString& name, const GameState& before, const QStringList& pathsBefore,
                             const QString& fieldText, const QString& languageBefore, int paletteBefore,
                             bool oddsBefore, bool soundBefore, const PlayerRecord& recordBefore)
    {
        const GameState& after = game().state();
        const QStringList paths = router().paths();
        const auto fail = [&](const QString& what) {
            return QStringLiteral("after a click on %1: %2 (now %3 on %4)")
                .arg(name, what, summary(after), paths.join(QLatin1Char(',')));
        };

        if (name == QLatin1String("startButton")) {
            if (const std::optional<std::int64_t> bank = bankFor(fieldText)) {
                ++counts_[QStringLiteral("games")];
                if (*bank > std::int64_t(1) << 53)
                    ++counts_[QStringLiteral("hugeBankGames")];
                gameStartedAt_ = actions_;
                if (paths != QStringList{"/game"} || after.bank != *bank || after.phase != GamePhase::playerBetting
                    || after.roundNumber != 1 || after.currentBet != 0)
                    return fail(QStringLiteral("\"%1\" should start a game with %2").arg(fieldText).arg(*bank));
            } else if (paths != pathsBefore || !(after == before)) {
                return fail(QStringLiteral("\"%1\" should change nothing").arg(fieldText));
            }
        } else if (name == QLatin1String("settingsButton")) {
            // The setup screen's gear; the table's is one of its commands.
            if (paths != pathsBefore + QStringList{"/settings"})
                return fail(QStringLiteral("the settings should open over %1").arg(pathsBefore.join(QLatin1Char(','))));
        } else if (name == QLatin1String("settingsBackButton")) {
            if (paths != pathsBefore.mid(0, pathsBefore.size() - 1) || pathsBefore.size() != 2)
                return fail(QStringLiteral("the settings should close"));
        } else if (name == QLatin1String("openStatisticsTile")) {
            if (paths != pathsBefore + QStringList{"/statistics"})
                return fail(QStringLiteral("the statistics should open over %1").arg(pathsBefore.join(QLatin1Char(','))));
        } else if (name == QLatin1String("statisticsBackButton")) {
            if (pathsBefore.value(pathsBefore.size() - 1) != QLatin1String("/statistics")
                || paths != pathsBefore.mid(0, pathsBefore.size() - 1))
                return fail(QStringLiteral("the statistics should close"));
        } else if (name == QLatin1String("resetStatisticsButton") || name == QLatin1String("cancelResetButton")) {
            // Asking, and taking the question back, clear nothing.
            auto* reset = router().currentScreen()->findChild<ResetControl*>();
            const bool asking = name == QLatin1String("resetStatisticsButton");
            if (!reset || reset->isAsking() != asking || !(fixture_.record().record() == recordBefore))
                return fail(asking ? QStringLiteral("the reset should ask first and clear nothing")
                                   : QStringLiteral("the question should go and nothing be cleared"));
        } else if (name == QLatin1String("confirmResetButton")) {
            auto* reset = router().currentScreen()->findChild<ResetControl*>();
            if (!reset || reset->isAsking())
                return fail(QStringLiteral("the question should go once answered"));
            // The record is cleared on its own thread; the dealer cannot settle a round meanwhile.
            if (!QTest::qWaitFor([this] { return fixture_.record().record().rounds() == 0; }, 5000))
                return fail(QStringLiteral("the record should be cleared"));
        } else if (name.startsWith(QLatin1String("paletteSwatch"))) {
            const int index = name.mid(13).toInt();
            const bool stored = fixture_.preferences.raw(preference_keys::paletteIndex).toInt() == index
                || paletteBefore == index;
            if (fixture_.palette().index() != index || !stored)
                return fail(QStringLiteral("palette %1 should be in use and stored").arg(index));
        } else if (name.startsWith(QLatin1String("languageTile"))) {
            const QString language = name.mid(12).toLower();
            const Qt::LayoutDirection direction = language == QLatin1String("he") ? Qt::RightToLeft : Qt::LeftToRight;
            // A switch is stored; a tap on the language in use changes nothing.
            const bool stored = fixture_.preferences.raw(preference_keys::locale).toString() == language
                || languageBefore == language;
            if (fixture_.localisation().currentLanguage() != language || QGuiApplication::layoutDirection() != direction
                || !stored)
                return fail(QStringLiteral("the language should be %1, stored and laid out %2")
                                .arg(language, direction == Qt::RightToLeft ? "right to left" : "left to right"));
        } else if (name == QLatin1String("showOddsTile")) {
            // Each tap turns the odds the other way and stores the choice.
            const bool shown = fixture_.odds().showOdds();
            const QVariant stored = fixture_.preferences.raw(preference_keys::showOdds);
            if (shown == oddsBefore || !stored.isValid() || stored.toInt() != (shown ? 1 : 0))
                return fail(QStringLiteral("the odds should be %1 and stored").arg(shown ? "hidden" : "shown"));
        } else if (name == QLatin1String("soundTile")) {
            // Likewise the sound.
            const bool on = fixture_.sound().soundOn();
            const QVariant stored = fixture_.preferences.raw(preference_keys::soundOn);
            if (on == soundBefore || !stored.isValid() || stored.toInt() != (on ? 1 : 0))
                return fail(QStringLiteral("the sound should be %1 and stored").arg(on ? "off" : "on"));
        } else {
            return fail(QStringLiteral("a control the monkey does not know"));
        }
        return {};
    }

    static void flushEvents()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a player sees change: the game, the screens, the focus, the language, the palette,
    // the odds and the bank field.
    QString observable()
    {
        QString field;
        if (auto* setup = qobject_cast<SetupScreen*>(router().currentScreen()))
            field = setup->bankField()->text();
        const QWidget* focus = QApplication::focusWidget();
        return QStringLiteral("%1|%2|%3 %4|%5|%6|%7|%8")
            .arg(summary(game().state()), router().paths().join(QLatin1Char(',')), controlName(focus))
            .arg(quintptr(focus))
            .arg(fixture_.localisation().currentLanguage())
            .arg(fixture_.palette().index())
            .arg(fixture_.odds().showOdds())
            .arg(field);
    }

    // Lets the action take effect and, on real timers, time pass; returns what went wrong.
    QString settle()
    {
        flushEvents();
        if (beforeKey_) {
            // Only a key that did something counts.
            ++counts_[observable() != *beforeKey_ ? QStringLiteral("keys") : QStringLiteral("idleKeys")];
            beforeKey_.reset();
        }
        if (realTimers_) {
            // A wait lets the screens' own animations run; then the dealer may take some steps.
            static const int waits[] = {0, 0, 10, 30, 60, 120};
            static const int dealerSteps[] = {0, 0, 0, 1, 1, 2};
            QTest::qWait(waits[pick(int(std::size(waits)))]);
            if (!gate_->letGo(dealerSteps[pick(int(std::size(dealerSteps)))]))
                return QStringLiteral("a pause of the dealer did not run out");
            flushEvents();
        }
        if (!realTimers_ && actions_ % paintEvery == 0) {
            fixture_.root().setUpdatesEnabled(true);
            QCoreApplication::processEvents();
            fixture_.root().setUpdatesEnabled(false);
        }
        if (actions_ % 100 == 0)
            AppFixture::settle();
        return {};
    }

    QString checkAfter(const QString& oracle)
    {
        if (!oracle.isEmpty())
            return oracle;
        if (const QString problem = settle(); !problem.isEmpty())
            return problem;
        recent_.back() += QStringLiteral(" -> %1 | %2").arg(router().paths().join(QLatin1Char(',')), summary(game().state()));
        if (!watch_->problem().isEmpty())
            return watch_->problem();
        const GameState& state = game().state();
        const QString resting = restingProblems(state);
        if (!resting.isEmpty())
            return QStringLiteral("at rest: ") + resting;
        if (state.roundOutcome && (state.phase == GamePhase::roundResult || state.phase == GamePhase::gameOver)) {
            // Counted once per settled round: the outcome of a round seen for the first time.
            const QString key = QStringLiteral("%1/%2").arg(counts_.value(QStringLiteral("games"))).arg(state.roundNumber);
            if (key != lastSettled_) {
                lastSettled_ = key;
                ++counts_[outcomeName(state.roundOutcome).section(QLatin1Char('.'), 1)];
            }
            if (state.phase == GamePhase::gameOver && lastGameOver_ != key) {
                lastGameOver_ = key;
                ++counts_[QStringLiteral("gameOvers")];
            }
        }
        if (state.bank == std::numeric_limits<std::int64_t>::max() && state.phase == GamePhase::roundResult
            && lastSettled_ != lastAtLimit_) {
            lastAtLimit_ = lastSettled_;
            ++counts_[QStringLiteral("roundsWonAtTheLimit")];
        }
        if (state.phase == GamePhase::dealerTurn) {
            // Between two of its steps the dealer always waits out a pause.
            if (realTimers_ && gate_->idle())
                return QStringLiteral("the dealer's turn has stalled: no pause is running");
            if (qobject_cast<SettingsScreen*>(router().currentScreen()))
                ++counts_[QStringLiteral("dealerBehindSettings")];
            // Nothing the player does may hold the dealer up: its turn ends after a bounded
            // number of its own steps.
            if (!dealerTurnStart_) {
                dealerTurnStart_ = DealerTurnStart{dealerPauses_, actions_};
            } else if (const int pauses = dealerPauses_ - dealerTurnStart_->pauses; pauses > longestDealerTurnPauses) {
                return QStringLiteral("the dealer's turn has not ended after %1 pauses").arg(pauses);
            } else if (const int actions = actions_ - dealerTurnStart_->actions; actions > longestDealerTurnActions) {
                return QStringLiteral("the dealer's turn has not ended after %1 actions").arg(actions);
            }
        } else {
            dealerTurnStart_.reset();
        }
        const QString screens = screenProblems(state);
        return screens.isEmpty() ? QString() : QStringLiteral("on screen: ") + screens;
    }

    QString screenProblems(const GameState& state)
    {
        const QStringList paths = router().paths();
        if (std::find(std::begin(validStacks), std::end(validStacks), paths) == std::end(validStacks))
            return QStringLiteral("the navigation stack is %1").arg(paths.join(QLatin1Char(',')));
        QWidget* screen = router().currentScreen();
        if (!screen || !screen->isVisible() || routeOfScreen(screen) != paths.last())
            return QStringLiteral("the screen of %1 is not the one on show").arg(paths.last());
        // "/" underneath means no game is running; "/game" underneath means one is.
        if ((paths.first() == QLatin1String("/")) != (state.phase == GamePhase::setup))
            return QStringLiteral("%1 is at the bottom of the stack in %2").arg(paths.first(), phaseName(state.phase));

        const bool hebrew = fixture_.localisation().currentLanguage() == QLatin1String("he");
        if (QGuiApplication::layoutDirection() != (hebrew ? Qt::RightToLeft : Qt::LeftToRight)
            || screen->isRightToLeft() != hebrew)
            return QStringLiteral("the screen does not read in the direction of %1")
                .arg(fixture_.localisation().currentLanguage());

        if (auto* setup = qobject_cast<SetupScreen*>(screen)) {
            const QString text = setup->bankField()->text();
            if (digitsOf(text) != text)
                return QStringLiteral("the bank field holds \"%1\"").arg(text);
        } else if (qobject_cast<SettingsScreen*>(screen)) {
            return settingsProblems(screen);
        } else if (auto* statistics = qobject_cast<StatisticsScreen*>(screen)) {
            return statisticsProblems(statistics);
        } else if (auto* table = qobject_cast<GameScreen*>(screen)) {
            return tableProblems(table, state);
        }
        return {};
    }

    QString settingsProblems(QWidget* screen)
    {
        const QString language = fixture_.localisation().currentLanguage();
        for (auto* tile : screen->findChildren<LanguageTile*>()) {
            if (tile->isSelected() != (tile->targetLocale() == language))
                return QStringLiteral("the tile of %1 is %2selected in %3")
                    .arg(tile->targetLocale(), tile->isSelected() ? "" : "not ", language);
        }
        const int index = fixture_.palette().index();
        for (auto* swatch : screen->findChildren<PaletteSwatch*>()) {
            if (swatch->isSelected() != (swatch->index() == index))
                return QStringLiteral("swatch %1 is %2selected with palette %3 in use")
                    .arg(swatch->index())
                    .arg(swatch->isSelected() ? "" : "not ")
                    .arg(index);
        }
        return {};
    }

    // The statistics show the record as it is now, and either the reset or its question.
    QString statisticsProblems(StatisticsScreen* screen)
    {
        const QString roundsLabel = fixture_.localisation().text(text_keys::statsRoundsPlayed);
        const QString rounds = QString::number(fixture_.record().record().rounds());
        for (StatRow* row : screen->findChildren<StatRow*>()) {
            if (row->label() == roundsLabel && row->value() != rounds)
                return QStringLiteral("the statistics show %1 rounds of %2").arg(row->value(), rounds);
        }
        ResetControl* reset = screen->resetControl();
        if (reset->resetButton()->isVisible() == reset->isAsking() || reset->question()->isVisible() != reset->isAsking())
            return QStringLiteral("the reset and its question are both on show, or neither");
        return {};
    }

    // Whether the named widget on the table is on show; "missing" when there is none.
    static int shown(QWidget* root, const char* name)
    {
        QWidget* widget = root->findChild<QWidget*>(QLatin1String(name));
        return widget ? int(widget->isVisible()) : -1;
    }

    // Whether the control of `command` is on show; "missing" when the table has none.
    static int shown(GameScreen* table, TableCommand command)
    {
        QAbstractButton* control = table->control(command);
        return control ? int(control->isVisible()) : -1;
    }

    static QString labelText(QWidget* root, const char* name)
    {
        auto* label = root->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QString();
    }

    static QStringList cardKeys(int round, const CardList& hand)
    {
        QStringList keys;
        for (const PlayingCard& card : hand)
            keys << QStringLiteral("card_%1_%2").arg(round).arg(card.id);
        keys.sort();
        return keys;
    }

    static QStringList cardsShown(QWidget* area)
    {
        QStringList keys;
        for (CardWidget* view : area->findChildren<CardWidget*>()) {
            if (view->isVisible())
                keys << view->objectName();
        }
        keys.sort();
        return keys;
    }

    QString tableProblems(GameScreen* table, const GameState& state)
    {
        const bool result = state.phase == GamePhase::roundResult;
        const bool over = state.phase == GamePhase::gameOver;
        // The banner exists only in a settled round, the game-over view only once the bank is gone.
        const QList<QWidget*> banners = table->findChildren<QWidget*>(QStringLiteral("resultBanner"));
        if (result ? (banners.size() != 1 || !banners.first()->isVisible()) : !banners.isEmpty())
            return QStringLiteral("%1 result banner(s) in %2").arg(banners.size()).arg(phaseName(state.phase));
        const QList<QWidget*> gameOvers = table->findChildren<QWidget*>(QStringLiteral("gameOverView"));
        if (over ? (gameOvers.size() != 1 || !gameOvers.first()->isVisible()) : !gameOvers.isEmpty())
            return QStringLiteral("%1 game-over view(s) in %2").arg(gameOvers.size()).arg(phaseName(state.phase));
        if (over)
            return shown(table, "gameTable") == 1 ? QStringLiteral("the table shows beside the game-over view") : QString();

        const bool betting = state.phase == GamePhase::playerBetting;
        const bool turn = state.phase == GamePhase::playerTurn;
        QStringList wrong;
        if (labelText(table, "bankBadgeValue") != money(state.bank))
            wrong << QStringLiteral("bank badge %1").arg(labelText(table, "bankBadgeValue"));
        if (labelText(table, "roundBadgeValue") != QString::number(state.roundNumber))
            wrong << QStringLiteral("round badge %1").arg(labelText(table, "roundBadgeValue"));
        if (labelText(table, "betValue") != money(state.currentBet))
            wrong << QStringLiteral("bet %1").arg(labelText(table, "betValue"));
        if (shown(table, TableCommand::confirmBet) != int(betting)
            || (betting && table->control(TableCommand::confirmBet)->isEnabled() != (state.currentBet > 0)))
            wrong << QStringLiteral("confirm button");
        if (shown(table, TableCommand::draw) != int(turn) || shown(table, TableCommand::stop) != int(turn))
            wrong << QStringLiteral("draw and stop buttons");
        const bool elvarun = turn && isElvarunAvailable(state.playerHand, state.elvarunUsedByPlayer);
        if (shown(table, TableCommand::elvarun) != int(elvarun))
            wrong << QStringLiteral("elvarun button");
        if (shown(table, TableCommand::clearBet) != int(betting && state.currentBet > 0))
            wrong << QStringLiteral("clear button");
        for (const ChipCommand& chip : chipCommands) {
            QAbstractButton* button = table->control(chip.command);
            const bool onShow = button && button->isVisible();
            if (onShow != (betting || turn)
                || (onShow && button->isEnabled() != (chip.amount <= state.bank - state.currentBet)))
                wrong << QStringLiteral("chip %1").arg(chip.amount);
        }
        if (shown(table, "dealerThinkingLabel") != int(state.phase == GamePhase::dealerTurn))
            wrong << QStringLiteral("the dealer's thinking line");
        if (shown(table, "dealerHiddenLabel") != int(!state.dealerCardRevealed))
            wrong << QStringLiteral("the dealer's hidden total");
        if (shown(table, "dealerElvarunMark") != int(state.elvarunUsedByDealer))
            wrong << QStringLiteral("the dealer's elvarun mark");
        QWidget* dealerArea = table->findChild<QWidget*>(QStringLiteral("dealerArea"));
        QWidget* playerArea = table->findChild<QWidget*>(QStringLiteral("playerArea"));
        if (!dealerArea || cardsShown(dealerArea) != cardKeys(state.roundNumber, state.dealerHand))
            wrong << QStringLiteral("the dealer's cards [%1]").arg(dealerArea ? cardsShown(dealerArea).join(' ') : "");
        if (!playerArea || cardsShown(playerArea) != cardKeys(state.roundNumber, state.playerHand))
            wrong << QStringLiteral("the player's cards [%1]").arg(playerArea ? cardsShown(playerArea).join(' ') : "");
        return wrong.isEmpty() ? QString()
                               : QStringLiteral("the table disagrees with the game: ") + wrong.join(QStringLiteral(", "));
    }

    quint64 seed_;
    bool realTimers_;
    std::mt19937_64 random_;
    SeededSources sources_;
    // Declared before the fixture, so that it outlives the controller it follows.
    StateDigest digest_;
    std::unique_ptr<DealerGate> gate_;
    AppFixture fixture_;
    std::unique_ptr<GameWatch> watch_;
    std::deque<QString> recent_;
    QMap<QString, int> counts_;
    QString lastSettled_;
    QString lastGameOver_;
    QString lastAtLimit_;
    // Pauses of the dealer run out so far, and when the dealer's turn on show began.
    int dealerPauses_ = 0;
    struct DealerTurnStart {
        int pauses;
        int actions;
    };
    std::optional<DealerTurnStart> dealerTurnStart_;
    std::optional<QString> beforeKey_;
    int actions_ = 0;
    int gameStartedAt_ = 0;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        silenceSizeHintNotes();
        installCrashNotes();
        qInfo("monkey seed %llu (set DOVRINEL_MONKEY_SEED to choose another)", static_cast<unsigned long long>(seedFromEnvironment()));
    }

    // The long stretch: the dealer plays at once, so every kind of round comes up many times.
    void randomInputWithInstantDealer()
    {
        const int actions = actionsFromEnvironment();
        Monkey monkey(seedFromEnvironment(), false);
        run(monkey, actions);
        // A long run that never brought these about would test far less than it seems to.
        if (actions >= defaultInstantActions / 2) {
            const QStringList expected{"instantWin",     "playerWins",
                                       "dealerBust",     "playerBust",
                                       "dealerWins",     "gameOvers",
                                       objectNameOf(TableCommand::playAgain), "settingsBackButton",
                                       "languageTileEn", "languageTileHe",
                                       objectNameOf(TableCommand::elvarun),   "pastes",
                                       "keys",           "openStatisticsTile",
                                       "statisticsBackButton", "resetStatisticsButton",
                                       "cancelResetButton", "confirmResetButton"};
            for (const QString& what : expected)
                QVERIFY2(monkey.count(what) > 0, qPrintable(what));
        }
    }

    // A shorter stretch on real timers: the dealer's pauses run out between the clicks, behind
    // the settings and across language switches.
    void randomInputWithRealTimers()
    {
        Monkey monkey(seedFromEnvironment() + 1, true);
        run(monkey, std::min(timerActions, actionsFromEnvironment()));
    }

    void cleanupTestCase()
    {
        // One line for the whole run; the same seed and number of actions print the same.
        std::printf("monkey digest: %s\n", runDigest_.result().toHex().constData());
        std::fflush(stdout);
    }

private:
    void run(Monkey& monkey, int actions)
    {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < actions; ++i) {
            const QString problem = monkey.step();
            if (!problem.isEmpty()) {
                runDigest_.addData(monkey.digest());
                QFAIL(qPrintable(monkey.report(problem)));
            }
        }
        runDigest_.addData(monkey.digest());
        qInfo("%d actions in %lld ms, %d states published (digest %s): %s", actions,
              static_cast<long long>(clock.elapsed()), monkey.publications(), monkey.digest().toHex().left(16).constData(),
              qPrintable(monkey.statistics()));
    }

    QCryptographicHash runDigest_{QCryptographicHash::Sha256};
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
