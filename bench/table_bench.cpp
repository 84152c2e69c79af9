// In-process figures of the game table, run with QtTest's benchmark support:
//   dovrinel_bench -median 9          (bench/run.sh does this)
// - idleWakeups: timer events and repaints while the table shows and nothing moves, with the odds
//   hidden, and shown while betting and in the player's turn;
// - refreshTable: one published state, the whole table brought up to date;
// - tableFrame: laying out and painting the whole table once;
// - flipFrame: painting one frame of a card flip, card 300 high, device pixel ratio 2.

#include "app_fixture.h"
#include "engine/stacked_deck.h"
#include "platform/timings.h"
#include "widgets/table/card_widget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

enum class TablePhase { betting, turn };

}  // namespace

Q_DECLARE_METATYPE(TablePhase)

namespace {

// Counts what would wake the program up: timers firing and paints.
class WakeupCounter : public QObject {
public:
    int timers = 0;
    int paints = 0;
    QStringList receivers;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            ++timers;
            const QObject* parent = watched->parent();
            receivers.append(QString::fromLatin1(watched->metaObject()->className()) + u'/' + watched->objectName()
                             + QStringLiteral(" in ")
                             + (parent ? QString::fromLatin1(parent->metaObject()->className()) : QStringLiteral("-")));
        }
        else if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

RootOptions instantTable()
{
    RootOptions options;
    // Player 10, 5, 2 (17); dealer 6 face down.
    options.gameFactory = [] {
        return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 6, 5, 2, 9, 8})}),
                                              [] { return 0.99; },
                                              [](std::chrono::milliseconds, Continuation next) { next(); });
    };
    return options;
}

// A game on the table in the player's turn with three cards (or still betting on its first),
// a large bank to keep raising.
void openTable(AppFixture& fixture, bool showOdds = false, TablePhase phase = TablePhase::turn)
{
    fixture.preferences.writeInt(preference_keys::showOdds, showOdds ? 1 : 0);
    fixture.start(instantTable(), QSize(1100, 850));
    fixture.game().startGame(1'000'000'000);
    fixture.router().go(QStringLiteral("/game"));
    fixture.game().addToBet(10);
    if (phase == TablePhase::turn) {
        fixture.game().confirmBet();
        fixture.game().playerDrawCard();
    }
    AppFixture::settle();
}

}  // namespace

class TableBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    void idleWakeups_data()
    {
        QTest::addColumn<bool>("showOdds");
        QTest::addColumn<TablePhase>("phase");
        QTest::newRow("turn, odds hidden") << false << TablePhase::turn;
        QTest::newRow("betting, odds shown") << true << TablePhase::betting;
        QTest::newRow("turn, odds shown") << true << TablePhase::turn;
    }

    // First, before the other figures leave anything behind in the event loop.
    void idleWakeups()
    {
        QFETCH(bool, showOdds);
        QFETCH(TablePhase, phase);
        AppFixture fixture;
        openTable(fixture, showOdds, phase);
        // Let every opening animation end, the odds at the deal arrive and the last note for a
        // screen reader (the bet just placed) hide, as it does 2 s after it was said.
        QTest::qWait(static_cast<int>((timing::screenReader::noteShown + std::chrono::milliseconds(500)).count()));
        const auto* oddsText = fixture.root().findChild<QLabel*>(QStringLiteral("oddsText"));
        QCOMPARE(oddsText && oddsText->isVisible() && !oddsText->text().isEmpty(), showOdds);

        WakeupCounter counter;
        qApp->installEventFilter(&counter);
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(5000);
        qApp->removeEventFilter(&counter);

        // QTest::qWait itself sleeps on a timer of its own; only the program's count.
        qInfo("idle for %lld ms: %d timer events, %d repaints", clock.elapsed(), counter.timers, counter.paints);
        if (!counter.receivers.isEmpty())
            qInfo("timer events went to: %s", qPrintable(counter.receivers.join(QStringLiteral(", "))));
        QCOMPARE(counter.paints, 0);
        QCOMPARE(counter.timers, 0);
    }

    void refreshTable()
    {
        AppFixture fixture;
        openTable(fixture);
        GameNotifier& game = fixture.game();
        QBENCHMARK {
            game.addToBet(1);
        }
    }

    void tableFrame()
    {
        AppFixture fixture;
        openTable(fixture);
        QWidget* screen = fixture.router().currentScreen();
        QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
        QBENCHMARK {
            fixture.game().addToBet(1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            screen->render(&frame);
        }
    }

    void flipFrame()
    {
        CardWidget card;
        card.setConfiguration(PlayingCard{12, 12}, true, 300);
        card.setConfiguration(PlayingCard{12, 12}, false, 300);
        // The flip's own animation, held and stepped by hand in place of the frame clock.
        auto* flip = card.findChild<QVariantAnimation*>();
        QVERIFY(flip);
        flip->pause();
        flip->setCurrentTime(300);
        card.resize(card.sizeHint());

        const qreal ratio = 2.0;
        QImage frame(card.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        card.render(&frame);  // the first frame prepares the scaled image
        QCOMPARE(card.devicePixelRatioF(), ratio);
        int step = 0;
        QBENCHMARK {
            // Every frame of a flip is at a new angle.
            flip->setCurrentTime(220 + (step++ % 160));
            frame.fill(Qt::transparent);
            card.render(&frame);
        }
    }

};

int main(int argc, char* argv[])
{
    // Paint at device pixel ratio 2, as on a high-density screen.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    TableBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "table_bench.moc"
