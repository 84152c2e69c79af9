/*
 * Reads INI text into an ordered list of entries and writes such a list back, following Qt's
 * escaping rules. For reading, nextLine() cuts logical lines, sectionOf() and unescapedKey() build
 * the full key, and valueOf() decodes the value. A plain value becomes a QString; a list or a
 * typed '@' value stays a QByteArray of its raw text, which appendValue() writes back byte for
 * byte. writeIni() gathers the entries by section, and readIniText() and writeIniText() adapt both
 * directions to QSettings maps, which sort by key and so do not keep the file's order.
 */
#include "platform/storage/ini_text.h"

#include <QStringList>

#include <map>

namespace dovrinel {

namespace {

const QByteArray generalSection = QByteArrayLiteral("General");

bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Gives -1 for a character that is not a digit, which readNumber in unescapedValue() uses to find
// the end of a number. octalValue() follows the same rule.
int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

int octalValue(char ch)
{
    return ch >= '0' && ch <= '7' ? ch - '0' : -1;
}

char hexDigitUpper(uint value)
{
    // The mask keeps the low four bits, so callers can pass a shifted value as it is: 0xE9 >> 4
    // gives 'E', and 0xE9 itself gives '9'.
    return "0123456789ABCDEF"[value & 0xF];
}

bool isLineSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// One logical line of the file as Qt cuts it: a quoted value may run over line ends, a ';' at
// the start makes a comment, and one outside quotes ends the line. `equals` is the first '='
// outside quotes, from the start of `text`, or -1.
struct IniLine {
    // A view into the caller's data, valid as long as that data is.
    QByteArrayView text;
    qsizetype equals = -1;
};

// Cuts the line that begins at or after `position` and moves `position` to where the next call
// goes on. In "a=1;note", a line end and "b=2", the first call gives "a=1" and stops on the ';' at
// 3; the second finds that ';' at its own start, skips the comment and gives "b=2". It returns
// false once nothing but spaces and comments is left.
bool nextLine(QByteArrayView data, qsizetype& position, IniLine& line)
{
    const qsizetype size = data.size();
    qsizetype start = position;
    while (start < size && isLineSpace(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < size) {
        const char ch = data[i++];
        if (ch == '=') {
            // Later '=' characters belong to the value, and one inside quotes does not split the
            // line.
            if (!inQuotes && equals < 0)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // Steps back so the line end stays out of the text; the next call skips it as
                // leading space.
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                // The character after a backslash is taken unseen, so \" does not open or close
                // quotes and an escaped line end continues the line. A CR LF or LF CR pair counts
                // as one line end.
                const char escaped = data[i++];
                if (i < size) {
                    const char after = data[i];
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isLineSpace(data[i]))
                    ++i;
                // The line starts afresh after the comment. Nothing has been recorded yet, since
                // the ';' was its first character, so equals and inQuotes still hold their
                // starting values.
                start = i;
            } else if (!inQuotes) {
                // Leaves the ';' for the next call, which meets it at its start and skips the rest
                // as a comment.
                --i;
                break;
            }
        }
    }
    position = i;
    line.text = data.sliced(start, i - start);
    // Made relative to the line's own text, because readIni() slices that text with it.
    line.equals = equals < 0 ? -1 : equals - start;
    return !line.text.isEmpty();
}

// Keys and section names: ASCII letters, digits, '_', '-' and '.' as they are, '/' as '\',
// every other character as %XX (up to U+00FF) or %UXXXX.
void appendEscapedKey(const QString& key, QByteArray& out)
{
    // Goes by UTF-16 unit, so a character beyond U+FFFF comes out as two codes: U+1F600 gives
    // %UD83D%UDE00. unescapedKey() puts the two units back side by side.
    for (const QChar qch : key) {
        const uint ch = qch.unicode();
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
                        || ch == '_' || ch == '-' || ch == '.';
        if (ch == '/') {
            out += '\\';
        } else if (plain) {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hexDigitUpper(ch >> 4);
            out += hexDigitUpper(ch);
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexDigitUpper(ch >> shift);
        }
    }
}

QString unescapedKey(QByteArrayView raw)
{
    // Decoded as UTF-8 first, so letters outside ASCII that stand unescaped in a key are read as
    // well.
    const QString decoded = QString::fromUtf8(raw);
    QString key;
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == decoded.size() - 1) {
            key += ch;
            ++i;
            continue;
        }
        const bool wide = decoded[i + 1] == u'U';
        // For %E9 the digits start one past the '%' and number two; for %U0416 they start two past
        // it and number four.
        const qsizetype first = wide ? i + 2 : i + 1;
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        // The length is checked before slicing. A code cut short leaves ok false, and the '%' is
        // then kept as text while reading goes on with the character after it.
        const ushort code = first + digits <= decoded.size() ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

// A value's text as Qt writes it: C-style escapes, "\xHH" for other control characters (and
// for a hex digit that follows one, which would otherwise join it), quotes around a value with
// ';', ',' or '=' or spaces at either end.
void appendEscapedValue(const QString& value, QByteArray& out)
{
    // The buffer already holds the key and earlier entries, so the quotes and the space check
    // below work from this index.
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (const QChar qch : value) {
        const uint ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // The reader takes as many hex or octal digits as follow, so a digit after a numeric
        // escape is escaped too. U+0001 followed by "bc" becomes \x1\x62\x63: the flag stays set
        // through the continue, because \x62 would swallow the 'c' in the same way.
        if (escapeNextIfHexDigit && ch < 0x80 && isHexDigit(char(ch))) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (ch) {
        // Written as \0, which is read as octal; a '1' after it would make \01, so it has to go
        // out as \x31.
        case 0: out += "\\0"; escapeNextIfHexDigit = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfHexDigit = true;
            } else {
                out += QString(qch).toUtf8();
            }
        }
    }
    // Each escape begins with a backslash, so a space at either end of the output is a space of
    // the value itself. The size check keeps an empty value from being judged by what stood in the
    // buffer before it.
    const bool spaceAtAnEnd = out.size() > start && (out.at(start) == ' ' || out.back() == ' ');
    if (needsQuotes || spaceAtAnEnd) {
        out.insert(start, '"');
        out += '"';
    }
}

// `limit` protects the front of the text: characters that came from an escape or from quotes are
// meant and stay, even when they are spaces or tabs.
void chopTrailingSpaces(QString& text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// Undoes the escapes of a value as Qt reads them. True when the value is a list (commas
// outside quotes), whose items go to `list`.
bool unescapedValue(QByteArrayView raw, QString& text, QStringList& list)
{
    static constexpr char simpleEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    const qsizetype size = raw.size();
    qsizetype i = 0;
    bool isList = false;
    bool inQuotes = false;
    bool currentIsQuoted = false;
    const auto skipSpaces = [&] {
        while (i < size && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    skipSpaces();
    // Length of the text that trailing-space removal may not touch; it moves up after each escape.
    // For a\t and two spaces, the text reaches length 2 with the tab, so the two spaces go and the
    // tab stays.
    qsizetype chopLimit = 0;
    // Reads a number in `base` from i on; false when the value ended inside it.
    const auto readNumber = [&](char16_t code, int base, int (*digit)(char)) {
        // For \101 the caller passes 1, and the loop makes 8 and then 65, the letter A. There is
        // no limit on digits, and the cast keeps the low 16 bits: \x12345 gives U+2345.
        while (i < size && digit(raw[i]) >= 0) {
            code = char16_t(code * base + digit(raw[i]));
            ++i;
        }
        text += QChar(code);
        chopLimit = text.size();
        return i < size;
    };
    while (i < size) {
        const char ch = raw[i];
        if (ch == '\\') {
            // A lone backslash at the end adds nothing. This and the other early returns still
            // have to append the current item when the value is a list, as the code after the loop
            // is not reached.
            if (++i >= size)
                return isList ? (list.append(text), true) : false;
            const char escaped = raw[i++];
            bool simple = false;
            for (const auto& pair : simpleEscapes) {
                if (escaped == pair[0]) {
                    text += QLatin1Char(pair[1]);
                    simple = true;
                    break;
                }
            }
            if (simple) {
                chopLimit = text.size();
                continue;
            }
            if (escaped == 'x') {
                if (i >= size)
                    return isList ? (list.append(text), true) : false;
                if (hexValue(raw[i]) >= 0) {
                    if (!readNumber(0, 16, hexValue))
                        return isList ? (list.append(text), true) : false;
                    continue;
                }
            } else if (octalValue(escaped) >= 0) {
                if (!readNumber(char16_t(octalValue(escaped)), 8, octalValue))
                    return isList ? (list.append(text), true) : false;
                continue;
            } else if (escaped == '\n' || escaped == '\r') {
                // An escaped line end adds nothing to the text, so the value continues on the next
                // line. Other unknown escapes are dropped in the same way.
                if (i < size && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escaped)
                    ++i;
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            // Set once per item and cleared at a comma. An item with quotes anywhere in it is not
            // trimmed at its end; the spaces after the closing quote are skipped instead.
            currentIsQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // A comma outside quotes ends an item, and the first one turns the value into a list.
            // The state for text, quotes and trimming starts again for the next item.
            if (!currentIsQuoted)
                chopTrailingSpaces(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            currentIsQuoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            // The first character is taken without a test, so a comma inside quotes passes as text
            // and each round moves forward.
            qsizetype end = i + 1;
            while (end < size && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',')
                ++end;
            text += QString::fromUtf8(raw.sliced(i, end - i));
            i = end;
        }
    }
    if (!currentIsQuoted)
        chopTrailingSpaces(text, chopLimit);
    if (isList)
        list.append(text);
    return isList;
}

// A value as the game keeps it: plain text as a QString, anything else as its raw text.
QVariant valueOf(QByteArrayView raw)
{
    // For a list the decoded items are not used: the raw text is copied, so "1, 2" is written back
    // with the same bytes. The copy also frees the value from the buffer that `raw` looks into.
    QString text;
    QStringList list;
    if (unescapedValue(raw, text, list))
        return QByteArray(raw.data(), raw.size());
    if (text.startsWith(QStringLiteral("@@")))
        return text.sliced(1);
    // Qt writes a string that holds a NUL character as "@String(...)".
    if (text.startsWith(QStringLiteral("@String(")) && text.endsWith(u')'))
        return text.sliced(8, text.size() - 9);
    if (text.startsWith(u'@'))
        return QByteArray(raw.data(), raw.size());
    return text;
}

QString sectionOf(QByteArrayView line)
{
    // Text after the ']' is ignored, and a header without one runs to the end of its line. For
    // "[ab]" close is 3, and the name is the two characters from index 1.
    qsizetype close = line.indexOf(']');
    if (close < 0)
        close = line.size();
    const QByteArrayView name = line.sliced(1, close - 1).trimmed();
    if (name.compare(generalSection, Qt::CaseInsensitive) == 0)
        return {};
    // [%General] is how writeIni() marks a real section of that name, kept apart from the keys
    // that have no section. Dropping the '%' gives "General" in the letter case it was written in.
    if (name.compare(QByteArrayView("%general"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1));
    const QString section = unescapedKey(name);
    // Not a name Qt can write; its keys are read as [General]'s, as Qt does.
    return section;
}

void appendValue(const QVariant& value, QByteArray& out)
{
    // Bytes go out without any escaping, so a QByteArray in an entry must already be valid INI
    // text, as it is when it came from valueOf().
    if (value.typeId() == QMetaType::QByteArray) {
        out += value.toByteArray();
        return;
    }
    if (!value.isValid()) {
        out += "@Invalid()";
        return;
    }
    // As Qt marks them: a string with a NUL character in it as "@String(...)", one that starts
    // with '@' with the '@' doubled.
    const auto textOf = [](const QString& text) {
        // The NUL test comes first: a string that holds a NUL and starts with '@' gets the @String
        // mark alone, without a doubled '@'.
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    };
    if (value.typeId() == QMetaType::QStringList) {
        const QStringList items = value.toStringList();
        if (items.isEmpty())
            out += "@Invalid()";
        for (qsizetype item = 0; item < items.size(); ++item) {
            if (item > 0)
                out += ", ";
            // Each item is escaped by itself, so the items a and b,c give a, "b,c" and the comma
            // between them stays outside quotes. A list of one plain item has no such comma and
            // reads back as a string.
            appendEscapedValue(textOf(items[item]), out);
        }
        return;
    }
    appendEscapedValue(textOf(value.toString()), out);
}

}  // namespace

IniEntries readIni(QByteArrayView text)
{
    // A UTF-8 byte order mark would otherwise become part of the first key or hide a leading '['.
    if (text.startsWith("\xef\xbb\xbf"))
        text = text.sliced(3);
    IniEntries entries;
    // Maps a full key to its index in `entries`. An index stays right while the list grows, which
    // a pointer or reference into it might not.
    std::map<QString, qsizetype> where;
    QString section;
    qsizetype position = 0;
    IniLine line;
    while (nextLine(text, position, line)) {
        // A line that starts with '[' is a header even when it holds an '='. The section then
        // applies until the next header; entries before the first one have no prefix.
        if (line.text.startsWith('[')) {
            section = sectionOf(line.text);
            continue;
        }
        if (line.equals < 0)
            continue;
        // An empty key is kept as Qt keeps it, so that what the game writes back reads the same.
        const QString key = unescapedKey(line.text.first(line.equals).trimmed());
        const QString fullKey = section.isEmpty() ? key : section + u'/' + key;
        const QVariant value = valueOf(line.text.sliced(line.equals + 1));
        // A key given twice keeps its first place and its last value, as Qt reads it.
        if (const auto found = where.find(fullKey); found != where.end()) {
            entries[found->second].value = value;
        } else {
            where.emplace(fullKey, entries.size());
            entries.append({fullKey, value});
        }
    }
    return entries;
}

QByteArray writeIni(const IniEntries& entries)
{
    // Sections in the order they first come, each with its entries in order.
    QList<QString> order;
    std::map<QString, QByteArray> bodies;
    for (const IniEntry& entry : entries) {
        // The first '/' ends the section name; appendEscapedKey() turns the rest into '\', so
        // "a/b/c" is written under [a] as b\c.
        const qsizetype slash = entry.key.indexOf(u'/');
        const QString section = slash < 0 ? QString() : entry.key.first(slash);
        const QString key = slash < 0 ? entry.key : entry.key.sliced(slash + 1);
        // The map sorts its keys, so `order` records each section the first time it appears.
        // Entries of one section that lie apart in the list end up together in its body.
        auto [body, added] = bodies.try_emplace(section);
        if (added)
            order.append(section);
        appendEscapedKey(key, body->second);
        body->second += '=';
        appendValue(entry.value, body->second);
        body->second += '\n';
    }
    QByteArray text;
    for (const QString& section : order) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray name;
        appendEscapedKey(section, name);
        // Keys without a '/' go under [General]. A section really called that gets the '%' mark,
        // so "volume" and "General/volume" stay two keys when read back.
        if (name.isEmpty())
            text += "[General]";
        else if (name.compare(generalSection, Qt::CaseInsensitive) == 0)
            text += "[%" + name + ']';
        else
            text += '[' + name + ']';
        text += '\n';
        text += bodies[section];
    }
    return text;
}

bool readIniText(const QByteArray& text, QSettings::SettingsMap& values)
{
    // Keys already in the map are replaced when the text has them and otherwise left alone. Text
    // that cannot be read as entries is passed over, so the result is true for any input.
    for (IniEntry& entry : readIni(text))
        values.insert(entry.key, std::move(entry.value));
    return true;
}

QByteArray writeIniText(const QSettings::SettingsMap& values)
{
    // The map comes in key order, so sections do too: with "audio/on" and "name", [audio] is
    // written before [General].
    IniEntries entries;
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        entries.append({entry.key(), entry.value()});
    return writeIni(entries);
}

}  // namespace dovrinel
