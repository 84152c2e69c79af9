/*
 * Turns preferences into INI text and back, and registers the pair as a QSettings format. Reading
 * goes line by line, remembers the current section, and passes keys through keyOf() and values
 * through valueOf(). Writing groups the keys by the part before their first '/', so the map's flat
 * keys become sections. The device writer reports success once the whole text was taken and, for a
 * file device, reachesTheDisk() agrees.
 */
#include "platform/storage/checked_ini_format.h"

#include "platform/storage/whole_file_save.h"

#include <QFileDevice>
#include <QIODevice>
#include <QStringList>

#include <map>

namespace dovrinel {

namespace {

const QString generalSection = QStringLiteral("General");

// Looks at the value before escaping. Spaces at either end need quotes because reading trims the
// raw value. The empty case comes first, as front() and back() need a character.
bool needsQuotes(const QString& value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    for (const QChar ch : value) {
        if (ch == u';' || ch == u',' || ch == u'=' || ch == u'#')
            return true;
    }
    return false;
}

QString escapedValue(const QString& value)
{
    QString text;
    // A leading '@' marks Qt's typed values; a plain one is doubled.
    if (value.startsWith(u'@'))
        text += u'@';
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'\\': text += QStringLiteral("\\\\"); break;
        case u'"': text += QStringLiteral("\\\""); break;
        case u'\n': text += QStringLiteral("\\n"); break;
        case u'\r': text += QStringLiteral("\\r"); break;
        case u'\t': text += QStringLiteral("\\t"); break;
        default:
            // Padded to four digits because the reader takes up to four: U+0001 followed by 'a'
            // gives \x0001a, and the 'a' stays text.
            if (ch.unicode() < 0x20)
                text += QStringLiteral("\\x%1").arg(ch.unicode(), 4, 16, QChar(u'0'));
            else
                text += ch;
        }
    }
    return needsQuotes(value) ? u'"' + text + u'"' : text;
}

QString textOf(const QVariant& value)
{
    // A list becomes one string such as "a, b", which its comma then puts in quotes. It reads back
    // as a string, not as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Undoes escapedValue and Qt's own escapes: quotes, backslash escapes and "\xHHHH".
QString unescapedValue(QStringView raw)
{
    QString text;
    bool quoted = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar ch = raw[i];
        if (ch == u'"') {
            quoted = !quoted;
            continue;
        }
        // A backslash with nothing after it is kept as plain text.
        if (ch != u'\\' || i + 1 == raw.size()) {
            text += ch;
            continue;
        }
        const QChar next = raw[++i];
        switch (next.unicode()) {
        case u'n': text += u'\n'; break;
        case u'r': text += u'\r'; break;
        case u't': text += u'\t'; break;
        case u'0': text += QChar(0); break;
        case u'x': {
            // i stands on the 'x', and end stops after at most four hex digits, at i + 5. With no
            // digit at all toUInt() fails and the \x adds nothing.
            qsizetype end = i + 1;
            while (end < raw.size() && end - i <= 4 && QStringLiteral("0123456789abcdefABCDEF").contains(raw[end]))
                ++end;
            bool ok = false;
            const uint code = raw.sliced(i + 1, end - i - 1).toUInt(&ok, 16);
            if (ok)
                text += QChar(static_cast<char16_t>(code));
            i = end - 1;
            break;
        }
        default:
            text += next;
        }
    }
    return text;
}

QVariant valueOf(QStringView raw)
{
    const QString text = unescapedValue(raw.trimmed());
    // Takes off the '@' that escapedValue() doubled: @@home reads as @home. @Invalid() gives an
    // invalid QVariant, which readIniText() leaves out of the map.
    if (raw.trimmed().startsWith(u'@')) {
        if (text.startsWith(QStringLiteral("@@")))
            return text.sliced(1);
        // A typed value of Qt's (a byte array, a variant): not one the game writes.
        return text == QStringLiteral("@Invalid()") ? QVariant() : QVariant(text);
    }
    return text;
}

QString keyOf(QStringView raw)
{
    // The percent codes are decoded first, then '\' becomes the '/' that separates groups in
    // QSettings keys: b\c%20d gives "b/c d".
    QString key = QString::fromUtf8(QByteArray::fromPercentEncoding(raw.trimmed().toUtf8()));
    key.replace(u'\\', u'/');
    return key;
}

}  // namespace

bool readIniText(const QByteArray& bytes, QSettings::SettingsMap& values)
{
    QString section;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = keyOf(line.sliced(1, line.size() - 2));
            // Keys under [General], in any letter case, carry no section prefix in the map.
            if (section.compare(generalSection, Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        // The first '=' splits the line, so later ones belong to the value. A line that has none,
        // or starts with one, is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = keyOf(line.first(equals));
        const QVariant value = valueOf(line.sliced(equals + 1));
        if (!key.isEmpty() && value.isValid())
            values.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    // Lines it cannot use are passed over, as Qt does: a damaged file starts with defaults.
    return true;
}

QByteArray writeIniText(const QSettings::SettingsMap& values)
{
    // In the map's sorted order a key without a section, such as "volume", can fall between
    // "sound/on" and "window/width", so the lines are gathered per section before any are joined.
    // "a/b/c" goes to [a] as b\c.
    std::map<QString, QStringList> sections;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry) {
        const qsizetype slash = entry.key().indexOf(u'/');
        const QString section = slash < 0 ? generalSection : entry.key().first(slash);
        QString key = slash < 0 ? entry.key() : entry.key().sliced(slash + 1);
        key.replace(u'/', u'\\');
        sections[section] << QString::fromUtf8(key.toUtf8().toPercentEncoding("\\")) + u'='
                + escapedValue(textOf(entry.value()));
    }
    QString text;
    for (const auto& [section, lines] : sections) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + section + QStringLiteral("]\n") + lines.join(u'\n') + u'\n';
    }
    return text.toUtf8();
}

QSettings::Format checkedIniFormat()
{
    // Static because each registerFormat() call registers a further format; this way the first
    // caller does it once for the process.
    static const QSettings::Format format = QSettings::registerFormat(
        QStringLiteral("conf"),
        [](QIODevice& device, QSettings::SettingsMap& values) { return readIniText(device.readAll(), values); },
        [](QIODevice& device, const QSettings::SettingsMap& values) {
            // Built whole before writing, so that a short write shows as a size that differs and
            // counts as a failure.
            const QByteArray text = writeIniText(values);
            if (device.write(text) != text.size())
                return false;
            // QSettings renames the file over the old one only when this returns true.
            auto* file = qobject_cast<QFileDevice*>(&device);
            return file == nullptr || reachesTheDisk(*file);
        });
    return format;
}

}  // namespace dovrinel
