// The player's files on a real disk that fails: a small tmpfs mounted for the test, filled up,
// made read-only and emptied under the running game. Needs the right to mount (CI runs as root).
#include "engine/root_checks.h"
#include "engine/table.h"
#include "platform/storage/ini_text.h"
#include "platform/storage/preferences.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

constexpr qint64 pageSize = 4096;
// How long a test waits for a save of the preferences to be tried.
constexpr int saveWait = 10000;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A 256 KiB tmpfs of the test's own, taken down again however the test ends.
class SmallDisk {
public:
    SmallDisk()
    {
        if (::mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    "size=256k,mode=0700")
            == 0) {
            mounted_ = true;
        } else {
            why_ = QStringLiteral("cannot mount a tmpfs here (%1); run as root to test a failing disk")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    bool isMounted() const { return mounted_; }
    const QString& whyNot() const { return why_; }
    QString filePath(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // Fills the disk to the last page, or leaves `pagesFree` pages.
    void fill(int pagesFree = 0)
    {
        QList<QString> spares;
        for (int page = 0; page < pagesFree; ++page) {
            spares << filePath(QStringLiteral("spare-%1").arg(page));
            writeFile(spares.back(), pageSize);
        }
        writeFile(filePath(QStringLiteral("filler")), -1);
        for (const QString& spare : spares)
            QFile::remove(spare);
    }
    void makeRoom() { QFile::remove(filePath(QStringLiteral("filler"))); }

    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", flags, "size=256k") == 0;
    }

private:
    // Writes `size` bytes, or until the disk is full when `size` is negative.
    static void writeFile(const QString& path, qint64 size)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0);
        const QByteArray block(static_cast<int>(pageSize), 'x');
        qint64 written = 0;
        while (size < 0 || written < size) {
            const ssize_t step = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
            if (step <= 0)
                break;
            written += step;
        }
        ::close(fd);
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

RecordChances fixedChances()
{
    return {.atDeal = [](PlayingCard) -> std::optional<double> { return 0.5; },
            .whenStopped = [](const SeenCards&) -> std::optional<double> { return 0.5; },
            .reckon = [](const RoundPlay& play) -> std::optional<RoundReckoning> {
                return RoundReckoning{.chanceAtDeal = 0.5, .luck = (play.won ? 1 : 0) - 0.5, .luckVariance = 0.25};
            }};
}

// A running game with its record on `path`, as the shell keeps it: loaded, and written after
// every round by the real worker thread.
struct RunningGame {
    explicit RunningGame(const QString& path)
        : table({stackedDeck({10, 7, 8, 9})})
        , record(std::make_unique<RecordNotifier>(table.game(), path, fixedChances()))
    {
        record->load();
    }

    bool loaded() { return QTest::qWaitFor([this] { return record->isLoaded(); }, 5000); }

    // One round won by stopping on 18 against 16; true once the worker has reported it.
    bool playRound()
    {
        const std::int64_t before = record->record().rounds();
        table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        return QTest::qWaitFor([&] { return record->record().rounds() == before + 1; }, 5000);
    }

    Table table;
    std::unique_ptr<RecordNotifier> record;
};

std::int64_t storedRounds(const QString& path)
{
    const DecodedRecord stored = decodeRecord(readAll(path));
    return stored.kind == DecodedRecord::Kind::ok ? stored.record.rounds() : -1;
}

QString storedPreference(const QString& path, const QString& key)
{
    QSettings::SettingsMap values;
    readIniText(readAll(path), values);
    return values.value(key).toString();
}

constexpr uid_t nobody = 65534;
const char* const childFolderVariable = "DOVRINEL_READ_ONLY_FOLDER";

// The record in `folder`, which is made read-only and writable again while the game runs.
void readOnlyFolderScenario(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("statistics.json"));
    RunningGame game(path);
    QVERIFY(game.loaded());
    QVERIFY(game.playRound());
    QTRY_COMPARE(storedRounds(path), 1);

    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(game.playRound());
    QCOMPARE(game.record->keeping(), RecordKeeping::saveFailed);
    QCOMPARE(storedRounds(path), 1);

    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(game.playRound());
    QTRY_COMPARE(storedRounds(path), 3);
    QCOMPARE(game.record->keeping(), RecordKeeping::saved);
}

}  // namespace

class FailingDiskTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The unprivileged run of a test is given its folder.
        if (qEnvironmentVariableIsSet(childFolderVariable))
            return;
        disk_ = std::make_unique<SmallDisk>();
        if (!disk_->isMounted())
            DOVRINEL_SKIP_OR_FAIL_IN_CI(disk_->whyNot());
    }
    void cleanup() { disk_.reset(); }

    // Play, fill the disk, play, close, make room, start again: the rounds saved before the disk
    // filled are all still there, and the round played on the full disk is saved once there is room.
    void aFullDiskKeepsTheRecord()
    {
        const QString path = disk_->filePath(QStringLiteral("statistics.json"));
        {
            RunningGame game(path);
            QVERIFY(game.loaded());
            for (int round = 0; round < 3; ++round)
                QVERIFY(game.playRound());
            QTRY_COMPARE(storedRounds(path), 3);
            QCOMPARE(game.record->keeping(), RecordKeeping::saved);

            disk_->fill();
            QVERIFY(game.playRound());
            QCOMPARE(storedRounds(path), 3);
            QCOMPARE(game.record->keeping(), RecordKeeping::saveFailed);
            QCOMPARE(game.record->record().rounds(), 4);
        }
        // Closed on the full disk: the last write failed, and the last good file is in place.
        QCOMPARE(storedRounds(path), 3);
        QCOMPARE(leftoversOfSaves(path), QStringList());

        disk_->makeRoom();
        RunningGame again(path);
        QVERIFY(again.loaded());
        QCOMPARE(again.record->keeping(), RecordKeeping::saved);
        QCOMPARE(again.record->record().rounds(), 3);
        QVERIFY(QDir(QFileInfo(path).path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());

        // A round on the full disk is kept in memory, and saved with the next one once there is
        // room, or when the game closes.
        disk_->fill();
        QVERIFY(again.playRound());
        QCOMPARE(again.record->keeping(), RecordKeeping::saveFailed);
        disk_->makeRoom();
        again.record.reset();
        QCOMPARE(storedRounds(path), 4);
        again.record = std::make_unique<RecordNotifier>(again.table.game(), path, fixedChances());
        again.record->load();
        QVERIFY(again.loaded());
        disk_->fill();
        QVERIFY(again.playRound());
        QCOMPARE(again.record->keeping(), RecordKeeping::saveFailed);
        disk_->makeRoom();
        QVERIFY(again.playRound());
        QTRY_COMPARE(storedRounds(path), 6);
        QCOMPARE(again.record->keeping(), RecordKeeping::saved);
    }

    // The data folder becomes read-only while the game runs, then writable again. Root writes
    // into a read-only folder all the same, and the tmpfs cannot be remounted read-only under
    // the record's open lock file, so as root the test runs again as an unprivileged user.
    void aReadOnlyFolderKeepsTheRecord()
    {
        const QString childFolder = qEnvironmentVariable(childFolderVariable);
        if (!childFolder.isEmpty()) {
            readOnlyFolderScenario(childFolder);
            return;
        }
        const QString folder = disk_->filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(disk_->filePath({})).constData(), nobody, nobody) == 0);
        QVERIFY(::chown(QFile::encodeName(folder).constData(), nobody, nobody) == 0);
        // Started from a copy in a folder open to every user, wherever the build is.
        const QTemporaryDir programFolder;
        const QString program = programCopyForOtherUsers(programFolder);
        QVERIFY2(!program.isEmpty(), "no copy of the test program for an unprivileged user");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childFolderVariable, folder);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                     QStringLiteral("--clear-groups"), program, QStringLiteral("aReadOnlyFolderKeepsTheRecord")});
        if (!child.waitForStarted())
            DOVRINEL_SKIP_OR_FAIL_IN_CI(QStringLiteral("setpriv is not there to run the test as an unprivileged user"));
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : FailingDiskTest::aReadOnlyFolderKeepsTheRecord()"), output.constData());
    }

    // The file is removed from under the running game: the next save writes it again, whole.
    void aRemovedFileIsWrittenAgain()
    {
        const QString path = disk_->filePath(QStringLiteral("statistics.json"));
        RunningGame game(path);
        QVERIFY(game.loaded());
        QVERIFY(game.playRound());
        QVERIFY(game.playRound());
        QTRY_COMPARE(storedRounds(path), 2);

        QVERIFY(QFile::remove(path));
        QVERIFY(game.playRound());
        QTRY_COMPARE(storedRounds(path), 3);
        QCOMPARE(game.record->keeping(), RecordKeeping::saved);
    }

    // The preferences on a disk with room for one page: the choice stays in place on the disk,
    // in memory for the run, the player is told, and it is saved once there is room, by the
    // store's own retry, with no further choice made.
    void aFullDiskKeepsThePreferences()
    {
        const QString path = disk_->filePath(QStringLiteral("Dovrinel.conf"));
        SettingsPreferences preferences(path);
        preferences.writeString(preference_keys::locale, QStringLiteral("en"));
        preferences.writeInt(preference_keys::paletteIndex, 3);
        QVERIFY(preferences.waitForSaves(saveWait));
        QCOMPARE(storedPreference(path, preference_keys::locale), QStringLiteral("en"));

        disk_->fill(0);
        QSignalSpy told(&preferences.saveHealth(), &SaveHealth::savingChanged);
        preferences.writeString(preference_keys::locale, QStringLiteral("he"));
        QVERIFY(!preferences.waitForSaves(saveWait));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toBool(), false);
        QCOMPARE(storedPreference(path, preference_keys::locale), QStringLiteral("en"));
        QCOMPARE(storedPreference(path, preference_keys::paletteIndex), QStringLiteral("3"));
        QCOMPARE(preferences.readString(preference_keys::locale), QStringLiteral("he"));

        disk_->makeRoom();
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 15000);
        QCOMPARE(told.at(1).at(0).toBool(), true);
        QCOMPARE(storedPreference(path, preference_keys::locale), QStringLiteral("he"));
        QCOMPARE(storedPreference(path, preference_keys::paletteIndex), QStringLiteral("3"));
    }

    void aReadOnlyFolderKeepsThePreferences()
    {
        const QString path = disk_->filePath(QStringLiteral("Dovrinel.conf"));
        SettingsPreferences preferences(path);
        preferences.writeString(preference_keys::locale, QStringLiteral("en"));
        QVERIFY(preferences.waitForSaves(saveWait));
        QVERIFY(disk_->setReadOnly(true));
        preferences.writeString(preference_keys::locale, QStringLiteral("he"));
        QVERIFY(!preferences.waitForSaves(saveWait));
        QVERIFY(!preferences.saveHealth().isSaving());
        QCOMPARE(storedPreference(path, preference_keys::locale), QStringLiteral("en"));
        QVERIFY(disk_->setReadOnly(false));
        preferences.writeInt(preference_keys::paletteIndex, 2);
        QVERIFY(preferences.waitForSaves(saveWait));
        QVERIFY(preferences.saveHealth().isSaving());
        QCOMPARE(storedPreference(path, preference_keys::locale), QStringLiteral("he"));
        QCOMPARE(storedPreference(path, preference_keys::paletteIndex), QStringLiteral("2"));
    }

private:
    std::unique_ptr<SmallDisk> disk_;
};

QTEST_GUILESS_MAIN(FailingDiskTest)
#include "tst_failing_disk.moc"
