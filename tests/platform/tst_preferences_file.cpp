// The preferences' file format reads what Qt's own INI format wrote, and Qt reads what it writes,
// so preferences kept by earlier versions of the game carry over.
#include "engine/file_bytes.h"
#include "platform/storage/ini_text.h"
#include "platform/storage/preferences.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

}  // namespace

class PreferencesFileTest : public QObject {
    Q_OBJECT

private slots:
    // One key and its value, in a section or in [General]: the game's writer writes the very
    // bytes Qt writes, Qt reads the game's text back to the same key and value, and the game
    // reads Qt's text back to them too.
    void roundTripWithQt_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* name, const QString& key, const QString& value) {
            QTest::newRow(name) << key << value;
        };
        row("word", QStringLiteral("locale"), QStringLiteral("he"));
        row("integer", QStringLiteral("palette_index"), QStringLiteral("9223372036854775807"));
        row("empty", QStringLiteral("key"), QString());
        row("hebrew", QStringLiteral("מפתח"), QStringLiteral("עברית"));
        row("latin-1 key", QStringLiteral("café"), QStringLiteral("é"));
        row("key with signs", QStringLiteral("a b=c;d%e[f]#g"), QStringLiteral("v"));
        row("key of a subkey", QStringLiteral("a/b/c"), QStringLiteral("deep"));
        row("section with a line end", QStringLiteral("zz\n/locale"), QStringLiteral("he"));
        row("section with a bracket", QStringLiteral("a]b/k"), QStringLiteral("v"));
        row("section in brackets", QStringLiteral("[x]/k"), QStringLiteral("v"));
        row("section with a percent", QStringLiteral("zz%0A/k"), QStringLiteral("v"));
        row("hebrew section", QStringLiteral("עברית/מפתח"), QStringLiteral("ערך"));
        row("separators", QStringLiteral("k"), QStringLiteral("a;b,c=d#e"));
        row("list-like", QStringLiteral("k"), QStringLiteral("x, y"));
        row("spaces around", QStringLiteral("k"), QStringLiteral("  padded "));
        row("quotes and backslashes", QStringLiteral("k"), QStringLiteral("say \"hi\" \\ there"));
        row("line ends and tab", QStringLiteral("k"), QStringLiteral("line\nbreak\ttab\r"));
        row("control then hex digit", QStringLiteral("k"), QStringLiteral("\x01" "a\x02" "F9"));
        row("nul then digit", QStringLiteral("k"), QString(QChar(0)) + QStringLiteral("12"));
        row("bell and vertical tab", QStringLiteral("k"), QStringLiteral("\a\v\b\f"));
        row("leading at", QStringLiteral("k"), QStringLiteral("@Variant(nope)"));
        row("leading double at", QStringLiteral("k"), QStringLiteral("@@x"));
    }

    void roundTripWithQt()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir folder;
        const QString qtFile = folder.filePath(QStringLiteral("qt.ini"));
        {
            QSettings qt(qtFile, QSettings::IniFormat);
            qt.setValue(key, value);
        }
        const QByteArray qtText = readAll(qtFile);

        // Qt's text, read by the game.
        const IniEntries read = readIni(qtText);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.front().key, key);
        QCOMPARE(read.front().value.toString(), value);

        // The game's text: the same bytes, and Qt reads it back.
        const QByteArray ours = writeIni({{key, value}});
        QCOMPARE(ours, qtText);
        const QString ourFile = folder.filePath(QStringLiteral("ours.ini"));
        QVERIFY(writeAll(ourFile, ours));
        QSettings qt(ourFile, QSettings::IniFormat);
        QCOMPARE(qt.status(), QSettings::NoError);
        QCOMPARE(qt.allKeys(), QStringList{key});
        QCOMPARE(qt.value(key).toString(), value);
    }

    // Texts Qt reads, as another program or a hand may have written them: the game reads the
    // same keys and values, and what it writes back, Qt reads as it read the original.
    void foreignTextsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("CR line ends") << QByteArray("[General]\rlocale=en\rpalette_index=2\r[s]\rk=v\r");
        QTest::newRow("CRLF line ends") << QByteArray("[General]\r\nlocale=en\r\n\r\n[s]\r\nk=v\r\n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[General]\nlocale=en\n");
        QTest::newRow("comments") << QByteArray("; a comment\n[General]\nlocale=en ; trailing\n;k=v\n");
        QTest::newRow("percent-encoded latin-1 key") << QByteArray("[General]\ncaf%E9=1\n%U05D0=2\n");
        QTest::newRow("quoted value over two lines") << QByteArray("[General]\nk=\"a\nb\"\nlocale=en\n");
        QTest::newRow("a list and typed values")
            << QByteArray("[General]\nlist=a, \"b,c\", d\nbytes=@ByteArray(\\0\\x1)\nsize=@Size(1 2)\nnone=@Invalid()\n");
        QTest::newRow("long hex and octal escapes") << QByteArray("[General]\nk=\\x00041\\101\\x\n");
        QTest::newRow("section without end") << QByteArray("[open\nk=v\n[General]\nlocale=en\n");
        QTest::newRow("general in any case") << QByteArray("[GENERAL]\nk=v\n[%General]\nk=w\n");
        QTest::newRow("key given twice") << QByteArray("[General]\nk=first\nk=second\n");
        // What a damaged file holds is passed over, as Qt passes it over.
        QTest::newRow("damaged")
            << QByteArray(1, '\0') + "\x01 garbage\n[[[\n=\nlocale=en\n[General\npalette_index=2\n";
    }

    void foreignTextsReadAsQtReadsThem()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir folder;
        const QString original = folder.filePath(QStringLiteral("original.ini"));
        QVERIFY(writeAll(original, text));
        QSettings qt(original, QSettings::IniFormat);
        const QStringList keys = qt.allKeys();

        QSettings::SettingsMap ours;
        QVERIFY(readIniText(text, ours));
        QCOMPARE(QStringList(ours.keys()), keys);
        for (const QString& key : keys) {
            // Plain text as Qt reads it; anything else kept as the text it was written as.
            if (ours.value(key).typeId() == QMetaType::QString)
                QCOMPARE(ours.value(key).toString(), qt.value(key).toString());
        }

        const QString rewritten = folder.filePath(QStringLiteral("rewritten.ini"));
        QVERIFY(writeAll(rewritten, writeIniText(ours)));
        QSettings again(rewritten, QSettings::IniFormat);
        QCOMPARE(again.allKeys(), keys);
        for (const QString& key : keys)
            QCOMPARE(again.value(key), qt.value(key));
    }

    // The store on disk: what one run writes, the next reads.
    void aChoiceSurvivesTheStore()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Dovrinel.conf"));
        {
            SettingsPreferences preferences(path);
            preferences.writeString(preference_keys::locale, QStringLiteral("en"));
            preferences.writeInt(preference_keys::paletteIndex, 4);
            QVERIFY(preferences.waitForSaves(10000));
        }
        SettingsPreferences again(path);
        QCOMPARE(again.readString(preference_keys::locale), QStringLiteral("en"));
        QCOMPARE(again.readInt(preference_keys::paletteIndex).value, 4);
        QSettings qt(path, QSettings::IniFormat);
        QCOMPARE(qt.value(preference_keys::locale).toString(), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(PreferencesFileTest)
#include "tst_preferences_file.moc"
