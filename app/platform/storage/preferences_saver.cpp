/*
 * Reads the preferences into a map, and saves by reading the file again, laying the changes over
 * its entries and writing the whole back. Reading anew at each save keeps what another program
 * wrote there meanwhile.
 */
#include "platform/storage/preferences_saver.h"

#include "platform/storage/ini_text.h"
#include "platform/storage/record_file.h"

namespace dovrinel {

QSettings::SettingsMap readStoredPreferences(const QString& path)
{
    QSettings::SettingsMap values;
    const RecordFile::ReadResult stored = RecordFile(path, preferencesSizeCap).read();
    if (stored.kind == RecordFile::ReadResult::Kind::read)
        readIniText(stored.bytes, values);
    return values;
}

bool saveStoredPreferences(const QString& path, const QSettings::SettingsMap& changes)
{
    const RecordFile file(path, preferencesSizeCap);
    const RecordFile::ReadResult stored = file.read();
    // Stays empty when the file is missing or was moved aside, so the new file then holds the
    // changes alone.
    IniEntries entries;
    switch (stored.kind) {
    case RecordFile::ReadResult::Kind::missing:
        break;
    case RecordFile::ReadResult::Kind::read:
        entries = readIni(stored.bytes);
        break;
    case RecordFile::ReadResult::Kind::tooBig:
    case RecordFile::ReadResult::Kind::notRegular:
        // An empty name means the move failed; going on could replace a file that is too big but
        // otherwise writable.
        if (file.moveAside().isEmpty())
            return false;
        break;
    case RecordFile::ReadResult::Kind::failed:
        // There, but not ours to read: written over, what it holds would be lost.
        return false;
    }
    for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
        // A known key keeps its place and a new one goes to the end: locale=de with changes
        // locale=fr and show_odds=1 becomes locale=fr, show_odds=1.
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const IniEntry& entry) { return entry.key == change.key(); });
        if (found != entries.end())
            found->value = change.value();
        else
            entries.append({change.key(), change.value()});
    }
    return file.write(writeIni(entries)) == RecordFile::WriteResult::written;
}

}  // namespace dovrinel
