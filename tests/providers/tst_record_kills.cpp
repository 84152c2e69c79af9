// The record survives being killed at any moment. The test runs itself as a child
// (--child <seed> <folder> <aim>) that plays as fast as the record keeps up, and kills it with
// SIGKILL: most kills at random moments, some during its load, and one in four aimed into a
// write of the record, so that every run kills writes under way however the random moments
// fall. After each kill the file must read, add up and hold every round the child saw saved.
//   DOVRINEL_KILL_SEED=<n>    replays the children's games and the plan of the kills (which are
//                             aimed into a write and at which, how long the others wait), not
//                             the moment each kill lands: that depends on the machine's speed
//   DOVRINEL_KILL_CYCLES=<n>  how many kills (200 unless told)

#include "engine/recording_pause.h"
#include "engine/seeded_sources.h"
#include "platform/storage/record_file.h"
#include "providers/game_provider.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace dovrinel;

namespace {

// --- Aiming a kill into a write ---------------------------------------------------------
// A child told to aim stops in its n-th write into the record's folder, just before the bytes
// go out, and says where they were going ("writing <path>"); the parent kills it there. The
// program's own write() below stands in front of the C library's for this.

struct WriteAim {
    std::atomic<int> writesLeft{0};  // 0: not aiming
    std::string folder;              // set before writesLeft
};

WriteAim& writeAim()
{
    static WriteAim aim;
    return aim;
}

// The file an open descriptor writes to (a file without a name reads "<folder>/#<n> (deleted)").
std::string pathOf(int descriptor)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

void stopIfAimedAt(int descriptor)
{
    WriteAim& aim = writeAim();
    if (aim.writesLeft.load() == 0)
        return;
    const std::string path = pathOf(descriptor);
    // The lock files (".lock", ".lock.rmlock") are the claim on the record, not a write of it.
    if (path.rfind(aim.folder + '/', 0) != 0 || path.find(".lock") != std::string::npos)
        return;
    if (aim.writesLeft.fetch_sub(1) != 1)
        return;
    const std::string line = "writing " + path + '\n';
    ::syscall(SYS_write, STDOUT_FILENO, line.data(), line.size());
    for (;;)
        ::pause();
}

}  // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    stopIfAimedAt(descriptor);
    return ::syscall(SYS_write, descriptor, bytes, count);
}

namespace {

// --- The child: the real game and record, played by a random hand -------------------------

void say(const char* what, std::int64_t rounds)
{
    std::printf("%s %" PRId64 "\n", what, rounds);
    std::fflush(stdout);
}

class RandomPlayer {
public:
    RandomPlayer(GameNotifier& game, RecordNotifier& record, std::uint64_t seed)
        : game_(game)
        , record_(record)
        , random_(seed)
    {
        QObject::connect(&game_, &GameNotifier::stateChanged, &game_, [this](const GameState& state) { watch(state); });
        QObject::connect(&record_, &RecordNotifier::saved, &game_, [this](qint64 rounds) {
            saved_ = rounds;
            say("saved", rounds);
        });
    }

    void begin()
    {
        settled_ = saved_ = record_.record().rounds();
        say("loaded", settled_);
        timer_.callOnTimeout([this] { step(); });
        timer_.start(0);
    }

private:
    std::int64_t upTo(std::int64_t most)
    {
        return std::uniform_int_distribution<std::int64_t>(1, std::max<std::int64_t>(most, 1))(random_);
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    void watch(const GameState& state)
    {
        const bool settledPhase = state.phase == GamePhase::roundResult || state.phase == GamePhase::gameOver;
        if (state.roundOutcome && settledPhase && !counted_) {
            counted_ = true;
            say("settled", ++settled_);
        }
        if (state.phase == GamePhase::playerBetting)
            counted_ = false;
    }

    void step()
    {
        const GameState& state = game_.state();
        switch (state.phase) {
        case GamePhase::setup:
        case GamePhase::gameOver:
            if (saved_ < settled_)
                return;
            // Now and then a bank so large that only text holds it exactly.
            game_.startGame(chance(0.1) ? std::numeric_limits<std::int64_t>::max() - upTo(1000) : upTo(2000));
            return;
        case GamePhase::playerBetting:
            game_.addToBet(chance(0.3) ? state.bank : upTo(state.bank));
            game_.confirmBet();
            return;
        case GamePhase::playerTurn: {
            const double move = std::uniform_real_distribution<double>(0, 1)(random_);
            if (move < 0.35)
                game_.playerDrawCard();
            else if (move < 0.5)
                game_.playerDrawWithElvarun();
            else
                game_.playerStop();
            return;
        }
        case GamePhase::roundResult:
            // A player cannot beat the disk: the next round waits for this one's write, so a kill
            // may only ever catch one round unwritten.
            if (saved_ < settled_)
                return;
            if (chance(0.02))
                game_.restartGame();
            else
                game_.nextRound();
            return;
        case GamePhase::dealing:
        case GamePhase::dealerTurn:
            return;
        }
    }

    GameNotifier& game_;
    RecordNotifier& record_;
    std::mt19937_64 random_;
    QTimer timer_;
    std::int64_t settled_ = 0;
    std::int64_t saved_ = 0;
    bool counted_ = true;
};

// Quick chances that differ with the first card. The exact ones, worked out in a build with
// the sanitizers, would fill most of a child's short life, and few kills would find a write.
RecordChances quickChances()
{
    const auto atDeal = [](PlayingCard card) { return card.value / 13.0; };
    return {.atDeal = [atDeal](PlayingCard card) -> std::optional<double> { return atDeal(card); },
            .whenStopped = [](const SeenCards&) -> std::optional<double> { return 0.5; },
            .reckon = [atDeal](const RoundPlay& play) -> std::optional<RoundReckoning> {
                const double chance = atDeal(play.firstCard);
                return RoundReckoning{.chanceAtDeal = chance,
                                      .luck = (play.won ? 1 : 0) - chance,
                                      .luckVariance = chance * (1 - chance)};
            }};
}

int runChild(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
    const QDir folder(QString::fromLocal8Bit(argv[3]));
    writeAim().folder = folder.canonicalPath().toStdString();
    writeAim().writesLeft = std::atoi(argv[4]);
    testing::SeededSources sources(seed);
    testing::RecordingPause pause(testing::RecordingPause::Mode::immediate);
    GameNotifier game(sources.deck(), sources.chance(), pause.function());
    RecordNotifier record(game, folder.filePath(QStringLiteral("statistics.json")), quickChances());
    RandomPlayer player(game, record, seed);
    QObject::connect(&record, &RecordNotifier::recordChanged, &application, [&] {
        static bool begun = false;
        if (!record.isLoaded() || std::exchange(begun, true))
            return;
        if (record.keeping() == RecordKeeping::notSaved)
            say("unclaimed", record.record().rounds());
        player.begin();
    });
    record.load();
    return application.exec();
}

// --- The parent: kills and checks -------------------------------------------------------

struct ChildLines {
    bool loaded = false;
    std::int64_t lastSaved = 0;
    std::int64_t lastSettled = 0;
};

ChildLines readLines(const QByteArray& output)
{
    ChildLines lines;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 2)
            continue;  // a line cut off by the kill
        const std::int64_t rounds = words[1].toLongLong();
        if (words[0] == "loaded") {
            lines.loaded = true;
            lines.lastSaved = lines.lastSettled = rounds;
        } else if (words[0] == "saved") {
            lines.lastSaved = rounds;
        } else if (words[0] == "settled") {
            lines.lastSettled = rounds;
        }
    }
    return lines;
}

std::int64_t amountOf(const QJsonValue& value)
{
    return value.isString() ? value.toString().toLongLong() : static_cast<std::int64_t>(value.toDouble());
}

// Checks of the raw JSON that do not go through the game's own reader: what a hand-written
// reader of the file would expect. Returns what does not hold.
QString independentProblems(const QByteArray& bytes)
{
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QJsonObject outcomes = root[QStringLiteral("outcomes")].toObject();
    std::int64_t rounds = 0;
    for (const char* key : {"playerWins", "dealerWins", "playerBust", "dealerBust", "instantWin"})
        rounds += amountOf(outcomes[QLatin1String(key)]);
    const QJsonObject dealt = root[QStringLiteral("dealt")].toObject();
    const QJsonObject stood = root[QStringLiteral("stood")].toObject();
    QStringList problems;
    // Every first card has a chance, so every round is in the tally of all rounds.
    if (amountOf(dealt[QStringLiteral("rounds")]) != rounds)
        problems << QStringLiteral("the outcomes add up to %1 rounds, the tally to %2")
                        .arg(rounds)
                        .arg(amountOf(dealt[QStringLiteral("rounds")]));
    const std::int64_t stoppable = amountOf(outcomes[QStringLiteral("playerWins")])
        + amountOf(outcomes[QStringLiteral("dealerWins")]) + amountOf(outcomes[QStringLiteral("dealerBust")]);
    if (amountOf(stood[QStringLiteral("rounds")]) > stoppable)
        problems << QStringLiteral("more rounds stood on than could be");
    if (amountOf(root[QStringLiteral("longestStreak")]) < amountOf(root[QStringLiteral("currentStreak")]))
        problems << QStringLiteral("the current streak beats the longest");
    if (amountOf(root[QStringLiteral("gamesLost")]) > amountOf(root[QStringLiteral("gamesStarted")]))
        problems << QStringLiteral("more games lost than started");
    const std::int64_t best = amountOf(root[QStringLiteral("bestBank")]);
    for (const char* key : {"currentGameBanks", "lastGameBanks"}) {
        for (const QJsonValue& bank : root[QLatin1String(key)].toArray()) {
            if (amountOf(bank) > best)
                problems << QStringLiteral("%1 holds a bank above the best").arg(QLatin1String(key));
        }
    }
    const QJsonArray luck = root[QStringLiteral("luckLine")].toArray();
    if (luck.size() != std::min<std::int64_t>(rounds, std::int64_t(recordHistoryCap)))
        problems << QStringLiteral("the luck line has %1 points for %2 rounds").arg(luck.size()).arg(rounds);
    const double luckNow = double(amountOf(dealt[QStringLiteral("wins")])) - dealt[QStringLiteral("promised")].toDouble();
    if (!luck.isEmpty() && std::abs(luck.last().toDouble() - luckNow) > 1e-6)
        problems << QStringLiteral("the luck line ends away from the tally");
    return problems.join(QStringLiteral("; "));
}

}  // namespace

class RecordKillsTest : public QObject {
    Q_OBJECT

private slots:
    void survivesKills()
    {
        std::uint64_t seed = std::random_device{}();
        if (qEnvironmentVariableIsSet("DOVRINEL_KILL_SEED"))
            seed = qEnvironmentVariable("DOVRINEL_KILL_SEED").toULongLong();
        const int cycles = qEnvironmentVariableIsSet("DOVRINEL_KILL_CYCLES")
            ? qEnvironmentVariableIntValue("DOVRINEL_KILL_CYCLES")
            : 200;
        qInfo("kill test seed: %" PRIu64 " (DOVRINEL_KILL_SEED=%" PRIu64 " replays the games and the plan of the kills), %d kills",
              seed, seed, cycles);
        std::mt19937_64 random(seed);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = QDir(folder.path()).filePath(QStringLiteral("statistics.json"));
        const QString canonicalPath = QDir(folder.path()).canonicalPath() + QStringLiteral("/statistics.json");
        RecordFile file(path);
        std::int64_t roundsBefore = 0;
        int killedInLoad = 0;
        int killedWithRoundInFlight = 0;
        int killedInWrite = 0;
        int unclaimed = 0;
        int claimsCleared = 0;
        int mostStrays = 0;
        QElapsedTimer clock;
        clock.start();

        for (int cycle = 0; cycle < cycles; ++cycle) {
            QString where = QStringLiteral("kill %1 of %2 (seed %3)").arg(cycle + 1).arg(cycles).arg(seed);
            // One kill in four is aimed into the child's first, second, third or fourth write.
            const bool aimed = cycle % 4 == 1;
            const int aimAt = aimed ? std::uniform_int_distribution<int>(1, 4)(random) : 0;
            if (aimed)
                where += QStringLiteral(", aimed into write %1").arg(aimAt);
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::number(random()),
                                                                  folder.path(), QString::number(aimAt)});
            QVERIFY2(child.waitForStarted(10000), qPrintable(where));
            QByteArray output;
            // Reads what the child says until it says one of `lines`.
            const auto readUntil = [&](std::initializer_list<const char*> lines) {
                const auto said = [&] {
                    return std::any_of(lines.begin(), lines.end(), [&](const char* line) { return output.contains(line); });
                };
                QElapsedTimer waited;
                waited.start();
                while (!said() && waited.elapsed() < 20000 && child.state() == QProcess::Running) {
                    child.waitForReadyRead(50);
                    output += child.readAllStandardOutput();
                }
                return said();
            };
            if (aimed) {
                QVERIFY2(readUntil({"writing ", "unclaimed"}),
                         qPrintable(where + QStringLiteral(": the child never wrote its record; it said:\n")
                                    + QString::fromLocal8Bit(output)));
                if (output.contains("writing ")) {
                    const QByteArray target = output.mid(output.indexOf("writing ") + 8).split('\n').first();
                    // Until the last byte is out, the bytes go to a file of their own, never to the record.
                    QVERIFY2(QString::fromLocal8Bit(target) != canonicalPath,
                             qPrintable(where + QStringLiteral(": the record was being written in place")));
                    ++killedInWrite;
                }
            } else {
                // One kill in ten comes while the child starts and loads; the others a moment into play.
                if (std::uniform_int_distribution<int>(0, 9)(random) != 0)
                    QVERIFY2(readUntil({"loaded"}), qPrintable(where + QStringLiteral(": the child never loaded")));
                QTest::qSleep(std::uniform_int_distribution<int>(0, 300)(random));
            }
            QVERIFY2(child.state() == QProcess::Running, qPrintable(where + QStringLiteral(": the child ended")));
            child.kill();
            QVERIFY2(child.waitForFinished(10000), qPrintable(where));
            output += child.readAllStandardOutput();
            const ChildLines lines = readLines(output);
            killedInLoad += lines.loaded ? 0 : 1;
            unclaimed += output.contains("unclaimed") ? 1 : 0;
            killedWithRoundInFlight += lines.lastSettled > lines.lastSaved ? 1 : 0;

            const RecordFile::ReadResult stored = file.read();
            std::int64_t rounds = 0;
            if (stored.kind == RecordFile::ReadResult::Kind::missing) {
                QVERIFY2(lines.lastSaved == 0, qPrintable(where + QStringLiteral(": saved rounds, but no file")));
            } else {
                QVERIFY2(stored.kind == RecordFile::ReadResult::Kind::read, qPrintable(where));
                const DecodedRecord decoded = decodeRecord(stored.bytes);
                QVERIFY2(decoded.kind == DecodedRecord::Kind::ok,
                         qPrintable(where + QStringLiteral(": the file does not read:\n") + QString::fromUtf8(stored.bytes)));
                QVERIFY(isConsistent(decoded.record));
                const QString problems = independentProblems(stored.bytes);
                QVERIFY2(problems.isEmpty(), qPrintable(where + QStringLiteral(": ") + problems));
                rounds = decoded.record.rounds();
            }
            QVERIFY2(rounds >= lines.lastSaved,
                     qPrintable(where + QStringLiteral(": %1 rounds stored, %2 saved").arg(rounds).arg(lines.lastSaved)));
            // At most the round being settled is lost.
            QVERIFY2(rounds >= lines.lastSettled - 1,
                     qPrintable(where + QStringLiteral(": %1 rounds stored, %2 settled").arg(rounds).arg(lines.lastSettled)));
            QVERIFY2(rounds >= roundsBefore,
                     qPrintable(where + QStringLiteral(": %1 rounds stored, %2 before").arg(rounds).arg(roundsBefore)));
            roundsBefore = rounds;

            // A kill leaves no damaged file to move aside, and at most the temporary file of the
            // write it cut short (the next start clears it).
            const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::AllEntries);
            QVERIFY2(aside.isEmpty(), qPrintable(where + QStringLiteral(": moved aside ") + aside.join(u' ')));
            const int strays = int(leftoversOfSaves(path).size());
            mostStrays = std::max(mostStrays, strays);
            QVERIFY2(strays <= 1, qPrintable(where + QStringLiteral(": %1 temporary files").arg(strays)));

            // A kill while the child clears the dead claim of the one before may leave the lock that
            // guards the clearing (".lock.rmlock") empty, without the child's id, and a kill while
            // it makes its own claim may leave that empty. Qt's lock file takes the first for stale
            // only after 30 s and the second never (the record's claim goes stale only when its
            // process is gone, which an empty claim does not name): until then no start keeps the
            // record. They are cleared here, so that the next child writes, and counted.
            for (const QString& leftover : {path + QStringLiteral(".lock.rmlock"), path + QStringLiteral(".lock")}) {
                const QFileInfo claim(leftover);
                if (claim.exists() && claim.size() == 0) {
                    QVERIFY(QFile::remove(leftover));
                    ++claimsCleared;
                }
            }
        }
        qInfo("%d kills in %.1f s: %lld rounds stored; %d kills during start-up or load, %d in the middle of a "
              "write, %d with a round settled but not yet written; at most %d temporary file(s) left at once; "
              "%d half-made claim(s) cleared, %d start(s) that could not claim the record",
              cycles, double(clock.elapsed()) / 1000, static_cast<long long>(roundsBefore), killedInLoad,
              killedInWrite, killedWithRoundInFlight, mostStrays, claimsCleared, unclaimed);
        QVERIFY2(killedInWrite > 0, "no kill was aimed into a write: DOVRINEL_KILL_CYCLES must be 2 or more");
        QVERIFY(roundsBefore > 0);
    }
};

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv);
    QCoreApplication application(argc, argv);
    RecordKillsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_kills.moc"
