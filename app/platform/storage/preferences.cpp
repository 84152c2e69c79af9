/*
 * Keeps the values in memory on the window's thread and hands copies of the changes to a worker
 * thread, which writes them to the file. A write alters the maps, raises a version number and
 * queues one save; the worker's answer comes back through inbox_ with the version it tried.
 * Comparing versions tells whether a save is due, done or to be retried. The maps and counters
 * stay on the window's thread, so they need no lock.
 */
#include "platform/storage/preferences.h"

#include "platform/storage/preferences_saver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <limits>

namespace dovrinel {

// A bool or a double ends as invalid, not absent, so a caller can tell a wrong value from a
// missing one.
StoredInt storedIntFromVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {StoredInt::Kind::absent, 0};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return {StoredInt::Kind::integer, value.toLongLong()};
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // A number above the signed maximum, such as 9223372036854775808, would wrap to a negative
        // one, so it is refused.
        if (ok && value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qlonglong>::max()))
            return {StoredInt::Kind::integer, number};
        return {StoredInt::Kind::invalid, 0};
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = value.toString();
        bool ok = false;
        // The conversion fails on overflow but lets outer spaces and a plus sign through, hence
        // the further checks: "-5" gives -5, "+5" is invalid.
        const qlonglong number = text.toLongLong(&ok, 10);
        // Only a plain decimal integer counts; "3.0", " 3" or "abc" do not.
        const bool plain = ok && !text.isEmpty() && text.trimmed() == text && !text.contains(u'+');
        if (plain)
            return {StoredInt::Kind::integer, number};
        return {StoredInt::Kind::invalid, 0};
    }
    default:
        return {StoredInt::Kind::invalid, 0};
    }
}

namespace {

// How long a failed save waits before it is tried again, and how long the store's end waits
// for the last one.
constexpr int retryAfterFailure = 5000;
constexpr int closingWait = 2000;

}  // namespace

SettingsPreferences::SettingsPreferences()
    : SettingsPreferences(defaultFilePath())
{
}

SettingsPreferences::SettingsPreferences(const QString& iniPath)
    : path_(iniPath)
    , values_(readStoredPreferences(iniPath))
    , thread_(std::make_unique<QThread>())
    , saver_(std::make_unique<QObject>())
    , inbox_(new QObject)
    , retry_(new QTimer(inbox_))
{
    thread_->setObjectName(QStringLiteral("preferences"));
    saver_->moveToThread(thread_.get());
    thread_->start(QThread::LowPriority);
    retry_->setSingleShot(true);
    retry_->setInterval(retryAfterFailure);
    QObject::connect(retry_, &QTimer::timeout, inbox_, [this] { save(); });
}

SettingsPreferences::~SettingsPreferences()
{
    retry_->stop();
    if (savedVersion_ != changeVersion_)
        save();
    // Queued behind the saves already posted to saver_, so the thread's loop ends after they have
    // run; quitting directly could leave them undone.
    QMetaObject::invokeMethod(saver_.get(), [thread = thread_.get()] { thread->quit(); }, Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(closingWait))) {
        // Drops the answers still queued for inbox_, which would otherwise call into this object
        // after its end; retry_ goes with it as its child.
        delete inbox_;
        return;
    }
    // A disk that does not answer must not keep the game from closing: the save is left to
    // the end of the process, and its answer is never read.
    qWarning("The preferences were still being saved when the game closed.");
    (void)thread_.release();
    (void)saver_.release();
}

QString SettingsPreferences::defaultFilePath()
{
    // The application's names must be set before this runs, or the path is built from other ones.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/'
         + QCoreApplication::organizationName() + u'/' + QCoreApplication::applicationName() + QStringLiteral(".conf");
}

std::optional<QString> SettingsPreferences::readString(const QString& key) const
{
    const QVariant value = values_.value(key);
    // A list or a typed value of another program's is not one of the game's strings.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

StoredInt SettingsPreferences::readInt(const QString& key) const
{
    const QVariant value = values_.value(key);
    // storedIntFromVariant would take digits in a QByteArray for a number, but here that type
    // marks another program's value.
    if (value.typeId() == QMetaType::QByteArray)
        return {StoredInt::Kind::invalid, 0};
    return storedIntFromVariant(value);
}

void SettingsPreferences::writeString(const QString& key, const QString& value)
{
    write(key, value);
}

void SettingsPreferences::writeInt(const QString& key, std::int64_t value)
{
    // Kept as text, the form a plain value has when read from the file, so readInt answers alike
    // before and after a restart.
    write(key, QString::number(value));
}

void SettingsPreferences::write(const QString& key, const QVariant& value)
{
    values_.insert(key, value);
    changes_.insert(key, value);
    ++changeVersion_;
    scheduleSave();
}

// Several writes in one turn of the event loop make one save.
void SettingsPreferences::scheduleSave()
{
    if (saveScheduled_)
        return;
    saveScheduled_ = true;
    QMetaObject::invokeMethod(inbox_, [this] { save(); }, Qt::QueuedConnection);
}

void SettingsPreferences::save()
{
    // Cleared first, so that a later write queues a save of its own.
    saveScheduled_ = false;
    retry_->stop();
    if (savedVersion_ == changeVersion_)
        return;
    QMetaObject::invokeMethod(
        saver_.get(),
        [this, path = path_, changes = changes_, version = changeVersion_, inbox = inbox_] {
            const bool written = saveStoredPreferences(path, changes);
            QMetaObject::invokeMethod(
                inbox, [this, version, written] { saveEnded(version, written); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Only the answer for the newest version sets the health or starts the retry. If version 1 fails
// when changeVersion_ is already 2, nothing more happens here, because the write that made 2 has
// queued its own save.
void SettingsPreferences::saveEnded(std::uint64_t version, bool written)
{
    triedVersion_ = std::max(triedVersion_, version);
    if (written)
        savedVersion_ = std::max(savedVersion_, version);
    if (version != changeVersion_)
        return;
    saveHealth().setSaving(written);
    if (!written)
        retry_->start();
}

bool SettingsPreferences::waitForSaves(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // The answers arrive as queued calls, so events must be processed here for triedVersion_ to
    // move. A failed save ends the wait too, and the result is then false.
    while (triedVersion_ != changeVersion_ && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return savedVersion_ == changeVersion_;
}

}  // namespace dovrinel
