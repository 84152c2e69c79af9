#pragma once

#include <QByteArray>
#include <QSettings>

namespace dovrinel {

// The preferences' file format: the same INI text Qt writes for plain strings and integers,
// through a writer that checks that the text reached the disk.
//
// Why not Qt's own INI format: QSettings writes it through a buffered QSaveFile, and Qt 6.4's
// QSaveFile::commit() does not count a failed flush as a write error. On a nearly full disk
// (room for QSettings' lock file, none for the settings) it renames an empty file over the
// preferences and reports no error. This writer flushes and syncs the file itself and tells
// QSettings of a failure, so the old file stays and the next write tries again.
QSettings::Format checkedIniFormat();

// The codec under that format, for tests: text to keys and values and back.
bool readIniText(const QByteArray& text, QSettings::SettingsMap& values);
QByteArray writeIniText(const QSettings::SettingsMap& values);

}  // namespace dovrinel
