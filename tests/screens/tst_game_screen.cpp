#include "app_fixture.h"
#include "table_commands.h"

#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "platform/text_keys.h"
#include "screens/game/game_screen.h"
#include "screens/setup/setup_screen.h"
#include "widgets/table/bet_controls.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <set>
#include <tuple>
#include <utility>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

using Deck = QList<int>;

// A controller that deals the given decks (top card first) one per round, with a fixed
// chance for the dealer at 15 and 16; instant pauses unless `realTimers`.
RootOptions stackedGame(const QList<Deck>& decks, double chance = 0.99, bool realTimers = false)
{
    std::vector<CardList> stacked;
    for (const Deck& values : decks)
        stacked.push_back(stackedDeck(values));
    RootOptions options;
    options.gameFactory = [stacked, chance, realTimers] {
        PauseFunction pause;
        if (!realTimers)
            pause = RecordingPause(RecordingPause::Mode::immediate).function();
        return std::make_unique<GameNotifier>(deckSequence(stacked), FixedChance(chance).function(), pause);
    };
    return options;
}

template <typename T = QWidget>
T* find(QWidget* root, const char* name)
{
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Whether the named control is on screen.
bool shows(QWidget* root, const char* name)
{
    QWidget* widget = find(root, name);
    return widget && widget->isVisible();
}

QString labelText(QWidget* root, const char* name)
{
    auto* label = find<QLabel>(root, name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QRgb pixelAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixel(point * widget->devicePixelRatioF());
}

// What the window shows at a point of `widget` (which may lie outside it): its backing store,
// not a fresh rendering, so a part that was not repainted shows as it was.
QRgb shownAt(QWidget* widget, QPoint point)
{
    QWidget* window = widget->window();
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
    return shown.pixel(widget->mapTo(window, point) * window->devicePixelRatioF());
}

// The colour a style sheet gave a label's or a button's text.
QRgb textColour(QWidget* widget)
{
    if (!widget)
        return 0;
    widget->ensurePolished();
    return widget->palette().color(widget->foregroundRole()).rgba();
}

// Whether an action button shows its focus ring by the game's rule.
bool showsRing(QAbstractButton* button)
{
    auto* ringed = qobject_cast<FocusRingButton*>(button);
    return ringed && ringed->showsKeyboardFocus();
}

bool near(QRgb a, QRgb b, int tolerance = 3)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The pixels just outside a button of the action bar, as the bar shows them: outwards from the
// middle of its top edge, then from the middle of its left edge ('#' bright, '.' not), then its
// square corner a ring's width out and a point just inside that corner.
QString ringProfile(QWidget* bar, QWidget* button)
{
    const QImage image = bar->grab().toImage();
    const qreal ratio = bar->devicePixelRatioF();
    const QRect box = button->geometry();
    const auto mark = [&](QPoint point) {
        const QRgb colour = image.pixel(point * ratio);
        return qRed(colour) > 200 && qGreen(colour) > 200 && qBlue(colour) > 200 ? u'#' : u'.';
    };
    QString profile;
    for (int out = 1; out <= 5; ++out)
        profile += mark(QPoint(box.center().x(), box.top() - out));
    profile += u' ';
    for (int out = 1; out <= 5; ++out)
        profile += mark(QPoint(box.left() - out, box.center().y()));
    profile += u' ';
    profile += mark(box.topLeft() - QPoint(3, 3));
    profile += mark(box.topLeft() + QPoint(1, 1));
    return profile;
}

// The whole application with a stacked game, started from the setup screen like a player.
class Session {
public:
    explicit Session(RootOptions options, const QString& language = QStringLiteral("en"))
    {
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start(std::move(options));
    }

    // Each step returns what stood in the way, or an empty string; see REQUIRE_OK.
    [[nodiscard]] QString startWithBank(std::int64_t bank)
    {
        auto* setup = fixture.screen<SetupScreen>();
        if (!setup)
            return QStringLiteral("the setup screen is not on show");
        setup->bankField()->setText(QString::number(bank));
        if (const QString problem = clickWidget(setup->startButton()); !problem.isEmpty())
            return problem;
        AppFixture::settle();
        return fixture.screen<GameScreen>() ? QString() : QStringLiteral("the table did not open");
    }

    GameScreen* screen() { return fixture.screen<GameScreen>(); }
    const GameState& state() { return fixture.game().state(); }
    QString text(std::string_view key) { return fixture.localisation().text(key); }

    [[nodiscard]] QString press(TableCommand command)
    {
        const QString problem = pressCommand(screen(), command);
        AppFixture::settle();
        return problem;
    }

    [[nodiscard]] QString addChip(int amount)
    {
        const QString problem = clickWidget(chipButton(amount));
        AppFixture::settle();
        return problem.isEmpty() ? problem : QStringLiteral("chip %1: %2").arg(amount).arg(problem);
    }

    QAbstractButton* chipButton(int amount)
    {
        auto* bet = screen() ? screen()->findChild<BetControls*>() : nullptr;
        return bet ? bet->chip(amount) : nullptr;
    }

    // The commands of the action bar on show.
    QList<TableCommand> actionButtons()
    {
        QList<TableCommand> shown;
        for (TableCommand command : {TableCommand::confirmBet, TableCommand::draw, TableCommand::stop}) {
            if (screen()->control(command)->isVisible())
                shown << command;
        }
        return shown;
    }

    AppFixture fixture;
};

}  // namespace

class GameScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    // A round from the first chip to each of the five outcomes, then on to the next round.
    void roundEndsInEachOutcome_data()
    {
        QTest::addColumn<Deck>("deck");
        QTest::addColumn<QList<TableCommand>>("moves");
        QTest::addColumn<QString>("outcomeKey");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QString>("bankAfter");

        // Player's first card, dealer's first card, player's second card, then what is drawn.
        QTest::newRow("instant win 10+11")
            << Deck{10, 5, 11} << QList<TableCommand>{} << QStringLiteral("instant_win") << int(icons::star)
            << QRgb(0xFF388E3C) << QStringLiteral("$125");
        QTest::newRow("player wins 19 against 17")
            << Deck{10, 10, 9, 7} << QList<TableCommand>{TableCommand::stop} << QStringLiteral("you_win") << int(icons::trophy)
            << QRgb(0xFF388E3C) << QStringLiteral("$125");
        QTest::newRow("dealer busts drawing from 14")
            << Deck{10, 8, 9, 6, 10} << QList<TableCommand>{TableCommand::stop} << QStringLiteral("dealer_busted")
            << int(icons::trophy) << QRgb(0xFF388E3C) << QStringLiteral("$125");
        QTest::newRow("player busts drawing an 8 on 19")
            << Deck{10, 5, 9, 8} << QList<TableCommand>{TableCommand::draw} << QStringLiteral("bust") << int(icons::cross)
            << QRgb(0xFFC62828) << QStringLiteral("$75");
        QTest::newRow("dealer's 18 beats 17")
            << Deck{10, 10, 7, 8} << QList<TableCommand>{TableCommand::stop} << QStringLiteral("dealer_wins")
            << int(icons::person) << QRgb(0xFFC62828) << QStringLiteral("$75");
    }

    void roundEndsInEachOutcome()
    {
        QFETCH(Deck, deck);
        QFETCH(QList<TableCommand>, moves);
        QFETCH(QString, outcomeKey);
        QFETCH(int, icon);
        QFETCH(QRgb, fill);
        QFETCH(QString, bankAfter);

        Session session(stackedGame({deck, {3, 4}}));
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();

        // Betting: one wide confirm button, disabled until there is a stake.
        QCOMPARE(labelText(screen, "bankBadgeValue"), QStringLiteral("$100"));
        QCOMPARE(labelText(screen, "roundBadgeValue"), QStringLiteral("1"));
        QCOMPARE(session.actionButtons(), QList<TableCommand>{TableCommand::confirmBet});
        auto* confirm = screen->control(TableCommand::confirmBet);
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(confirm->text(), session.text(text_keys::drawCard));
        QVERIFY(!shows(screen, "resultBanner"));

        REQUIRE_OK(session.addChip(25));
        QVERIFY(confirm->isEnabled());
        // The stake is not taken from the bank while it is built.
        QCOMPARE(labelText(screen, "bankBadgeValue"), QStringLiteral("$100"));
        REQUIRE_OK(session.press(TableCommand::confirmBet));

        if (outcomeKey != QStringLiteral("instant_win")) {
            QCOMPARE(session.actionButtons(), (QList<TableCommand>{TableCommand::draw, TableCommand::stop}));
            auto* draw = screen->control(TableCommand::draw);
            auto* stop = screen->control(TableCommand::stop);
            QCOMPARE(draw->text(), session.text(text_keys::drawCard));
            QCOMPARE(stop->text(), session.text(text_keys::stop));
            QCOMPARE(draw->width(), stop->width());
            QCOMPARE(stop->geometry().left() - draw->geometry().right() - 1, 12);
            for (TableCommand move : moves)
                REQUIRE_OK(session.press(move));
        }

        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(labelText(screen, "bankBadgeValue"), bankAfter);
        QCOMPARE(labelText(screen, "roundBadgeValue"), QStringLiteral("1"));
        QVERIFY(session.actionButtons().isEmpty());
        QCOMPARE(find(screen, "actionBar")->height(), 12);

        QWidget* banner = find(screen, "resultBanner");
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(labelText(screen, "resultBannerText"), session.text(outcomeKey.toStdString()));
        auto* bannerIcon = screen->findChild<IconView*>(QStringLiteral("resultBannerIcon"));
        QVERIFY(bannerIcon && bannerIcon->isVisible());
        QCOMPARE(int(bannerIcon->glyph()), icon);
        // The banner is the last band, below the action bar, with 12 free at the sides and bottom.
        QWidget* table = find(screen, "gameTable");
        const QRect bannerArea(banner->mapTo(table, QPoint()), banner->size());
        QVERIFY(bannerArea.top() >= find(screen, "actionBar")->mapTo(table, QPoint()).y() + 12);
        QCOMPARE(bannerArea.bottom(), table->height() - 1);
        QWidget* box = find(screen, "resultBannerBox");
        QCOMPARE(box->geometry(), banner->rect().adjusted(12, 0, -12, -12));
        // Its fill, just inside the gold border.
        QVERIFY(near(pixelAt(box, QPoint(box->width() / 2, 4)), fill));

        REQUIRE_OK(session.press(TableCommand::nextRound));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::playerBetting));
        QVERIFY(!shows(screen, "resultBanner"));
        QCOMPARE(labelText(screen, "roundBadgeValue"), QStringLiteral("2"));
        QCOMPARE(labelText(screen, "bankBadgeValue"), bankAfter);
        QCOMPARE(session.actionButtons(), QList<TableCommand>{TableCommand::confirmBet});
        QVERIFY(!screen->control(TableCommand::confirmBet)->isEnabled());
    }

    // Each command of the table has a control of its own, which carries the command's name; the
    // banner's and the game-over view's exist only while those are up.
    void everyCommandHasAControlOfItsOwn()
    {
        // Player 2 and 9 (11, elvarun offered), dealer 5; the 11 drawn next breaks the hand and
        // takes the whole bank, so the banner and then the game-over view come up.
        Session session(stackedGame({{2, 5, 9, 11}}));
        REQUIRE_OK(session.startWithBank(10));
        REQUIRE_OK(session.addChip(10));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        GameScreen* screen = session.screen();

        const auto check = [screen](TableCommand command) -> QString {
            const QAbstractButton* control = screen->control(command);
            if (!control)
                return QStringLiteral("no control for %1").arg(objectNameOf(command));
            if (control->objectName() != objectNameOf(command))
                return QStringLiteral("%1 is named %2").arg(objectNameOf(command), control->objectName());
            return {};
        };
        std::set<const QAbstractButton*> lasting;
        for (TableCommand command : allTableCommands) {
            if (command == TableCommand::nextRound || command == TableCommand::playAgain) {
                QVERIFY(!screen->control(command));
                continue;
            }
            REQUIRE_OK(check(command));
            QVERIFY2(lasting.insert(screen->control(command)).second, qPrintable(objectNameOf(command)));
        }
        QCOMPARE(lasting.size(), allTableCommands.size() - 2);

        REQUIRE_OK(session.press(TableCommand::draw));
        REQUIRE_OK(check(TableCommand::nextRound));
        QVERIFY(!lasting.count(screen->control(TableCommand::nextRound)));
        QVERIFY(!screen->control(TableCommand::playAgain));

        REQUIRE_OK(session.press(TableCommand::nextRound));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::gameOver));
        REQUIRE_OK(check(TableCommand::playAgain));
        QVERIFY(!lasting.count(screen->control(TableCommand::playAgain)));
        QVERIFY(!screen->control(TableCommand::nextRound));
    }

    void confirmFollowsTheStake()
    {
        Session session(stackedGame({{10, 5, 9}}));
        REQUIRE_OK(session.startWithBank(12));
        GameScreen* screen = session.screen();
        auto* confirm = screen->control(TableCommand::confirmBet);
        QVERIFY(!confirm->isEnabled());
        // Just below the button, where only its raised shadow reaches.
        const QPoint belowConfirm(confirm->width() / 2, confirm->height() + 2);
        const QRgb bare = shownAt(confirm, belowConfirm);

        // Disabled, it does nothing when pressed.
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::playerBetting));

        REQUIRE_OK(session.addChip(1));
        QVERIFY(confirm->isEnabled());
        // Enabled, it is raised; disabled again, its shadow is gone.
        const QRgb shaded = shownAt(confirm, belowConfirm);
        QVERIFY2(qGray(shaded) + 8 < qGray(bare), qPrintable(QColor(shaded).name() + u' ' + QColor(bare).name()));
        QAbstractButton* clear = screen->findChild<BetControls*>()->clearButton();
        QVERIFY(clear->isVisible());
        CLICK(clear);
        AppFixture::settle();
        QCOMPARE(session.state().currentBet, std::int64_t(0));
        QVERIFY(!confirm->isEnabled());
        QVERIFY(near(shownAt(confirm, belowConfirm), bare));
    }

    // A dealer's win that takes the last of the bank ends the game at once; a bust with the
    // last of the bank shows its banner first.
    void emptyBankEndsTheGame_data()
    {
        QTest::addColumn<Deck>("deck");
        QTest::addColumn<TableCommand>("move");
        QTest::addColumn<bool>("bannerFirst");
        QTest::newRow("dealer wins") << Deck{10, 10, 7, 8} << TableCommand::stop << false;
        QTest::newRow("player busts") << Deck{10, 5, 9, 8} << TableCommand::draw << true;
    }

    void emptyBankEndsTheGame()
    {
        QFETCH(Deck, deck);
        QFETCH(TableCommand, move);
        QFETCH(bool, bannerFirst);

        Session session(stackedGame({deck}));
        REQUIRE_OK(session.startWithBank(10));
        GameScreen* screen = session.screen();
        bool bannerSeen = false;
        QObject::connect(&session.fixture.game(), &GameNotifier::stateChanged, screen,
                         [&] { bannerSeen = bannerSeen || shows(screen, "resultBanner"); });

        REQUIRE_OK(session.addChip(10));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        REQUIRE_OK(session.press(move));

        QCOMPARE(bannerSeen, bannerFirst);
        if (bannerFirst) {
            QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::roundResult));
            QCOMPARE(labelText(screen, "bankBadgeValue"), QStringLiteral("$0"));
            QCOMPARE(labelText(screen, "resultBannerText"), session.text(text_keys::bust));
            QWidget* box = find(screen, "resultBannerBox");
            QVERIFY(near(pixelAt(box, QPoint(box->width() / 2, 4)), 0xFFC62828));
            REQUIRE_OK(session.press(TableCommand::nextRound));
        }

        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::gameOver));
        QWidget* gameOver = find(screen, "gameOverView");
        QVERIFY(gameOver && gameOver->isVisible());
        QCOMPARE(gameOver->size(), screen->size());
        QVERIFY(!shows(screen, "topBar"));
        QVERIFY(!shows(screen, "resultBanner"));
        QCOMPARE(labelText(screen, "gameOverBank"), session.text(text_keys::bank) + QStringLiteral(": $0"));
        QCOMPARE(labelText(screen, "gameOverTitle"), session.text(text_keys::gameOver));
        QCOMPARE(screen->control(TableCommand::playAgain)->text(), session.text(text_keys::playAgain));

        REQUIRE_OK(session.press(TableCommand::playAgain));
        QCOMPARE(session.fixture.router().currentPath(), QStringLiteral("/"));
        QCOMPARE(session.fixture.router().paths(), QStringList{"/"});
        auto* setup = session.fixture.screen<SetupScreen>();
        QVERIFY(setup);
        QCOMPARE(setup->bankField()->text(), QStringLiteral("1000"));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::setup));
        QCOMPARE(session.state().bank, std::int64_t(1000));
    }

    // No game running: the page is empty for one frame, then the setup screen.
    void gameWithoutAGameReturnsToSetup()
    {
        AppFixture fixture;
        fixture.start(stackedGame({{10, 5, 9}}));
        fixture.router().go(QStringLiteral("/game"));
        QPointer<GameScreen> screen = fixture.screen<GameScreen>();
        QVERIFY(screen);
        QVERIFY(!shows(screen, "gameTable"));
        QVERIFY(!shows(screen, "gameOverView"));
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));

        AppFixture::settle();
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/"));
        QCOMPARE(fixture.router().paths(), QStringList{"/"});
        QVERIFY(fixture.screen<SetupScreen>());
        QVERIFY(!screen);  // the game screen is gone
    }

    // The top bar reads from the start edge: bank, round, gear; mirrored in Hebrew.
    void topBarFollowsReadingDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("bankAtLeft");
        QTest::newRow("English") << QStringLiteral("en") << true;
        QTest::newRow("Hebrew") << QStringLiteral("he") << false;
    }

    void topBarFollowsReadingDirection()
    {
        QFETCH(QString, language);
        QFETCH(bool, bankAtLeft);

        // Starting in the other language proves the switch moves the bar in place.
        const QString other = language == QStringLiteral("en") ? QStringLiteral("he") : QStringLiteral("en");
        Session session(stackedGame({{10, 5, 9}}), other);
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();
        QWidget* bank = find(screen, "bankBadgeValue");
        QWidget* round = find(screen, "roundBadgeValue");
        QWidget* gear = screen->control(TableCommand::openSettings);

        session.fixture.localisation().changeLanguage(language);
        AppFixture::settle();
        QCOMPARE(session.screen(), screen);
        QCOMPARE(find(screen, "bankBadgeValue"), bank);

        const auto span = [screen](QWidget* widget) {
            const int left = widget->mapTo(screen, QPoint()).x();
            return std::pair{left, left + widget->width()};
        };
        const auto [bankLeft, bankRight] = span(bank->parentWidget());
        const auto [roundLeft, roundRight] = span(round->parentWidget());
        const auto [gearLeft, gearRight] = span(gear);
        if (bankAtLeft) {
            QVERIFY(bankLeft < roundLeft && roundLeft < gearLeft);
            QVERIFY(bankLeft < 20 && gearRight > screen->width() - 20);
            QVERIFY(qAbs((roundLeft - bankRight) - (gearLeft - roundRight)) <= 1);
        } else {
            QVERIFY(gearLeft < roundLeft && roundLeft < bankLeft);
            QVERIFY(gearLeft < 20 && bankRight > screen->width() - 20);
            QVERIFY(qAbs((roundLeft - gearRight) - (bankLeft - roundRight)) <= 1);
        }
        QCOMPARE(gear->toolTip(), session.text(text_keys::language));
        QCOMPARE(labelText(screen, "bankBadgeValueCaption"), session.text(text_keys::bank));
        QCOMPARE(screen->control(TableCommand::confirmBet)->text(), session.text(text_keys::drawCard));
    }

    // The dealer's and the player's bands share the free height 5 : 7, and neither is
    // squeezed below what its content needs, from the smallest window to a large one.
    void bandsShareTheFreeHeight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<TableCommand>>("moves");
        const QList<QSize> sizes{{480, 640}, {1000, 800}, {1600, 1000}};
        for (const QSize& size : sizes) {
            const QByteArray name = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
            QTest::newRow(name + " betting") << size << QList<TableCommand>{};
            QTest::newRow(name + " elvarun offered") << size << QList<TableCommand>{TableCommand::confirmBet};
            QTest::newRow(name + " round result")
                << size << QList<TableCommand>{TableCommand::confirmBet, TableCommand::draw, TableCommand::draw, TableCommand::stop};
        }
    }

    void bandsShareTheFreeHeight()
    {
        QFETCH(QSize, size);
        QFETCH(QList<TableCommand>, moves);
        Session session(stackedGame({{2, 5, 9, 1, 1, 10, 3}}));
        session.fixture.root().resize(size);
        REQUIRE_OK(session.startWithBank(100));
        REQUIRE_OK(session.addChip(5));
        for (TableCommand move : moves)
            REQUIRE_OK(session.press(move));
        AppFixture::settle();

        GameScreen* screen = session.screen();
        QWidget* dealer = find(screen, "dealerBand");
        QWidget* player = find(screen, "playerBand");
        QVERIFY(dealer->height() > 0 && player->height() > 0);
        QVERIFY2(qAbs(dealer->height() * 7 - player->height() * 5) <= 12,
                 qPrintable(QStringLiteral("%1 : %2").arg(dealer->height()).arg(player->height())));
        for (QWidget* band : {dealer, player})
            QVERIFY(band->height() >= band->minimumSizeHint().height());
        if (moves.size() == 1)
            QVERIFY(screen->control(TableCommand::elvarun) && screen->control(TableCommand::elvarun)->isVisible());
    }

    // A language switch while the banner is up changes its texts, not the banner.
    void languageSwitchKeepsTheBanner()
    {
        Session session(stackedGame({{10, 5, 11}}));
        REQUIRE_OK(session.startWithBank(100));
        REQUIRE_OK(session.addChip(5));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        GameScreen* screen = session.screen();
        QPointer<QWidget> banner = find(screen, "resultBanner");
        QVERIFY(banner);

        session.fixture.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(find(screen, "resultBanner"), banner.data());
        QCOMPARE(labelText(screen, "resultBannerText"), session.text(text_keys::instantWin));
        QCOMPARE(screen->control(TableCommand::nextRound)->text(), session.text(text_keys::nextRound));
        QVERIFY(session.text(text_keys::instantWin) != QStringLiteral("Instant win!"));
        QVERIFY(banner->isRightToLeft());
    }

    void paletteChangeRepaintsTheTable()
    {
        Session session(stackedGame({{10, 5, 9}}));
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();
        QWidget* table = find(screen, "gameTable");
        // A point of bare table: the left inset of the dealer's band.
        const QPoint probe(3, table->height() / 4);
        const auto expected = [&] {
            QImage image(table->size(), QImage::Format_RGB32);
            QPainter painter(&image);
            painter.fillRect(image.rect(), session.fixture.palette().palette().gradient(table->height()));
            return image.pixel(probe);
        };

        const QRgb before = pixelAt(table, probe);
        QVERIFY(near(before, expected()));
        session.fixture.palette().setPalette(2);
        AppFixture::settle();
        const QRgb after = pixelAt(table, probe);
        QVERIFY(near(after, expected()));
        QVERIFY(!near(before, after, 10));
    }

    // The badges' texts and the action bar's fills and borders, in the colours of the table.
    void barsWearTheirColours()
    {
        Session session(stackedGame({{10, 5, 9}}));
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();
        QCOMPARE(textColour(find(screen, "bankBadgeValue")), QRgb(0xFFD4AF37));
        QCOMPARE(textColour(find(screen, "roundBadgeValue")), QRgb(0xB3FFFFFF));
        QCOMPARE(textColour(find(screen, "bankBadgeValueCaption")), QRgb(0x8AFFFFFF));
        QCOMPARE(textColour(find(screen, "roundBadgeValueCaption")), QRgb(0x8AFFFFFF));

        // The middle of a button's left edge is its border; a little further in, its fill.
        QWidget* bar = find(screen, "actionBar");
        const auto edgeAndFill = [bar, screen](TableCommand command) {
            QWidget* button = screen->control(command);
            const QImage image = bar->grab().toImage();
            const qreal ratio = bar->devicePixelRatioF();
            const QPoint middleLeft(button->geometry().left(), button->geometry().center().y());
            return std::pair{image.pixel(middleLeft * ratio), image.pixel((middleLeft + QPoint(6, 0)) * ratio)};
        };
        REQUIRE_OK(session.addChip(10));
        auto [edge, fill] = edgeAndFill(TableCommand::confirmBet);
        QVERIFY2(near(fill, 0xFF8B0000), qPrintable(QColor(fill).name()));
        QVERIFY2(near(edge, 0xFFD4AF37, 12), qPrintable(QColor(edge).name()));

        REQUIRE_OK(session.press(TableCommand::confirmBet));
        std::tie(edge, fill) = edgeAndFill(TableCommand::draw);
        QVERIFY2(near(fill, 0xFF8B0000), qPrintable(QColor(fill).name()));
        QVERIFY2(near(edge, 0xFFD4AF37, 12), qPrintable(QColor(edge).name()));
        std::tie(edge, fill) = edgeAndFill(TableCommand::stop);
        QVERIFY2(near(fill, 0xFF2C3E50), qPrintable(QColor(fill).name()));
        // White at 38 % over the fill.
        const auto over = [](int channel) { return qRound(channel + (255 - channel) * 0x62 / 255.0); };
        const QRgb outline = qRgb(over(0x2C), over(0x3E), over(0x50));
        QVERIFY2(near(edge, outline, 24), qPrintable(QColor(edge).name() + u' ' + QColor(outline).name()));
        for (TableCommand command : {TableCommand::draw, TableCommand::stop})
            QCOMPARE(textColour(screen->control(command)), QRgb(0xFFFFFFFF));
    }

    // The game-over view is painted with the chosen palette and follows a change of it.
    void gameOverFollowsThePalette()
    {
        Session session(stackedGame({{10, 10, 7, 8}}));
        REQUIRE_OK(session.startWithBank(10));
        REQUIRE_OK(session.addChip(10));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        REQUIRE_OK(session.press(TableCommand::stop));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::gameOver));
        QWidget* view = find(session.screen(), "gameOverView");
        QVERIFY(view && view->isVisible());
        QCOMPARE(textColour(find(view, "gameOverTitle")), QRgb(0xFFD4AF37));
        QCOMPARE(textColour(find(view, "gameOverBank")), QRgb(0xB3FFFFFF));

        // Bare page near the top, and near the bottom where a gradient has moved on.
        const QList<QPoint> probes{{3, 3}, {3, view->height() - 4}};
        const auto expected = [&](QPoint probe) {
            QImage image(view->size(), QImage::Format_RGB32);
            QPainter painter(&image);
            painter.fillRect(image.rect(), session.fixture.palette().palette().gradient(view->height()));
            return image.pixel(probe);
        };
        QList<QRgb> before;
        for (const QPoint& probe : probes) {
            before << pixelAt(view, probe);
            QVERIFY2(near(before.last(), expected(probe)), qPrintable(QColor(before.last()).name()));
        }
        session.fixture.palette().setPalette(2);
        AppFixture::settle();
        QVERIFY(find(session.screen(), "gameOverView") == view);
        for (int n = 0; n < probes.size(); ++n) {
            const QRgb after = pixelAt(view, probes[n]);
            QVERIFY2(near(after, expected(probes[n])), qPrintable(QColor(after).name()));
            QVERIFY(!near(before[n], after, 10));
        }
    }

    // Clicks that land after the phase has moved on change nothing.
    void staleClicksDoNothing()
    {
        Session session(stackedGame({{10, 5, 9, 8}, {3, 4}}));
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();
        REQUIRE_OK(session.addChip(5));
        auto* confirm = screen->control(TableCommand::confirmBet);
        confirm->click();
        confirm->click();
        QCOMPARE(session.state().playerHand.size(), std::size_t(2));

        auto* draw = screen->control(TableCommand::draw);
        auto* stop = screen->control(TableCommand::stop);
        draw->click();  // 27: bust
        const GameState settled = session.state();
        QCOMPARE(phaseName(settled.phase), phaseName(GamePhase::roundResult));
        draw->click();
        stop->click();
        confirm->click();
        QCOMPARE(summary(session.state()), summary(settled));

        QPointer<QAbstractButton> next = screen->control(TableCommand::nextRound);
        next->click();
        QCOMPARE(session.state().roundNumber, 2);
        // The banner is on its way out; a second click must not deal round 3.
        QVERIFY(next);
        next->click();
        AppFixture::settle();
        QCOMPARE(session.state().roundNumber, 2);
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::playerBetting));
        QVERIFY(!next);
    }

    // Focus rings are for keyboard users; a click never leaves one behind.
    void focusRingFollowsTheKeyboard()
    {
        Session session(stackedGame({{2, 5, 9, 7, 10}}));
        REQUIRE_OK(session.startWithBank(100));
        REQUIRE_OK(session.addChip(5));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        GameScreen* screen = session.screen();
        QWidget* window = screen->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* draw = screen->control(TableCommand::draw);
        // The confirmed bet gave draw the focus, after a click: no ring.
        QVERIFY(draw->hasFocus());
        QVERIFY(!showsRing(draw));

        // Round the Tab chain and back: a ring.
        QTest::keyClick(draw, Qt::Key_Tab);
        for (int i = 0; i < 30 && !draw->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        QVERIFY(draw->hasFocus());
        QVERIFY(showsRing(draw));

        // Focus that arrives after a click (handed on by a control that hid) shows no ring.
        draw->clearFocus();
        REQUIRE_OK(session.addChip(1));
        draw->setFocus(Qt::TabFocusReason);
        QVERIFY(draw->hasFocus());
        QVERIFY(!showsRing(draw));

        // Stopping hides the focused button; the focus is not passed to the gear but goes on to
        // the banner's button, still without a ring.
        REQUIRE_OK(session.press(TableCommand::stop));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::roundResult));
        auto* next = screen->control(TableCommand::nextRound);
        QVERIFY(next->hasFocus());
        QVERIFY(!showsRing(next));
    }

    // Draw, stop and the confirm button show the chips' focus ring after a key: 2 pixels of the
    // same colour, 2 pixels clear of the button, round at the corners as the button is. Focus
    // that arrives after a click shows none.
    void actionButtonsShowTheChipsRing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<TableCommand>("command");
        for (const char* language : {"en", "he"}) {
            for (TableCommand command : {TableCommand::confirmBet, TableCommand::draw, TableCommand::stop})
                QTest::addRow("%s, %s", language, qPrintable(objectNameOf(command)))
                    << QString::fromLatin1(language) << command;
        }
    }

    void actionButtonsShowTheChipsRing()
    {
        QFETCH(QString, language);
        QFETCH(TableCommand, command);
        Session session(stackedGame({{2, 5, 9, 7, 10}}), language);
        REQUIRE_OK(session.startWithBank(100));
        REQUIRE_OK(session.addChip(5));
        if (command != TableCommand::confirmBet)
            REQUIRE_OK(session.press(TableCommand::confirmBet));
        GameScreen* screen = session.screen();
        QWidget* window = screen->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QAbstractButton* button = screen->control(command);
        QVERIFY(button && button->isVisible());
        QWidget* bar = button->parentWidget();
        const QString none = QStringLiteral("..... ..... ..");
        // The focus that the deal or the bet gave it came after a click: no ring.
        QCOMPARE(ringProfile(bar, button), none);

        if (button->hasFocus())
            QTest::keyClick(button, Qt::Key_Tab);
        for (int i = 0; i < 30 && !button->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QCOMPARE(ringProfile(bar, button), QStringLiteral("..##. ..##. .#"));
        // The chips' colour over whatever lies below.
        const QImage image = bar->grab().toImage();
        const QPoint onRing(button->geometry().center().x(), button->geometry().top() - 3);
        const QRgb below = image.pixel(onRing - QPoint(0, 3));
        const QRgb ring = look::ring::around.color;
        const auto blend = [&](int (*part)(QRgb)) {
            return (part(ring) * qAlpha(ring) + part(below) * (255 - qAlpha(ring)) + 127) / 255;
        };
        QVERIFY(near(image.pixel(onRing), qRgb(blend(qRed), blend(qGreen), blend(qBlue)), 4));

        // Focus handed on after a click: no ring.
        button->clearFocus();
        QTest::mouseClick(find(screen, "dealerBand"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        QCOMPARE(ringProfile(bar, button), none);
    }

    // The dealer's turn runs on real timers while the settings screen covers the table.
    void dealerFinishesBehindTheSettings()
    {
        Session session(stackedGame({{10, 10, 9, 7}}, 0.99, true));
        REQUIRE_OK(session.startWithBank(100));
        GameScreen* screen = session.screen();
        REQUIRE_OK(session.addChip(10));
        REQUIRE_OK(session.press(TableCommand::confirmBet));
        REQUIRE_OK(session.press(TableCommand::stop));
        QCOMPARE(phaseName(session.state().phase), phaseName(GamePhase::dealerTurn));
        QVERIFY(session.actionButtons().isEmpty());

        REQUIRE_OK(session.press(TableCommand::openSettings));
        QCOMPARE(session.fixture.router().paths(), (QStringList{"/game", "/settings"}));
        QTRY_COMPARE_WITH_TIMEOUT(phaseName(session.state().phase), phaseName(GamePhase::roundResult), 10000);

        session.fixture.router().back();
        AppFixture::settle();
        QCOMPARE(session.screen(), screen);
        QVERIFY(screen->isVisible());
        QCOMPARE(labelText(screen, "resultBannerText"), session.text(text_keys::youWin));
        QCOMPARE(labelText(screen, "bankBadgeValue"), QStringLiteral("$110"));
    }
};

QTEST_MAIN(GameScreenTest)
#include "tst_game_screen.moc"
