// The player's folders as a curious player or a broken machine leaves them, on the real file
// system, against the real record (RecordFile, its worker thread) and the real preferences:
// pipes, folders, sockets, devices and links where the files and their locks go, files of the
// player's beside the record, a disk that is full at the start, a read-only file, a foreign
// section whose name needs escaping and a preferences file of 10 MB. Each case must answer
// within a bound, keep everything of the player's, and tell what it should.
#include "engine/file_bytes.h"
#include "engine/root_checks.h"
#include "engine/table.h"
#include "platform/storage/ini_text.h"
#include "platform/storage/preferences.h"
#include "platform/storage/record_file.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// What the game may take to answer: far beyond any disk, even on a loaded machine, and far
// below for ever.
constexpr int answerBound = 10000;
// A case still running after this hangs: a thread stuck in open() cannot be stopped, so the
// process ends with the case's name rather than wait for CTest's limit.
constexpr unsigned hangSeconds = 60;

const char* hungCase = "";

void onHang(int)
{
    static const char prefix[] = "FAIL!  : the game hung in the case: ";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    written = ::write(STDERR_FILENO, hungCase, std::strlen(hungCase));
    written = ::write(STDERR_FILENO, "\n", 1);
    ::_exit(3);
}

struct HangGuard {
    explicit HangGuard(const char* name)
    {
        hungCase = name;
        ::signal(SIGALRM, onHang);
        ::alarm(hangSeconds);
    }
    ~HangGuard() { ::alarm(0); }
};

enum class Thing { pipe, folder, socket, device, linkToPipe };

// What lstat says the thing is.
mode_t typeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

// Puts `thing` at `path`; the type it has, or none when it cannot be made here.
std::optional<mode_t> make(Thing thing, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (thing) {
    case Thing::pipe:
        return ::mkfifo(name.constData(), 0600) == 0 ? std::optional<mode_t>(S_IFIFO) : std::nullopt;
    case Thing::folder:
        // With something of the player's inside.
        if (!QDir().mkpath(path) || !writeAll(QDir(path).filePath(QStringLiteral("inside.txt")), "kept"))
            return std::nullopt;
        return S_IFDIR;
    case Thing::socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return std::nullopt;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Listening, so that a connect would be answered and an open() could not tell it from a file.
        const bool listening = bound && ::listen(fd, 1) == 0;
        if (!listening) {
            ::close(fd);
            return std::nullopt;
        }
        // The descriptor is left open for the rest of the test.
        return S_IFSOCK;
    }
    case Thing::device:
        // A device like /dev/zero, which reads for ever; only root may make one.
        return ::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) == 0 ? std::optional<mode_t>(S_IFCHR)
                                                                              : std::nullopt;
    case Thing::linkToPipe: {
        const QString target = path + QStringLiteral(".target");
        if (::mkfifo(QFile::encodeName(target).constData(), 0600) != 0)
            return std::nullopt;
        return ::symlink(QFile::encodeName(target).constData(), name.constData()) == 0 ? std::optional<mode_t>(S_IFLNK)
                                                                                       : std::nullopt;
    }
    }
    return std::nullopt;
}

// The first thing of `type` moved aside from `path`, or none.
QString movedAside(const QString& path, mode_t type)
{
    const QFileInfo info(path);
    const QStringList aside =
        info.dir().entryList({info.fileName() + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const QString& name : aside) {
        if (typeOf(info.dir().filePath(name)) == type)
            return info.dir().filePath(name);
    }
    return {};
}

// Where the thing made at `path` is now: still there, or moved aside beside it.
QString whereNow(const QString& path, mode_t type)
{
    return typeOf(path) == type ? path : movedAside(path, type);
}

RecordChances fixedChances()
{
    return {.atDeal = [](PlayingCard) -> std::optional<double> { return 0.5; },
            .whenStopped = [](const SeenCards&) -> std::optional<double> { return 0.5; },
            .reckon = [](const RoundPlay& play) -> std::optional<RoundReckoning> {
                return RoundReckoning{.chanceAtDeal = 0.5, .luck = (play.won ? 1 : 0) - 0.5, .luckVariance = 0.25};
            }};
}

// A running game with its record at `path`, as the shell keeps it.
struct RunningGame {
    explicit RunningGame(const QString& path)
        : table({stackedDeck({10, 7, 8, 9})})
        , record(std::make_unique<RecordNotifier>(table.game(), path, fixedChances()))
    {
        record->load();
    }

    bool loaded() { return QTest::qWaitFor([this] { return record->isLoaded(); }, answerBound); }

    // One round; true once the worker has reported it.
    bool playRound()
    {
        const std::int64_t before = record->record().rounds();
        table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        return QTest::qWaitFor([&] { return record->record().rounds() == before + 1; }, answerBound);
    }

    // Closes as the game does; the time it took.
    qint64 close()
    {
        QElapsedTimer clock;
        clock.start();
        record.reset();
        return clock.elapsed();
    }

    Table table;
    std::unique_ptr<RecordNotifier> record;
};

std::int64_t storedRounds(const QString& path)
{
    const DecodedRecord stored = decodeRecord(readAll(path));
    return stored.kind == DecodedRecord::Kind::ok ? stored.record.rounds() : -1;
}

void addThings()
{
    QTest::addColumn<int>("thingIndex");
    QTest::addColumn<QString>("at");
    struct Row {
        const char* name;
        Thing thing;
    };
    const Row things[] = {{"pipe", Thing::pipe},
                          {"folder", Thing::folder},
                          {"socket", Thing::socket},
                          {"device", Thing::device},
                          {"link to a pipe", Thing::linkToPipe}};
    for (const char* at : {"file", "lock"}) {
        for (const Row& row : things)
            QTest::addRow("%s at the %s", row.name, at) << int(row.thing) << QString::fromLatin1(at);
    }
}

// A small tmpfs of the test's own, to fill; none without the right to mount.
class SmallDisk {
public:
    SmallDisk()
    {
        mounted_ = ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=256k,mode=0700")
                == 0;
        if (!mounted_)
            why_ = QStringLiteral("cannot mount a tmpfs (%1); run as root").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    bool isMounted() const { return mounted_; }
    const QString& whyNot() const { return why_; }
    QString filePath(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    void fill()
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(fd);
    }
    void makeRoom() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

qint64 threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The peak memory of the process so far, in KiB.
qint64 peakMemoryKiB()
{
    const QList<QByteArray> lines = readAll(QStringLiteral("/proc/self/status")).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

}  // namespace

class HostileFoldersTest : public QObject {
    Q_OBJECT

private slots:
    // Something that is not a file where the record or its lock goes: the game loads, plays,
    // saves and closes within the bound, and the thing stays, moved aside, as it was.
    void oddThingsAtTheRecord_data() { addThings(); }
    void oddThingsAtTheRecord()
    {
        QFETCH(int, thingIndex);
        QFETCH(QString, at);
        const auto thing = Thing(thingIndex);
        HangGuard guard(QTest::currentDataTag());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("statistics.json"));
        const QString thingPath = at == QStringLiteral("lock") ? path + QStringLiteral(".lock") : path;
        const std::optional<mode_t> type = make(thing, thingPath);
        if (!type)
            DOVRINEL_SKIP_OR_FAIL_IN_CI(QStringLiteral("this user cannot make that here"));

        RunningGame game(path);
        QVERIFY2(game.loaded(), "the record did not load");
        QVERIFY2(game.playRound(), "the round was not counted");
        QTRY_COMPARE_WITH_TIMEOUT(storedRounds(path), 1, answerBound);
        QCOMPARE(game.record->keeping(), at == QStringLiteral("file") ? RecordKeeping::startedAfresh : RecordKeeping::saved);
        QVERIFY(game.close() < answerBound);
        QCOMPARE(storedRounds(path), 1);

        const QString now = whereNow(thingPath, *type);
        QVERIFY2(!now.isEmpty(), "the player's thing is gone");
        if (thing == Thing::folder)
            QCOMPARE(readAll(QDir(now).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
    }

    // The same where the preferences or their lock go: the store starts with the defaults, saves
    // a choice, and the thing stays.
    void oddThingsAtThePreferences_data() { addThings(); }
    void oddThingsAtThePreferences()
    {
        QFETCH(int, thingIndex);
        QFETCH(QString, at);
        const auto thing = Thing(thingIndex);
        HangGuard guard(QTest::currentDataTag());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Dovrinel.conf"));
        const QString thingPath = at == QStringLiteral("lock") ? path + QStringLiteral(".lock") : path;
        const std::optional<mode_t> type = make(thing, thingPath);
        if (!type)
            DOVRINEL_SKIP_OR_FAIL_IN_CI(QStringLiteral("this user cannot make that here"));

        QElapsedTimer clock;
        clock.start();
        {
            SettingsPreferences preferences(path);
            QVERIFY(clock.elapsed() < answerBound);
            QCOMPARE(preferences.readString(preference_keys::locale), std::nullopt);
            preferences.writeString(preference_keys::locale, QStringLiteral("en"));
            QVERIFY(preferences.waitForSaves(answerBound));
            QVERIFY(preferences.saveHealth().isSaving());
            clock.restart();
        }
        QVERIFY(clock.elapsed() < answerBound);
        QCOMPARE(SettingsPreferences(path).readString(preference_keys::locale), QStringLiteral("en"));
        const QString now = whereNow(thingPath, *type);
        QVERIFY2(!now.isEmpty(), "the player's thing is gone");
        if (thing == Thing::folder)
            QCOMPARE(readAll(QDir(now).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
    }

    // A lock file that names no process (junk) keeps nothing from being saved for long, and is
    // kept; one the game cannot tell from a live claim is left alone, and the record tells.
    void aJunkLockIsMovedAsideOnceOld()
    {
        HangGuard guard("junk lock");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("statistics.json"));
        const QString lock = path + QStringLiteral(".lock");
        QVERIFY(writeAll(lock, "not a claim at all\n"));
        QFile aged(lock);
        QVERIFY(aged.open(QIODevice::ReadWrite));
        QVERIFY(aged.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        aged.close();

        RunningGame game(path);
        QVERIFY(game.loaded());
        QVERIFY(game.playRound());
        QTRY_COMPARE_WITH_TIMEOUT(storedRounds(path), 1, answerBound);
        QVERIFY(game.close() < answerBound);
        const QString now = movedAside(lock, S_IFREG);
        QVERIFY(!now.isEmpty());
        QCOMPARE(readAll(now), QByteArray("not a claim at all\n"));
    }

    // Files of the player's beside the record, named like anything the game could write, are
    // never removed or changed.
    void thePlayersFilesBesideTheRecordStay()
    {
        HangGuard guard("player's files");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("statistics.json"));
        const QStringList names = {QStringLiteral("statistics.json.backup"), QStringLiteral("statistics.json.old123"),
                                   QStringLiteral("statistics.json.Ab12cD"), QStringLiteral("statistics.json.lock.bak"),
                                   QStringLiteral(".statistics.json.abcdef")};
        for (const QString& name : names)
            QVERIFY(writeAll(folder.filePath(name), "the player's " + name.toUtf8()));
        for (int run = 0; run < 2; ++run) {
            RunningGame game(path);
            QVERIFY(game.loaded());
            QVERIFY(game.playRound());
            QVERIFY(game.close() < answerBound);
        }
        QCOMPARE(storedRounds(path), 2);
        for (const QString& name : names)
            QCOMPARE(readAll(folder.filePath(name)), "the player's " + name.toUtf8());
    }

    // A game started on a full disk cannot even claim its record. Its rounds are kept, and saved
    // once there is room, on top of what was stored; the record says it is not saved, then saved.
    void aStartOnAFullDiskIsSavedOnceThereIsRoom()
    {
        HangGuard guard("full disk at the start");
        SmallDisk disk;
        if (!disk.isMounted())
            DOVRINEL_SKIP_OR_FAIL_IN_CI(disk.whyNot());
        const QString path = disk.filePath(QStringLiteral("statistics.json"));
        {
            RunningGame game(path);
            QVERIFY(game.loaded());
            for (int round = 0; round < 3; ++round)
                QVERIFY(game.playRound());
            QVERIFY(game.close() < answerBound);
        }
        QCOMPARE(storedRounds(path), 3);

        disk.fill();
        RunningGame game(path);
        QVERIFY(game.loaded());
        QCOMPARE(game.record->keeping(), RecordKeeping::notSaved);
        QVERIFY(game.playRound());
        QCOMPARE(game.record->keeping(), RecordKeeping::notSaved);
        QCOMPARE(storedRounds(path), 3);

        disk.makeRoom();
        QVERIFY(game.playRound());
        QTRY_COMPARE_WITH_TIMEOUT(storedRounds(path), 5, answerBound);
        QCOMPARE(game.record->keeping(), RecordKeeping::saved);
        QCOMPARE(game.record->record().rounds(), 5);
        QVERIFY(game.close() < answerBound);
        QCOMPARE(storedRounds(path), 5);
    }

    // A preferences file the player made read-only stays as it is, even for root; the choice
    // is kept for the run, the player is told, and it is saved once the file may be written.
    void aReadOnlyPreferencesFileIsKeptAndTold()
    {
        HangGuard guard("read-only preferences");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Dovrinel.conf"));
        const QByteArray pinned = "[General]\nlocale=he\n";
        QVERIFY(writeAll(path, pinned));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        SettingsPreferences preferences(path);
        QSignalSpy told(&preferences.saveHealth(), &SaveHealth::savingChanged);
        preferences.writeString(preference_keys::locale, QStringLiteral("en"));
        QVERIFY(!preferences.waitForSaves(answerBound));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toBool(), false);
        QCOMPARE(readAll(path), pinned);
        QCOMPARE(preferences.readString(preference_keys::locale), QStringLiteral("en"));

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 4 * answerBound);
        QCOMPARE(told.at(1).at(0).toBool(), true);
        QCOMPARE(SettingsPreferences(path).readString(preference_keys::locale), QStringLiteral("en"));
    }

    // A section of another program's whose name holds a line end: the game's writes keep it
    // escaped, so its keys never pass for the game's own, for the game or for Qt.
    void aForeignSectionStaysForeign()
    {
        HangGuard guard("foreign section");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Dovrinel.conf"));
        QVERIFY(writeAll(path, "[zz%0A]\nlocale=he\npalette_index=3\n"));
        for (int press = 0; press < 2; ++press) {
            SettingsPreferences preferences(path);
            QCOMPARE(preferences.readString(preference_keys::locale), std::nullopt);
            QCOMPARE(preferences.readInt(preference_keys::paletteIndex).kind, StoredInt::Kind::absent);
            preferences.writeInt(preference_keys::soundOn, press);
            QVERIFY(preferences.waitForSaves(answerBound));
        }
        // As the next start reads the file, and as Qt reads it (from a copy: Qt keeps what it
        // read of a file it has opened before, in this process).
        const QByteArray written = readAll(path);
        QSettings::SettingsMap nextStart;
        QVERIFY(readIniText(written, nextStart));
        QVERIFY(!nextStart.contains(preference_keys::locale));
        QVERIFY(!nextStart.contains(preference_keys::paletteIndex));
        QCOMPARE(nextStart.value(preference_keys::soundOn).toString(), QStringLiteral("1"));
        const QString copy = folder.filePath(QStringLiteral("copy.conf"));
        QVERIFY(writeAll(copy, written));
        QSettings qt(copy, QSettings::IniFormat);
        QCOMPARE(qt.value(preference_keys::locale), QVariant());
        QCOMPARE(qt.value(QStringLiteral("zz\n/locale")).toString(), QStringLiteral("he"));
        QCOMPARE(qt.value(QStringLiteral("zz\n/palette_index")).toString(), QStringLiteral("3"));
    }

    // A preferences file of 10 MB is not read into memory: the game starts with the defaults
    // at once, and its first save moves the file aside whole.
    void aHugePreferencesFileIsNotRead()
    {
        HangGuard guard("10 MB preferences");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Dovrinel.conf"));
        QByteArray huge = "[General]\nlocale=en\n[junk]\n";
        for (int line = 0; huge.size() < 10 * 1024 * 1024; ++line)
            huge += "key" + QByteArray::number(line) + "=" + QByteArray(100, 'v') + '\n';
        QVERIFY(writeAll(path, huge));

        // Processor time of this thread, the window's: what the store costs it, which a loaded
        // machine does not inflate. Reading and parsing 10 MB takes far more than a frame.
        const qint64 memoryBefore = peakMemoryKiB();
        qint64 before = threadCpuMs();
        SettingsPreferences preferences(path);
        QVERIFY2(threadCpuMs() - before < 16, qPrintable(QStringLiteral("%1 ms to start").arg(threadCpuMs() - before)));
        QCOMPARE(preferences.readString(preference_keys::locale), std::nullopt);
        before = threadCpuMs();
        preferences.writeInt(preference_keys::paletteIndex, 2);
        QVERIFY2(threadCpuMs() - before < 16,
                 qPrintable(QStringLiteral("%1 ms on the window's thread").arg(threadCpuMs() - before)));
        QVERIFY(preferences.waitForSaves(answerBound));
        const qint64 grown = peakMemoryKiB() - memoryBefore;
        QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("the peak memory grew by %1 KiB").arg(grown)));

        QCOMPARE(SettingsPreferences(path).readInt(preference_keys::paletteIndex).value, 2);
        const QString aside = movedAside(path, S_IFREG);
        QVERIFY(!aside.isEmpty());
        QCOMPARE(QFileInfo(aside).size(), huge.size());
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    HostileFoldersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile_folders.moc"
