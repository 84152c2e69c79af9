#pragma once

#include "platform/storage/preferences.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace dovrinel {

// A store that lives in memory; it remembers every write so callers can check what was stored.
class MemoryPreferences final : public Preferences {
public:
    std::optional<QString> readString(const QString& key) const override;
    StoredInt readInt(const QString& key) const override;
    void writeString(const QString& key, const QString& value) override;
    void writeInt(const QString& key, std::int64_t value) override;

    // Puts a raw value in place, as if an earlier run (or a damaged file) had left it.
    void setRaw(const QString& key, const QVariant& value);
    QVariant raw(const QString& key) const;
    const QStringList& writtenKeys() const { return writtenKeys_; }

private:
    QHash<QString, QVariant> values_;
    QStringList writtenKeys_;
};

}  // namespace dovrinel
