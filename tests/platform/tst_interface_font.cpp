#include "app_fixture.h"
#include "platform/interface_font.h"
#include "shell/startup_warm_up.h"
#include "widgets/paint/icons.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <array>
#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

bool draws(const QString& family, QFontDatabase::WritingSystem script)
{
    return QFontDatabase::writingSystems(family).contains(script);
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

// What a player sees of the setup screen's type: the faces, the panel's size and the pixels
// of the title and the start button.
struct SetupLook {
    QString applicationFamily;
    QString titleFace;
    QSize panelSize;
    QImage title;
    QImage startButton;
};

SetupLook setupLook(AppFixture& fixture)
{
    QWidget& root = fixture.root();
    auto* title = root.findChild<QLabel*>(QStringLiteral("setupTitle"));
    auto* panel = root.findChild<QWidget*>(QStringLiteral("bankPanel"));
    auto* start = root.findChild<QPushButton*>(QStringLiteral("startButton"));
    if (!title || !panel || !start)
        return {};
    return {QApplication::font().family(), QFontInfo(title->font()).family(), panel->size(),
            title->grab().toImage(), start->grab().toImage()};
}

// Starts in `startLanguage`, switches to `shownLanguage` when they differ, and returns the
// setup screen's look.
SetupLook lookAfter(const QString& startLanguage, const QString& shownLanguage)
{
    AppFixture fixture;
    fixture.preferences.writeString(QStringLiteral("locale"), startLanguage);
    fixture.start();
    if (startLanguage != shownLanguage)
        fixture.localisation().changeLanguage(shownLanguage);
    AppFixture::settle();
    return setupLook(fixture);
}

}  // namespace

class InterfaceFontTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before anything in this process has painted an icon: main() ran the
    // start-up's warm-up, so the outlines must already be there, read by its thread.
    void warmUpReadsTheIconOutlines()
    {
        QVERIFY(iconOutlinesReady());
        for (const char16_t glyph : icons::all)
            QVERIFY2(opaquePixels(iconPixmap(glyph, 24, Qt::white)) > 20, qPrintable(QString::number(glyph, 16)));
    }

    // Never told that an application exists, it must not wait for one: destroying it ends
    // its thread at once.
    void warmUpWithoutAnApplicationEndsPromptly()
    {
        // Made and destroyed on a thread of its own, so a warm-up that never ends fails here
        // after 5 s instead of holding the whole program until it is killed.
        const auto ended = std::make_shared<std::atomic_bool>(false);
        std::thread owner([ended] {
            std::optional<StartupWarmUp> warmUp(std::in_place);
            warmUp.reset();
            *ended = true;
        });
        if (!QTest::qWaitFor([&] { return ended->load(); }, 5000)) {
            owner.detach();  // left to hang on its own; joining it would hang the test
            QFAIL("destroying a warm-up that was never given an application took over 5 s");
        }
        owner.join();
    }

    // Questions nobody has asked yet, asked by several threads at the same moment: each
    // question is answered once, and every thread gets that answer.
    void firstAnswersAreTheSameOnEveryThread()
    {
        const std::array<std::pair<QString, QString>, 2> questions = {
            std::pair{QStringLiteral("Serif"), QStringLiteral("he")},
            std::pair{QStringLiteral("Monospace"), QStringLiteral("en")}};
        constexpr std::size_t threadsPerQuestion = 3;
        const int askedBefore = platformFamilyQuestionsAsked();
        std::vector<QString> answers(questions.size() * threadsPerQuestion);
        std::latch together(static_cast<std::ptrdiff_t>(answers.size()));
        std::vector<std::unique_ptr<QThread>> threads;
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const QString family = questions[i % questions.size()].first;
            const QString language = questions[i % questions.size()].second;
            threads.emplace_back(QThread::create([&answers, &together, i, family, language] {
                together.arrive_and_wait();
                answers[i] = platformFamilyForLanguage(family, language);
            }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            QVERIFY(thread->wait(10000));
        // Six threads, two questions: the platform was asked each question once.
        QCOMPARE(platformFamilyQuestionsAsked() - askedBefore, int(questions.size()));
        for (std::size_t i = 0; i < answers.size(); ++i) {
            const auto& question = questions[i % questions.size()];
            QCOMPARE(answers[i], answers[i % questions.size()]);
            QCOMPARE(answers[i], platformFamilyForLanguage(question.first, question.second));
        }
#ifdef Q_OS_LINUX
        // Linux answers through fontconfig.
        QVERIFY(!answers[0].isEmpty());
#endif
    }

    void interfaceFaceDrawsBothLanguages()
    {
        AppFixture fixture;
        fixture.start();
        const QString face = QFontInfo(QApplication::font()).family();
        QCOMPARE(QApplication::font().family(), interfaceFamily());
        QVERIFY2(draws(face, QFontDatabase::Latin), qPrintable(face));
        if (!QFontDatabase::families(QFontDatabase::Hebrew).isEmpty())
            QVERIFY2(draws(face, QFontDatabase::Hebrew), qPrintable(face));
        QCOMPARE(QApplication::font().pointSizeF(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
    }

    // A screen in a language looks the same whether the program started in that language or
    // switched to it.
    void lookDependsOnlyOnTheCurrentLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("other");
        QTest::newRow("English") << QStringLiteral("en") << QStringLiteral("he");
        QTest::newRow("Hebrew") << QStringLiteral("he") << QStringLiteral("en");
    }

    void lookDependsOnlyOnTheCurrentLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, other);
        const SetupLook started = lookAfter(language, language);
        const SetupLook switched = lookAfter(other, language);
        QVERIFY(!started.title.isNull() && !switched.title.isNull());
        QCOMPARE(switched.applicationFamily, started.applicationFamily);
        QCOMPARE(switched.titleFace, started.titleFace);
        QCOMPARE(switched.panelSize, started.panelSize);
        QVERIFY(switched.title == started.title);
        QVERIFY(switched.startButton == started.startButton);
    }

    // Every widget of every screen it reaches draws in the one face, the Hebrew subtitle too.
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
