#include "app_fixture.h"
#include "platform/interface_font.h"
#include "startup_warm_up.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QThread>

#include <optional>
#include <vector>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

bool drawsHebrew(const QString& family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Hebrew);
}

bool hebrewFacesInstalled()
{
    return !QFontDatabase::families(QFontDatabase::Hebrew).isEmpty();
}

int opaquePixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return count;
}

}  // namespace

class InterfaceFontTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    // main() ran the start-up's warm-up before and while the application was made.
    void warmUpLeavesIconOutlinesReady()
    {
        for (const char16_t glyph : icons::all)
            QVERIFY2(opaquePixels(iconPixmap(glyph, 24, Qt::white)) > 20, qPrintable(QString::number(glyph, 16)));
    }

    void warmUpWithoutAnApplicationOnlyReadsTheConfiguration()
    {
        // Destroyed before it is told the application exists: it must stop, not touch Qt.
        std::optional<StartupWarmUp> warmUp(std::in_place);
        warmUp.reset();
    }

    void answersAreTheSameFromEveryThread()
    {
        const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        const QString expected = platformFamilyForLanguage(family, QStringLiteral("he"));
        std::vector<QString> answers(4);
        std::vector<std::unique_ptr<QThread>> threads;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            threads.emplace_back(QThread::create([&answers, i, family] {
                answers[i] = platformFamilyForLanguage(family, i % 2 ? QStringLiteral("en") : QStringLiteral("he"));
            }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            QVERIFY(thread->wait(10000));
        QCOMPARE(answers[0], expected);
        QCOMPARE(answers[2], expected);
        QCOMPARE(answers[1], platformFamilyForLanguage(family, QStringLiteral("en")));
    }

    void hebrewTakesAFaceThatDrawsHebrew()
    {
        if (!hebrewFacesInstalled())
            QSKIP("No installed face draws Hebrew");
        const QFont font = fontForLanguage(QStringLiteral("he"));
        QVERIFY2(drawsHebrew(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
        // The face also draws the digits and Latin letters shown beside the Hebrew.
        QVERIFY(QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Latin));
    }

    void englishKeepsAFaceThatDrawsLatin()
    {
        const QFont font = fontForLanguage(QStringLiteral("en"));
        QVERIFY(QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Latin));
        QCOMPARE(font.pointSizeF(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
    }

    // The language the program starts in picks the interface face; the Hebrew subtitle always
    // takes the face for Hebrew.
    void startLanguagePicksTheInterfaceFace_data()
    {
        QTest::addColumn<QString>("storedLocale");
        QTest::addColumn<QString>("language");
        QTest::newRow("first start") << QString() << QStringLiteral("he");
        QTest::newRow("stored English") << QStringLiteral("en_US") << QStringLiteral("en");
    }

    void startLanguagePicksTheInterfaceFace()
    {
        QFETCH(QString, storedLocale);
        QFETCH(QString, language);
        AppFixture fixture;
        if (!storedLocale.isEmpty())
            fixture.preferences.writeString(QStringLiteral("locale"), storedLocale);
        fixture.start();
        auto* title = fixture.root().findChild<QLabel*>(QStringLiteral("setupTitle"));
        auto* subtitle = fixture.root().findChild<QLabel*>(QStringLiteral("setupSubtitle"));
        QVERIFY(title && subtitle);

        const QString family = fontForLanguage(language).family();
        QCOMPARE(QApplication::font().family(), family);
        QCOMPARE(title->font().family(), family);
        QCOMPARE(title->font().pixelSize(), 48);
        QVERIFY(title->font().bold());
        QCOMPARE(subtitle->font().family(), fontForLanguage(QStringLiteral("he")).family());
        QCOMPARE(subtitle->font().pixelSize(), 20);
    }

    // A language switch keeps the face, so no screen ends up with a mix of faces.
    void languageSwitchKeepsOneFace()
    {
        AppFixture fixture;
        fixture.start();
        const QString family = QApplication::font().family();
        fixture.localisation().changeLanguage(QStringLiteral("en"));
        AppFixture::settle();
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();

        QCOMPARE(QApplication::font().family(), family);
        for (QWidget* widget : fixture.root().findChildren<QWidget*>()) {
            if (widget->objectName() == QLatin1String("setupSubtitle"))
                continue;
            QVERIFY2(widget->font().family() == family,
                     qPrintable(widget->objectName() + QLatin1String(": ") + widget->font().family()));
        }
    }
};

int main(int argc, char* argv[])
{
    // The program's own start-up order: the warm-up begins before the application exists.
    std::optional<StartupWarmUp> warmUp(std::in_place);
    QApplication application(argc, argv);
    {
        const auto warmingUp = warmUp->applicationReady();
    }
    InterfaceFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interface_font.moc"
