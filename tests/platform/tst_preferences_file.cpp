// The preferences' file format reads what Qt's own INI format wrote, and Qt reads what it writes,
// so preferences kept by earlier versions of the game carry over.
#include "platform/storage/checked_ini_format.h"
#include "platform/storage/preferences.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace dovrinel;

class PreferencesFileTest : public QObject {
    Q_OBJECT

private slots:
    void sameTextAsQt_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("word") << QVariant(QStringLiteral("he"));
        QTest::newRow("integer") << QVariant(3);
        QTest::newRow("large integer") << QVariant(qlonglong(9'223'372'036'854'775'807LL));
        QTest::newRow("negative") << QVariant(-12);
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("hebrew") << QVariant(QStringLiteral("עברית"));
        QTest::newRow("separators") << QVariant(QStringLiteral("a;b,c=d#e"));
        QTest::newRow("spaces around") << QVariant(QStringLiteral("  padded "));
        QTest::newRow("quotes and backslashes") << QVariant(QStringLiteral("say \"hi\" \\ there"));
        QTest::newRow("control characters") << QVariant(QStringLiteral("line\nbreak\ttab\r"));
        QTest::newRow("leading at") << QVariant(QStringLiteral("@Variant(nope)"));
    }

    void sameTextAsQt()
    {
        QFETCH(QVariant, value);
        QTemporaryDir folder;
        const QString qtFile = folder.filePath(QStringLiteral("qt.ini"));
        {
            QSettings qt(qtFile, QSettings::IniFormat);
            qt.setValue(QStringLiteral("key"), value);
            qt.setValue(QStringLiteral("locale"), QStringLiteral("en"));
        }
        QFile written(qtFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QSettings::SettingsMap read;
        QVERIFY(readIniText(written.readAll(), read));
        QCOMPARE(read.value(QStringLiteral("key")).toString(), value.toString());
        QCOMPARE(read.value(QStringLiteral("locale")).toString(), QStringLiteral("en"));

        const QString ourFile = folder.filePath(QStringLiteral("ours.ini"));
        QFile ours(ourFile);
        QVERIFY(ours.open(QIODevice::WriteOnly));
        ours.write(writeIniText({{QStringLiteral("key"), value}, {QStringLiteral("locale"), QStringLiteral("en")}}));
        ours.close();
        QSettings qt(ourFile, QSettings::IniFormat);
        QCOMPARE(qt.status(), QSettings::NoError);
        QCOMPARE(qt.value(QStringLiteral("key")).toString(), value.toString());
        QCOMPARE(qt.value(QStringLiteral("locale")).toString(), QStringLiteral("en"));
    }

    // What a damaged file holds is passed over; the lines that can be read still count.
    void damagedLinesArePassedOver()
    {
        QSettings::SettingsMap read;
        const QByteArray damaged = QByteArray(1, '\0') + "\x01 garbage\n[[[\n=\nlocale=en\n[General\npalette_index=2\n";
        QVERIFY(readIniText(damaged, read));
        QCOMPARE(read.value(QStringLiteral("locale")).toString(), QStringLiteral("en"));
        QCOMPARE(read.value(QStringLiteral("palette_index")).toString(), QStringLiteral("2"));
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
