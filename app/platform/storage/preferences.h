#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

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
    virtual void writeString(const QString& key, const QString& value) = 0;
    virtual void writeInt(const QString& key, std::int64_t value) = 0;
};

// Interprets a raw stored value as an integer. Stores that keep text (INI files)
// hand integers back as strings, so a string of plain decimal digits counts too.
StoredInt storedIntFromVariant(const QVariant& value);

// The platform's native per-user store (QSettings), or an INI file at a given path.
class SettingsPreferences final : public Preferences {
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString& iniPath);
    ~SettingsPreferences() override;

    std::optional<QString> readString(const QString& key) const override;
    StoredInt readInt(const QString& key) const override;
    void writeString(const QString& key, const QString& value) override;
    void writeInt(const QString& key, std::int64_t value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

namespace preference_keys {
inline const QString paletteIndex = QStringLiteral("palette_index");
inline const QString locale = QStringLiteral("locale");
inline const QString showOdds = QStringLiteral("show_odds");
inline const QString soundOn = QStringLiteral("sound_on");
}  // namespace preference_keys

}  // namespace dovrinel
