#pragma once

#include "platform/storage/save_health.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QThread;
class QTimer;

namespace dovrinel {

// What reading an integer from the store found.
struct StoredInt {
    enum class Kind { absent, integer, invalid };
    Kind kind = Kind::absent;
    std::int64_t value = 0;
};

// The per-user key-value store for what the game remembers: the palette index, the
// interface language, whether the odds are shown and whether the table is heard.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<QString> readString(const QString& key) const = 0;
    virtual StoredInt readInt(const QString& key) const = 0;
    // A value written is read back at once, whether or not it has reached the disk yet.
    virtual void writeString(const QString& key, const QString& value) = 0;
    virtual void writeInt(const QString& key, std::int64_t value) = 0;

    // Whether what was written is reaching the disk.
    SaveHealth& saveHealth() { return saveHealth_; }

private:
    SaveHealth saveHealth_;
};

// Interprets a raw stored value as an integer. Stores that keep text (INI files)
// hand integers back as strings, so a string of plain decimal digits counts too.
StoredInt storedIntFromVariant(const QVariant& value);

// The preferences' INI file: <config folder>/Dovrinel/Dovrinel.conf, or a file at a given path.
// It is read once, as the store is made; every write changes the values in memory at once and is
// saved on a thread of its own, so the window never waits for the disk. A save that fails keeps
// the values in memory, tells saveHealth(), and is tried again a few seconds later and at every
// write; the store's end tries once more and waits a bounded time for it.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString& iniPath);
    ~SettingsPreferences() override;

    // Where the preferences live for the application's names.
    static QString defaultFilePath();
    const QString& filePath() const { return path_; }

    std::optional<QString> readString(const QString& key) const override;
    StoredInt readInt(const QString& key) const override;
    void writeString(const QString& key, const QString& value) override;
    void writeInt(const QString& key, std::int64_t value) override;

    // Waits up to `milliseconds` for every change written so far to have been tried; true when
    // all are on the disk.
    bool waitForSaves(int milliseconds);

private:
    void write(const QString& key, const QVariant& value);
    void scheduleSave();
    void save();
    void saveEnded(std::uint64_t version, bool written);

    QString path_;
    QSettings::SettingsMap values_;
    // The game's own changes in this run: each save writes them all over what the file holds.
    QSettings::SettingsMap changes_;
    std::uint64_t changeVersion_ = 0;
    std::uint64_t savedVersion_ = 0;
    std::uint64_t triedVersion_ = 0;
    bool saveScheduled_ = false;
    std::unique_ptr<QThread> thread_;
    // Lives on thread_: the saves run in its context, in order.
    std::unique_ptr<QObject> saver_;
    // On the window's thread: the saves' answers and the retry come here. Left to the end of the
    // process with the thread when a save does not end in time.
    QObject* inbox_ = nullptr;
    QTimer* retry_ = nullptr;
};

namespace preference_keys {
inline const QString paletteIndex = QStringLiteral("palette_index");
inline const QString locale = QStringLiteral("locale");
inline const QString showOdds = QStringLiteral("show_odds");
inline const QString soundOn = QStringLiteral("sound_on");
}  // namespace preference_keys

}  // namespace dovrinel
