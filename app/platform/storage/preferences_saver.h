#pragma once

#include <QSettings>
#include <QString>

namespace dovrinel {

// The preferences' file, read and written as one small file of the player's own (RecordFile):
// capped in size, never waited on (a pipe, a folder, a socket or a link in its place is not
// opened), written atomically. Qt's own lock file is not used, so nothing at its place can hold
// the game up.

// Anything larger is not this game's preferences; it is never read into memory.
inline constexpr qint64 preferencesSizeCap = 1024 * 1024;

// The keys and values stored at `path`; none when there is no usable file there.
QSettings::SettingsMap readStoredPreferences(const QString& path);

// Writes `changes` over what the file at `path` holds now, keeping every other section, key
// and value as it is. A file that cannot be used (too big, not a plain file) is moved aside
// first, so the player keeps it. False when the new file is not on the disk: the old one stays.
bool saveStoredPreferences(const QString& path, const QSettings::SettingsMap& changes);

}  // namespace dovrinel
