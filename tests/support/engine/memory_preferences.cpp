/*
 * Backs a preference store with one hash of variants: the write methods also log their keys, while
 * setRaw changes the hash alone.
 */
#include "memory_preferences.h"

namespace dovrinel {

std::optional<QString> MemoryPreferences::readString(const QString& key) const
{
    const auto found = values_.constFind(key);
    // A key that holds another type reads as absent: a stored integer 5 gives nullopt here, not
    // the text "5".
    if (found == values_.cend() || found->typeId() != QMetaType::QString)
        return std::nullopt;
    return found->toString();
}

StoredInt MemoryPreferences::readInt(const QString& key) const
{
    return storedIntFromVariant(values_.value(key));
}

void MemoryPreferences::writeString(const QString& key, const QString& value)
{
    values_.insert(key, value);
    writtenKeys_.append(key);
}

void MemoryPreferences::writeInt(const QString& key, std::int64_t value)
{
    values_.insert(key, static_cast<qlonglong>(value));
    writtenKeys_.append(key);
}

void MemoryPreferences::setRaw(const QString& key, const QVariant& value)
{
    values_.insert(key, value);
}

QVariant MemoryPreferences::raw(const QString& key) const
{
    return values_.value(key);
}

}  // namespace dovrinel
