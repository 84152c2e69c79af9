#include "engine/file_bytes.h"
#include "engine/table.h"
#include "engine/root_checks.h"
#include "platform/storage/record_file.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// Three rounds of one game, as a file of the current format would hold them.
PlayerRecord storedRecord()
{
    PlayerRecord record = withGameStarted({}, 100);
    // Stopped on 18, the best move, and won.
    const RoundReckoning reckoning{.chanceAtDeal = 0.4,
                                   .decisions = {{.chosen = PlayerMove::stop, .best = PlayerMove::stop, .handTotal = 18,
                                                  .chosenChance = 0.7, .bestChance = 0.7}},
                                   .luck = 0.6,
                                   .luckVariance = 0.45};
    record = withRoundSettled(record, {.outcome = RoundOutcome::playerWins, .bet = 10, .bankBefore = 100,
                                       .bankAfter = 110, .chanceAtDeal = 0.4, .chanceWhenStopped = 0.7,
                                       .reckoning = reckoning});
    record = withRoundSettled(record, {.outcome = RoundOutcome::dealerBust, .bet = 20, .bankBefore = 110,
                                       .bankAfter = 130, .dealerUsedElvarun = true, .chanceAtDeal = 0.5});
    record = withRoundSettled(record, {.outcome = RoundOutcome::playerBust, .bet = 30, .bankBefore = 130,
                                       .bankAfter = 100, .playerUsedElvarun = true, .chanceAtDeal = 0.3});
    return record;
}

QByteArray storedJson(const std::function<void(QJsonObject&)>& edit = {})
{
    QJsonObject root = QJsonDocument::fromJson(encodeRecord(storedRecord())).object();
    if (edit)
        edit(root);
    return QJsonDocument(root).toJson();
}

// Every plain file under `folder` but the record itself, by its path, with its bytes (the sizes
// alone for the large ones); links are not followed.
QMap<QString, QByteArray> otherFiles(const QDir& folder, const QString& record)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (path == record || info.isSymLink())
            continue;
        found.insert(path, info.size() < 1024 * 1024 ? readAll(path) : QByteArray::number(info.size()));
    }
    return found;
}

// Gives the folders back their permissions, so the temporary folder can be removed.
struct Unlock {
    QDir folder;
    ~Unlock()
    {
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QFile::setPermissions(folder.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

bool runsAsRoot()
{
    return ::geteuid() == 0;
}

// Root writes through a read-only folder, so a row that needs one to refuse a write runs, when
// the test runs as root, in a copy of this program started as `nobody` (setpriv, from
// util-linux) for that row alone, with a temporary folder of that user's own.

// Set for the copy, which fails should it still be root.
constexpr char asOtherUserVariable[] = "DOVRINEL_TEST_AS_OTHER_USER";

struct OtherUser {
    QString setpriv;
    uid_t uid = 0;
    gid_t gid = 0;
    // Why the row cannot run as that user; empty when it can.
    QString unavailable;
};

OtherUser otherUser()
{
    OtherUser user;
    user.setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const passwd* nobody = ::getpwnam("nobody");
    if (user.setpriv.isEmpty()) {
        user.unavailable = QStringLiteral("setpriv (util-linux) is not installed");
    } else if (!nobody) {
        user.unavailable = QStringLiteral("there is no user nobody");
    } else {
        user.uid = nobody->pw_uid;
        user.gid = nobody->pw_gid;
    }
    return user;
}

// Runs `arguments` of this program as `user`, in a temporary home that user owns. Returns
// the exit code, or -1 when it did not run to its end.
int runAs(const OtherUser& user, const QStringList& arguments, QByteArray& output)
{
    QTemporaryDir home;
    const QByteArray homePath = QFile::encodeName(home.path());
    if (!home.isValid() || ::chown(homePath.constData(), user.uid, user.gid) != 0) {
        output = "no temporary folder for the other user";
        return -1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        environment.insert(QLatin1String(name), home.path());
    environment.insert(QLatin1String(asOtherUserVariable), QStringLiteral("1"));
    // Started from a copy in a folder open to every user, wherever the build is.
    const QTemporaryDir programFolder;
    const QString program = programCopyForOtherUsers(programFolder);
    if (program.isEmpty()) {
        output = "no copy of the program for the other user";
        return -1;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(home.path());
    child.start(user.setpriv, QStringList{QStringLiteral("--reuid=%1").arg(user.uid), QStringLiteral("--regid=%1").arg(user.gid),
                                          QStringLiteral("--clear-groups"), program}
                                  + arguments);
    const bool ended = child.waitForFinished(120000);
    output = child.readAll();
    return ended && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// The chances are fixed: these tests are about the file, not the odds.
RecordChances fixedChances()
{
    return {.atDeal = [](PlayingCard) -> std::optional<double> { return 0.5; },
            .whenStopped = [](const SeenCards&) -> std::optional<double> { return 0.5; },
            .reckon = [](const RoundPlay& play) -> std::optional<RoundReckoning> {
                return RoundReckoning{.chanceAtDeal = 0.5, .luck = (play.won ? 1 : 0) - 0.5, .luckVariance = 0.25};
            }};
}

// The three rounds of storedRecord() as the game wrote them before it counted choices and luck.
const char* const firstFormatFile = R"({
    "bestBank": 130,
    "biggestWin": 20,
    "currentGameBanks": [100, 110, 130, 100],
    "currentStreak": 0,
    "dealerElvarun": 1,
    "dealt": {"promised": 1.2, "rounds": 3, "variance": 0.7, "wins": 2},
    "formatVersion": 1,
    "gamesLost": 0,
    "gamesStarted": 1,
    "lastGameBanks": [],
    "longestStreak": 2,
    "luckLine": [0.6, 1.1, 0.8],
    "net": 0,
    "outcomes": {"dealerBust": 1, "dealerWins": 0, "instantWin": 0, "playerBust": 1, "playerWins": 1},
    "playerElvarun": 1,
    "stood": {"promised": 0.7, "rounds": 1, "variance": 0.21, "wins": 1},
    "totalStaked": 60
}
)";

// Edits the first kind of choice in the stored record's tallies.
void editFirstKind(QJsonObject& root, const std::function<void(QJsonArray&)>& edit)
{
    QJsonObject choices = root[QStringLiteral("choicesAndLuck")].toObject();
    QJsonArray kinds = choices[QStringLiteral("byKind")].toArray();
    edit(kinds);
    choices[QStringLiteral("byKind")] = kinds;
    root[QStringLiteral("choicesAndLuck")] = choices;
}

// A table and a record on `path`, loaded.
struct Harness {
    explicit Harness(const QString& path)
        : table({stackedDeck({10, 7, 8, 9})})
        , notifier(std::make_unique<RecordNotifier>(table.game(), path, fixedChances()))
    {
    }

    bool load()
    {
        notifier->load();
        return QTest::qWaitFor([this] { return notifier->isLoaded(); }, 5000);
    }

    // One round won by stopping on 18 against 16.
    bool playRound()
    {
        const std::int64_t before = notifier->record().rounds();
        table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        return QTest::qWaitFor([&] { return notifier->record().rounds() == before + 1; }, 5000);
    }

    Table table;
    std::unique_ptr<RecordNotifier> notifier;
};

// What a damaged-file case leaves behind.
enum class Kept { movedAside, untouched };

struct Case {
    // Puts the damaged thing in `folder` and returns where the record is looked for.
    std::function<QString(const QDir& folder)> prepare;
    RecordKeeping keeping;
    Kept original;
    std::int64_t roundsRead;  // the rounds the record starts from
    // Root writes through a read-only folder: run as another user when the test runs as root.
    bool notAsRoot = false;
};

}  // namespace

Q_DECLARE_METATYPE(Case)

class RecordFileTest : public QObject {
    Q_OBJECT

private slots:
    void damagedFiles_data()
    {
        QTest::addColumn<Case>("damage");
        const auto file = [](QByteArray bytes) {
            return [bytes](const QDir& folder) {
                const QString path = folder.filePath(QStringLiteral("statistics.json"));
                writeAll(path, bytes);
                return path;
            };
        };
        const QByteArray good = storedJson();
        const auto afresh = [](auto prepare) { return Case{prepare, RecordKeeping::startedAfresh, Kept::movedAside, 0}; };

        QTest::newRow("empty") << afresh(file({}));
        QTest::newRow("truncated") << afresh(file(good.left(good.size() / 2)));
        QTest::newRow("not JSON") << afresh(file("twenty-one\n"));
        QTest::newRow("a list, not an object") << afresh(file("[1, 2, 3]"));
        QTest::newRow("no format version") << afresh(file(storedJson([](QJsonObject& root) {
            root.remove(QStringLiteral("formatVersion"));
        })));
        QTest::newRow("wrong types") << afresh(file(storedJson([](QJsonObject& root) {
            root[QStringLiteral("gamesStarted")] = QStringLiteral("many");
        })));
        QTest::newRow("a field missing") << afresh(file(storedJson([](QJsonObject& root) {
            root.remove(QStringLiteral("luckLine"));
        })));
        QTest::newRow("no tallies of choices in a file of format 2") << afresh(file(storedJson([](QJsonObject& root) {
            root.remove(QStringLiteral("choicesAndLuck"));
        })));
        QTest::newRow("a kind of choice twice") << afresh(file(storedJson([](QJsonObject& root) {
            editFirstKind(root, [](QJsonArray& kinds) { kinds.append(kinds.at(0)); });
        })));
        QTest::newRow("a kind of choice no move makes") << afresh(file(storedJson([](QJsonObject& root) {
            editFirstKind(root, [](QJsonArray& kinds) {
                QJsonObject kind = kinds.at(0).toObject();
                kind[QStringLiteral("move")] = QStringLiteral("split");
                kinds[0] = kind;
            });
        })));
        QTest::newRow("a choice made on 21") << afresh(file(storedJson([](QJsonObject& root) {
            editFirstKind(root, [](QJsonArray& kinds) {
                QJsonObject kind = kinds.at(0).toObject();
                kind[QStringLiteral("handTotal")] = 21;
                kinds[0] = kind;
            });
        })));
        QTest::newRow("luck that does not add up") << afresh(file(storedJson([](QJsonObject& root) {
            QJsonObject choices = root[QStringLiteral("choicesAndLuck")].toObject();
            choices[QStringLiteral("luck")] = 0.5;
            choices[QStringLiteral("luckLine")] = QJsonArray{0.5};
            root[QStringLiteral("choicesAndLuck")] = choices;
        })));
        QTest::newRow("a fraction of a round") << afresh(file(storedJson([](QJsonObject& root) {
            root[QStringLiteral("gamesLost")] = 0.5;
        })));
        QTest::newRow("negative counts") << afresh(file(storedJson([](QJsonObject& root) {
            QJsonObject outcomes = root[QStringLiteral("outcomes")].toObject();
            outcomes[QStringLiteral("dealerWins")] = -4;
            root[QStringLiteral("outcomes")] = outcomes;
        })));
        QTest::newRow("outcomes that miss a round") << afresh(file(storedJson([](QJsonObject& root) {
            QJsonObject outcomes = root[QStringLiteral("outcomes")].toObject();
            outcomes[QStringLiteral("playerBust")] = 0;
            root[QStringLiteral("outcomes")] = outcomes;
        })));
        QTest::newRow("50 MB") << afresh([](const QDir& folder) {
            const QString path = folder.filePath(QStringLiteral("statistics.json"));
            QFile big(path);
            if (big.open(QIODevice::WriteOnly)) {
                big.write("{\"formatVersion\": 1, ");
                big.resize(50 * 1024 * 1024);
            }
            return path;
        });
        QTest::newRow("a folder in its place") << afresh([](const QDir& folder) {
            folder.mkpath(QStringLiteral("statistics.json/inside"));
            return folder.filePath(QStringLiteral("statistics.json"));
        });
        QTest::newRow("a link to a missing file") << afresh([](const QDir& folder) {
            const QString path = folder.filePath(QStringLiteral("statistics.json"));
            QFile::link(folder.filePath(QStringLiteral("gone.json")), path);
            return path;
        });
        QTest::newRow("a link to a good record") << afresh([good](const QDir& folder) {
            writeAll(folder.filePath(QStringLiteral("elsewhere.json")), good);
            const QString path = folder.filePath(QStringLiteral("statistics.json"));
            QFile::link(folder.filePath(QStringLiteral("elsewhere.json")), path);
            return path;
        });
        QTest::newRow("a newer version") << Case{file(storedJson([](QJsonObject& root) {
                                                     root[QStringLiteral("formatVersion")] = recordFormatVersion + 1;
                                                     root[QStringLiteral("handsOfTheFuture")] = QStringLiteral("x");
                                                 })),
                                                 RecordKeeping::newerFormat, Kept::untouched, 3};
        QTest::newRow("a newer version this one cannot follow")
            << Case{file(storedJson([](QJsonObject& root) {
                        root[QStringLiteral("formatVersion")] = 7;
                        root[QStringLiteral("outcomes")] = QStringLiteral("kept elsewhere now");
                    })),
                    RecordKeeping::newerFormat, Kept::untouched, 0};
        // Root writes anywhere; a file where the folder should be stops root too.
        QTest::newRow("a file where the folder should be")
            << Case{[](const QDir& folder) {
                        writeAll(folder.filePath(QStringLiteral("data")), "not a folder");
                        return folder.filePath(QStringLiteral("data/statistics.json"));
                    },
                    RecordKeeping::notSaved, Kept::untouched, 0};
        QTest::newRow("a read-only folder") << Case{[good](const QDir& folder) {
                                                        folder.mkdir(QStringLiteral("locked"));
                                                        const QString path = folder.filePath(QStringLiteral("locked/statistics.json"));
                                                        writeAll(path, good);
                                                        QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                                                              QFile::ReadOwner | QFile::ExeOwner);
                                                        return path;
                                                    },
                                                    RecordKeeping::notSaved, Kept::untouched, 3, true};
        QTest::newRow("a damaged file in a read-only folder")
            << Case{[](const QDir& folder) {
                        folder.mkdir(QStringLiteral("locked"));
                        const QString path = folder.filePath(QStringLiteral("locked/statistics.json"));
                        writeAll(path, "{ broken");
                        QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
                        return path;
                    },
                    RecordKeeping::notSaved, Kept::untouched, 0, true};
    }

    // Whatever was at the record's place is still there afterwards, moved aside whole or left
    // alone, and the game goes on counting.
    void damagedFiles()
    {
        QFETCH(Case, damage);
        if (damage.notAsRoot && runsAsRoot()) {
            QVERIFY2(!qEnvironmentVariableIsSet(asOtherUserVariable), "started as another user, but still root");
            runThisRowAsAnotherUser();
            return;
        }
        QTemporaryDir temporary;
        const QDir folder(temporary.path());
        const Unlock unlock{folder};
        const QString path = damage.prepare(folder);
        const QMap<QString, QByteArray> others = otherFiles(folder, path);
        const QFileInfo before(path);
        const bool wasLink = before.isSymLink();
        const QString linkTarget = before.symLinkTarget();
        const bool wasFolder = before.isDir() && !wasLink;
        const QByteArray bytes = wasLink || wasFolder ? QByteArray() : readAll(path);
        const qint64 size = before.size();

        {
            Harness harness(path);
            QVERIFY(harness.load());
            QCOMPARE(harness.notifier->keeping(), damage.keeping);
            QCOMPARE(harness.notifier->record().rounds(), damage.roundsRead);
            QVERIFY(harness.playRound());
            QCOMPARE(harness.notifier->record().rounds(), damage.roundsRead + 1);

            if (damage.original == Kept::movedAside) {
                const QString aside = harness.notifier->movedAsideTo();
                QVERIFY2(aside.startsWith(path + QStringLiteral(".unreadable-")), qPrintable(aside));
                const QFileInfo moved(aside);
                QCOMPARE(moved.isSymLink(), wasLink);
                if (wasLink) {
                    QCOMPARE(moved.symLinkTarget(), linkTarget);
                } else if (wasFolder) {
                    QVERIFY(QFileInfo(aside + QStringLiteral("/inside")).isDir());
                } else {
                    QCOMPARE(moved.size(), size);
                    if (size < 1024 * 1024)
                        QCOMPARE(readAll(aside), bytes);
                }
                // The new record took the old one's place as a plain file of its own.
                const QFileInfo written(path);
                QVERIFY(written.isFile() && !written.isSymLink());
                QCOMPARE(decodeRecord(readAll(path)).record.rounds(), 1);
                harness.notifier->acknowledgeStartAfresh();
                QCOMPARE(harness.notifier->keeping(), RecordKeeping::saved);
                QVERIFY(harness.notifier->movedAsideTo().isEmpty());
            } else {
                QCOMPARE(QFileInfo(path).exists(), before.exists());
                QCOMPARE(readAll(path), bytes);
                QVERIFY(harness.notifier->movedAsideTo().isEmpty());
            }
        }
        // Nothing else was touched: a link's target, a file where the folder should be.
        const QMap<QString, QByteArray> afterwards = otherFiles(folder, path);
        for (auto it = others.begin(); it != others.end(); ++it)
            QVERIFY2(afterwards.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    void roundTrip()
    {
        PlayerRecord record = storedRecord();
        record.bestBank = largest;
        record.currentGameBanks = {largest - 1, largest, (std::int64_t(1) << 53) + 1, (std::int64_t(1) << 53) - 1};
        record.net = std::numeric_limits<std::int64_t>::min();
        record.totalStaked = largest;
        const QByteArray json = encodeRecord(record);
        const DecodedRecord decoded = decodeRecord(json);
        QCOMPARE(decoded.kind, DecodedRecord::Kind::ok);
        QVERIFY(decoded.record == record);

        // Amounts a double cannot hold to the unit are written as text, the rest as numbers.
        const QJsonObject root = QJsonDocument::fromJson(json).object();
        QCOMPARE(root[QStringLiteral("bestBank")].toString(), QStringLiteral("9223372036854775807"));
        QCOMPARE(root[QStringLiteral("net")].toString(), QStringLiteral("-9223372036854775808"));
        QCOMPARE(root[QStringLiteral("currentGameBanks")].toArray().at(2).toString(), QStringLiteral("9007199254740993"));
        QVERIFY(root[QStringLiteral("currentGameBanks")].toArray().at(3).isDouble());
        QCOMPARE(root[QStringLiteral("formatVersion")].toInt(), recordFormatVersion);
        QCOMPARE(root[QStringLiteral("choicesAndLuck")][QStringLiteral("byKind")].toArray().size(), 1);
        QVERIFY(decoded.record.choicesAndLuck.rounds == 1);
    }

    // A record kept before choices and luck were counted is read whole and carried on: its rounds
    // stay, the new tallies count from the next round, and the file is written in the new format.
    void aFirstFormatFileCarriesOn()
    {
        const DecodedRecord decoded = decodeRecord(firstFormatFile);
        QCOMPARE(decoded.kind, DecodedRecord::Kind::ok);
        PlayerRecord expected = storedRecord();
        expected.roundsBeforeChoices = 3;
        expected.choicesAndLuck = {};
        QCOMPARE(decoded.record.rounds(), 3);
        QCOMPARE(decoded.record.roundsBeforeChoices, 3);
        QVERIFY(decoded.record.choicesAndLuck == ChoicesAndLuck{});
        QCOMPARE(decoded.record.currentGameBanks, expected.currentGameBanks);
        QCOMPARE(decoded.record.dealt.wins, expected.dealt.wins);
        QCOMPARE(decoded.record.luckLine.size(), expected.luckLine.size());

        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        QVERIFY(writeAll(path, firstFormatFile));
        Harness harness(path);
        QVERIFY(harness.load());
        QCOMPARE(harness.notifier->keeping(), RecordKeeping::saved);
        QVERIFY(harness.playRound());
        QTRY_COMPARE(decodeRecord(readAll(path)).record.rounds(), 4);

        const QByteArray written = readAll(path);
        QCOMPARE(QJsonDocument::fromJson(written).object()[QStringLiteral("formatVersion")].toInt(), recordFormatVersion);
        const DecodedRecord stored = decodeRecord(written);
        QCOMPARE(stored.record.roundsBeforeChoices, 3);
        QCOMPARE(stored.record.choicesAndLuck.rounds, 1);
        QCOMPARE(stored.record.choicesAndLuck.wins, 1);  // 10 8 stopped against 7 9
        QCOMPARE(stored.record.gamesStarted, 2);
        QCOMPARE(stored.record.dealt.rounds, 4);
    }

    void amountsInTheFile_data()
    {
        QTest::addColumn<QByteArray>("bestBank");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("read");
        QTest::newRow("a number") << QByteArray("150") << true << qint64(150);
        QTest::newRow("text") << QByteArray("\"9223372036854775807\"") << true << qint64(largest);
        QTest::newRow("a number just below 2^53") << QByteArray("9007199254740991") << true << qint64(9007199254740991);
        // 2^53 + 1 is read as 2^53: a number that large may already be off by one.
        QTest::newRow("a number of 2^53") << QByteArray("9007199254740993") << false << qint64(0);
        QTest::newRow("text beyond the range") << QByteArray("\"9223372036854775808\"") << false << qint64(0);
        QTest::newRow("text that is no number") << QByteArray("\"lots\"") << false << qint64(0);
        QTest::newRow("a fraction") << QByteArray("150.5") << false << qint64(0);
        QTest::newRow("a boolean") << QByteArray("true") << false << qint64(0);
    }

    void amountsInTheFile()
    {
        QFETCH(QByteArray, bestBank);
        QFETCH(bool, readable);
        QFETCH(qint64, read);
        QByteArray json = storedJson([](QJsonObject& root) { root[QStringLiteral("bestBank")] = QStringLiteral("@@"); });
        json.replace("\"@@\"", bestBank);
        const DecodedRecord decoded = decodeRecord(json);
        QCOMPARE(decoded.kind == DecodedRecord::Kind::ok, readable);
        if (readable)
            QCOMPARE(decoded.record.bestBank, read);
    }

    // A record that holds as many rounds as a count can takes one more without wrapping round:
    // nothing reads negative, and the file it writes reads again.
    void theLargestCountsStay()
    {
        PlayerRecord record;
        record.gamesStarted = 1;
        record.outcomes.playerWins = largest - 1;
        record.outcomes.dealerWins = 1;
        record.longestStreak = 5;
        record.bestBank = 100;
        record.currentGameBanks = {100};
        QVERIFY(isConsistent(record));
        const DecodedRecord stored = decodeRecord(encodeRecord(record));
        QVERIFY(stored.kind == DecodedRecord::Kind::ok);
        const SettledRound round{.outcome = RoundOutcome::playerWins, .bet = 10, .bankBefore = 100, .bankAfter = 110};
        const PlayerRecord after = withRoundSettled(withRoundSettled(stored.record, round), round);
        QCOMPARE(after.rounds(), largest);
        QVERIFY(after.outcomes.playerWins >= 0 && after.currentStreak >= 0 && after.longestStreak >= 0);
        QVERIFY(isConsistent(after));
        const DecodedRecord again = decodeRecord(encodeRecord(after));
        QVERIFY(again.kind == DecodedRecord::Kind::ok);
        QCOMPARE(again.record.rounds(), largest);
    }

    // A write cut short leaves the old file whole, and the files beside it stay.
    void anInterruptedWriteKeepsTheOldFile()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        RecordFile file(path);
        QCOMPARE(file.write("old"), RecordFile::WriteResult::written);
        {
            QSaveFile interrupted(path);
            QVERIFY(interrupted.open(QIODevice::WriteOnly));
            interrupted.write("new, but never committed");
        }
        QCOMPARE(readAll(path), QByteArray("old"));

        // Files of the player's beside the record, whatever their names, stay as they are.
        const QStringList players = {path + QStringLiteral(".Ab12cD"), path + QStringLiteral(".backup"),
                                     path + QStringLiteral(".old123"), path + QStringLiteral(".unreadable-20240101-120000")};
        for (const QString& mine : players)
            QVERIFY(writeAll(mine, "the player's"));
        // What a save killed between naming its temporary file and renaming it leaves: the
        // game's own name, cleared by the next claim.
        const QString leftover = QDir(temporary.path()).filePath(QStringLiteral(".statistics.json.dovrinel-save-Ab12cD"));
        QVERIFY(writeAll(leftover, "half"));
        QCOMPARE(leftoversOfSaves(path), QStringList{leftover});
        QVERIFY(file.claim());
        QVERIFY(!QFileInfo::exists(leftover));
        QCOMPARE(file.write("newer"), RecordFile::WriteResult::written);
        for (const QString& mine : players)
            QCOMPARE(readAll(mine), QByteArray("the player's"));
        QCOMPARE(readAll(path), QByteArray("newer"));
    }

    // A start killed while it made its claim leaves an empty lock file that names no process.
    // Once old, it no longer keeps the record from being saved; a fresh one may be a claim being
    // written, and is left alone.
    void aHalfMadeClaimIsClearedOnceOld()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        const QString lock = path + QStringLiteral(".lock");
        QVERIFY(writeAll(lock, ""));
        QVERIFY(!RecordFile(path).claim());

        QFile aged(lock);
        QVERIFY(aged.open(QIODevice::ReadWrite));
        QVERIFY(aged.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        aged.close();
        RecordFile file(path);
        QVERIFY(file.claim());
        QCOMPARE(file.write("saved"), RecordFile::WriteResult::written);
        QCOMPARE(readAll(path), QByteArray("saved"));
    }

    void movingAsideNeverReplaces()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 6));
        const QString taken = path + QStringLiteral(".unreadable-20240309-140506");
        QVERIFY(writeAll(taken, "an earlier one"));
        QVERIFY(writeAll(path, "this one"));
        const QString moved = RecordFile(path).moveAside(when);
        QCOMPARE(moved, taken + QStringLiteral("-2"));
        QCOMPARE(readAll(taken), QByteArray("an earlier one"));
        QCOMPARE(readAll(moved), QByteArray("this one"));
        QVERIFY(!QFileInfo::exists(path));
    }

    // A second copy of the game running at the same time reads the record but leaves it to the first.
    void aSecondCopyDoesNotWrite()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        QVERIFY(writeAll(path, storedJson()));
        Harness first(path);
        QVERIFY(first.load());
        Harness second(path);
        QVERIFY(second.load());
        QCOMPARE(first.notifier->keeping(), RecordKeeping::saved);
        QCOMPARE(second.notifier->keeping(), RecordKeeping::notSaved);
        QCOMPARE(second.notifier->record().rounds(), 3);
        QVERIFY(second.playRound());
        QCOMPARE(decodeRecord(readAll(path)).record.rounds(), 3);
        QVERIFY(first.playRound());
        QCOMPARE(decodeRecord(readAll(path)).record.rounds(), 4);

        // Once the first has closed, the second takes the claim at its next save: the first's
        // rounds stay, and both of the second's are added on top.
        first.notifier.reset();
        second.table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        QTRY_COMPARE(decodeRecord(readAll(path)).record.rounds(), 6);
        QCOMPARE(second.notifier->keeping(), RecordKeeping::saved);
        QCOMPARE(second.notifier->record().rounds(), 6);
    }

    // Rounds settled before the stored record is in are added on top of it, and a record that
    // goes away at once still writes the round it was given.
    void roundsBeforeTheLoadAndAtTheEnd()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        QVERIFY(writeAll(path, storedJson()));
        {
            Harness harness(path);
            harness.table.play(QStringLiteral("start:100 bet:10 confirm stop"));
            QSignalSpy saved(harness.notifier.get(), &RecordNotifier::saved);
            QVERIFY(harness.load());
            QCOMPARE(harness.notifier->record().rounds(), 4);
            QCOMPARE(harness.notifier->record().gamesStarted, 2);
            QTRY_COMPARE(saved.size(), 1);
            QCOMPARE(saved.at(0).at(0).toLongLong(), 4);
            harness.table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        }
        QCOMPARE(decodeRecord(readAll(path)).record.rounds(), 5);
        {
            // Never loaded: the round still lands on top of the stored record.
            Harness harness(path);
            harness.table.play(QStringLiteral("start:100 bet:10 confirm stop"));
        }
        const DecodedRecord stored = decodeRecord(readAll(path));
        QCOMPARE(stored.record.rounds(), 6);
        QCOMPARE(stored.record.gamesStarted, 4);
    }

    // A reset in the middle of a game keeps that game as started, so its end still adds up.
    void resetKeepsTheGameUnderWay()
    {
        QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath(QStringLiteral("statistics.json"));
        QVERIFY(writeAll(path, storedJson()));
        Harness harness(path);
        QVERIFY(harness.load());
        QVERIFY(harness.playRound());
        QSignalSpy saved(harness.notifier.get(), &RecordNotifier::saved);
        harness.notifier->reset();
        QTRY_COMPARE(saved.size(), 1);
        QCOMPARE(saved.at(0).at(0).toLongLong(), 0);
        PlayerRecord expected = withGameStarted({}, 110);
        QVERIFY(harness.notifier->record() == expected);
        QVERIFY(decodeRecord(readAll(path)).record == expected);

        harness.table.play(QStringLiteral("restart"));
        harness.notifier->reset();
        QTRY_COMPARE(saved.size(), 2);
        QVERIFY(harness.notifier->record() == PlayerRecord{});
    }

private:
    void runThisRowAsAnotherUser()
    {
        static const OtherUser user = otherUser();
        if (!user.unavailable.isEmpty())
            DOVRINEL_SKIP_OR_FAIL_IN_CI(
                QStringLiteral("root writes through a read-only folder, and this row cannot run as another user: ")
                + user.unavailable);
        static QByteArray refusal;
        static const bool runs = runAs(user, {QStringLiteral("-functions")}, refusal) == 0;
        if (!runs)
            DOVRINEL_SKIP_OR_FAIL_IN_CI(
                QStringLiteral("root writes through a read-only folder, and nobody cannot run this program: ")
                + QString::fromLocal8Bit(refusal).trimmed());

        const QLatin1String function(QTest::currentTestFunction());
        const QLatin1String row(QTest::currentDataTag());
        QByteArray output;
        const int exitCode = runAs(user, {function + u':' + row}, output);
        QVERIFY2(exitCode == 0, output.constData());
        // Ran, and was not skipped there.
        const QString passed = QStringLiteral("PASS   : RecordFileTest::%1(%2)").arg(function, row);
        QVERIFY2(QString::fromLocal8Bit(output).contains(passed), output.constData());
    }
};

QTEST_GUILESS_MAIN(RecordFileTest)
#include "tst_record_file.moc"
