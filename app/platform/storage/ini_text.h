#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace dovrinel {

// The preferences' file format: INI text as Qt's own INI format reads and writes it, so that a
// file either of them wrote reads the same in the other. Sections, keys and values are escaped
// exactly as Qt escapes them ("[a%5Db]", "caf%E9", "\x1\x61").
//
// A value is read as a QString when it is plain text. A value the game never reads (a list, or
// one of Qt's typed values such as "@ByteArray(...)") is kept as a QByteArray holding its text
// as it stood in the file, and written back the same, so nothing of another program's is lost.

// One entry: "key" in [General], "section/key" in any other section.
struct IniEntry {
    QString key;
    QVariant value;
};
using IniEntries = QList<IniEntry>;

// The entries in the order of the file; lines that cannot be read are passed over, as Qt does.
IniEntries readIni(QByteArrayView text);
// The entries grouped by section, each section where its first entry is.
QByteArray writeIni(const IniEntries& entries);

// The same for a map of keys to values.
bool readIniText(const QByteArray& text, QSettings::SettingsMap& values);
QByteArray writeIniText(const QSettings::SettingsMap& values);

}  // namespace dovrinel
