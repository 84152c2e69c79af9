#include "screens/game_screen.h"

#include "screens/table_shortcuts.h"

#include "models/game_state.h"
#include "platform/app_context.h"
#include "platform/localisation.h"
#include "platform/router.h"
#include "platform/state_scope.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "widgets/bet_controls.h"
#include "widgets/dealer_area.h"
#include "widgets/gradient_background.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/player_area.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <optional>

namespace dovrinel {

namespace {

// Colours of the table's frame, bars, banner and game-over view.
constexpr QRgb roundValueColor = 0xB3FFFFFF;
constexpr QRgb captionColor = 0x8AFFFFFF;
constexpr QRgb ruleColor = 0x3DFFFFFF;
constexpr QRgb drawFill = 0xFF8B0000;
constexpr QRgb stopFill = 0xFF2C3E50;
constexpr QRgb stopBorder = 0x62FFFFFF;
constexpr QRgb wonFill = 0xFF388E3C;
constexpr QRgb lostFill = 0xFFC62828;
constexpr QRgb bankLineColor = 0xB3FFFFFF;

constexpr int bannerAnimationMs = 300;

// "rgba(r, g, b, a)" for style sheets.
QString css(QRgb color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

QString money(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

// A raised look: a soft shadow under the button, gone while it is disabled.
void addRaisedLook(QPushButton* button)
{
    auto* shadow = new QGraphicsDropShadowEffect(button);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 110));
    button->setGraphicsEffect(shadow);
}

void followEnabled(QPushButton* button, bool enabled)
{
    button->setEnabled(enabled);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (QGraphicsEffect* effect = button->graphicsEffect())
        effect->setEnabled(enabled);
}

// Remembers whether the player last used the keyboard or the pointer, so that focus rings
// show for keyboard users only (a click that hides a focused button hands the focus on).
class InputModality : public QObject {
public:
    static bool keyboard()
    {
        static QPointer<InputModality> instance;
        if (!instance && qApp) {
            instance = new InputModality(qApp);
            qApp->installEventFilter(instance);
        }
        return instance && instance->keyboard_;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            keyboard_ = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            keyboard_ = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    bool keyboard_ = false;
};

// A push button whose style sheet can tell keyboard focus ([keyboardFocus="true"]) apart.
class TableButton : public QPushButton {
public:
    explicit TableButton(QWidget* parent)
        : QPushButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        // Mouse clicks leave the focus where it was; the keyboard still reaches the button.
        setFocusPolicy(Qt::TabFocus);
        setAutoDefault(false);
        InputModality::keyboard();
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        showRing(InputModality::keyboard());
        QPushButton::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        showRing(false);
        QPushButton::focusOutEvent(event);
    }

private:
    void showRing(bool ring)
    {
        if (property("keyboardFocus").toBool() == ring)
            return;
        setProperty("keyboardFocus", ring);
        style()->unpolish(this);
        style()->polish(this);
    }
};

// One of the action bar's buttons: a rounded box with a bold white label.
QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent)
{
    const QColor base = QColor::fromRgba(fill);
    auto* button = new TableButton(parent);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %2; border-radius: 12px;"
                       " font-size: 17px; font-weight: bold; padding: 14px 16px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton[keyboardFocus=\"true\"] { border: 1px solid white; }"
                       "QPushButton:disabled { background: rgba(255, 255, 255, 31); color: rgba(255, 255, 255, 97);"
                       " border: 1px solid rgba(255, 255, 255, 31); }")
            .arg(css(fill), css(border), base.lighter(125).name(), base.darker(130).name()));
    addRaisedLook(button);
    return button;
}

// A gold button with a black bold label (next round, play again). The focus ring takes its
// width from the padding, so the button keeps its size.
QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent)
{
    auto* button = new TableButton(parent);
    button->setObjectName(objectName);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: #D4AF37; color: black; border: none; border-radius: %1px;"
                       " font-size: %2px; font-weight: bold; padding: %3px %4px; }"
                       "QPushButton:hover { background: #E0BE4E; }"
                       "QPushButton:pressed { background: #B8962C; }"
                       "QPushButton[keyboardFocus=\"true\"] { border: 2px solid white; padding: %5px %6px; }")
            .arg(radius)
            .arg(fontSize)
            .arg(padding.height())
            .arg(padding.width())
            .arg(padding.height() - 2)
            .arg(padding.width() - 2));
    return button;
}

QFrame* makeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("tableRule"));
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(css(ruleColor)));
    return rule;
}

// An inset box around a band. A flexible band asks for no more than its minimum, so the
// column shares the free height by the bands' weights alone, yet never squeezes a band
// below what its content needs.
class Band : public QWidget {
public:
    Band(QWidget* content, const QMargins& margins, bool flexible, QWidget* parent)
        : QWidget(parent)
        , flexible_(flexible)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(margins);
        layout->setSpacing(0);
        layout->addWidget(content);
    }

    QSize sizeHint() const override
    {
        const QSize natural = QWidget::sizeHint();
        return flexible_ ? QSize(natural.width(), minimumSizeHint().height()) : natural;
    }

private:
    bool flexible_;
};

// ---------------------------------------------------------------------------------------
// Top bar

// A caption in small type above a value in large bold type.
class Badge : public QWidget {
public:
    Badge(const QString& valueObjectName, QRgb valueColor, QWidget* parent)
        : QWidget(parent)
        , caption_(new QLabel(this))
        , value_(new QLabel(this))
    {
        caption_->setObjectName(valueObjectName + QStringLiteral("Caption"));
        caption_->setAlignment(Qt::AlignCenter);
        caption_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(css(captionColor)));
        value_->setObjectName(valueObjectName);
        value_->setAlignment(Qt::AlignCenter);
        value_->setStyleSheet(
            QStringLiteral("color: %1; font-size: 22px; font-weight: bold;").arg(css(valueColor)));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(caption_);
        column->addWidget(value_);
    }

    void setTexts(const QString& caption, const QString& value)
    {
        caption_->setText(caption);
        value_->setText(value);
        value_->setAccessibleName(caption + QStringLiteral(" ") + value);
    }

private:
    QLabel* caption_;
    QLabel* value_;
};

// The bank, the round and the settings button, from the start edge to the end edge.
class TopBar : public QWidget {
public:
    TopBar(AppContext& context, QWidget* parent)
        : QWidget(parent)
        , context_(context)
        , bank_(new Badge(QStringLiteral("bankBadgeValue"), goldAccent, this))
        , round_(new Badge(QStringLiteral("roundBadgeValue"), roundValueColor, this))
        , settings_(new IconButton(icons::gear, QColor::fromRgba(roundValueColor), 26, this))
    {
        setObjectName(QStringLiteral("topBar"));
        settings_->setObjectName(QStringLiteral("settingsButton"));
        connect(settings_, &QAbstractButton::clicked, this,
                [this] { context_.router.push(QStringLiteral("/settings")); });

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        row->setSpacing(0);
        row->addWidget(bank_);
        row->addStretch(1);
        row->addWidget(round_);
        row->addStretch(1);
        row->addWidget(settings_);
    }

    void refresh(std::int64_t bank, int roundNumber)
    {
        const Localisation& texts = context_.localisation;
        bank_->setTexts(texts.text(text_keys::bank), money(bank));
        round_->setTexts(texts.text(text_keys::round), QString::number(roundNumber));
        settings_->setToolTip(texts.text(text_keys::language));
        settings_->setAccessibleName(texts.text(text_keys::language));
    }

private:
    AppContext& context_;
    Badge* bank_;
    Badge* round_;
    IconButton* settings_;
};

// ---------------------------------------------------------------------------------------
// Action bar

// The player's main commands: confirm the stake while betting, draw or stop in the turn.
class ActionButtons : public QWidget {
public:
    ActionButtons(AppContext& context, QWidget* parent)
        : QWidget(parent)
        , context_(context)
        , row_(new QHBoxLayout(this))
        , confirm_(makeActionButton(QStringLiteral("confirmBetButton"), drawFill, goldAccent, this))
        , draw_(makeActionButton(QStringLiteral("drawButton"), drawFill, goldAccent, this))
        , stop_(makeActionButton(QStringLiteral("stopButton"), stopFill, stopBorder, this))
    {
        setObjectName(QStringLiteral("actionBar"));
        row_->setSpacing(12);
        row_->addWidget(confirm_, 1);
        row_->addWidget(draw_, 1);
        row_->addWidget(stop_, 1);

        // Each operation checks the phase itself, so a click that lands after the phase
        // has moved on does nothing.
        GameNotifier& game = context_.scope.game();
        connect(confirm_, &QPushButton::clicked, &game, &GameNotifier::confirmBet);
        connect(draw_, &QPushButton::clicked, &game, &GameNotifier::playerDrawCard);
        connect(stop_, &QPushButton::clicked, &game, &GameNotifier::playerStop);
    }

    void refresh(const GameState& state)
    {
        const Localisation& texts = context_.localisation;
        for (QPushButton* button : {confirm_, draw_}) {
            button->setText(texts.text(text_keys::drawCard));
            button->setAccessibleName(texts.text(text_keys::drawCard));
        }
        stop_->setText(texts.text(text_keys::stop));
        stop_->setAccessibleName(texts.text(text_keys::stop));

        const bool betting = state.phase == GamePhase::playerBetting;
        const bool playing = state.phase == GamePhase::playerTurn;
        // A focused button that hides hands its focus on to the next control; after a click
        // that would only leave a stray focus mark somewhere else, so the focus is dropped.
        if (!InputModality::keyboard()) {
            for (QPushButton* button : {confirm_, draw_, stop_}) {
                const bool staysShown = button == confirm_ ? betting : playing;
                if (button->hasFocus() && !staysShown)
                    button->clearFocus();
            }
        }
        confirm_->setVisible(betting);
        followEnabled(confirm_, state.currentBet > 0);
        draw_->setVisible(playing);
        stop_->setVisible(playing);

        if (betting || playing) {
            row_->setContentsMargins(16, 8, 16, 12);
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            // No commands: an empty band 12 high.
            row_->setContentsMargins(0, 0, 0, 0);
            setFixedHeight(12);
        }
    }

private:
    AppContext& context_;
    QHBoxLayout* row_;
    QPushButton* confirm_;
    QPushButton* draw_;
    QPushButton* stop_;
};

// ---------------------------------------------------------------------------------------
// Result banner

struct OutcomeLook {
    std::string_view key;
    char16_t icon;
    QRgb fill;
};

OutcomeLook lookOf(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::instantWin:
        return {text_keys::instantWin, icons::star, wonFill};
    case RoundOutcome::playerWins:
        return {text_keys::youWin, icons::trophy, wonFill};
    case RoundOutcome::dealerBust:
        return {text_keys::dealerBusted, icons::trophy, wonFill};
    case RoundOutcome::playerBust:
        return {text_keys::bust, icons::cross, lostFill};
    case RoundOutcome::dealerWins:
        return {text_keys::dealerWins, icons::person, lostFill};
    }
    return {text_keys::dealerWins, icons::person, lostFill};
}

// The banner's rounded box: its fill glides to a new colour over 300 ms when it changes
// while the box is on screen.
class BannerBox : public QWidget {
public:
    explicit BannerBox(QWidget* parent)
        : QWidget(parent)
        , fade_(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("resultBannerBox"));
        fade_->setDuration(bannerAnimationMs);
        fade_->setEasingCurve(QEasingCurve::Linear);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            fill_ = value.value<QColor>();
            update();
        });
    }

    void setFill(const QColor& fill)
    {
        if (fill == target_)
            return;
        target_ = fill;
        if (isVisible() && fill_.isValid()) {
            fade_->stop();
            fade_->setStartValue(fill_);
            fade_->setEndValue(fill);
            fade_->start();
        } else {
            fill_ = fill;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr qreal border = 1.5;
        painter.setPen(QPen(QColor::fromRgba(goldAccent), border));
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 16, 16);
    }

private:
    QVariantAnimation* fade_;
    QColor fill_;
    QColor target_;
};

// The strip at the foot of the table that names the round's outcome and offers the next
// round. It shows nothing for a state without an outcome.
class ResultOverlay : public QWidget {
public:
    ResultOverlay(AppContext& context, QWidget* parent)
        : QWidget(parent)
        , context_(context)
        , margins_(new QVBoxLayout(this))
        , box_(new BannerBox(this))
        , icon_(new IconView(icons::star, 28, Qt::white, box_))
        , text_(new QLabel(box_))
        , next_(makeGoldButton(QStringLiteral("nextRoundButton"), 8, QSize(18, 10), 15, box_))
    {
        setObjectName(QStringLiteral("resultBanner"));
        icon_->setObjectName(QStringLiteral("resultBannerIcon"));
        text_->setObjectName(QStringLiteral("resultBannerText"));
        text_->setWordWrap(true);
        text_->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: bold;"));
        text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

        auto* row = new QHBoxLayout(box_);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(0);
        row->addWidget(icon_, 0, Qt::AlignVCenter);
        row->addSpacing(12);
        row->addWidget(text_, 1, Qt::AlignVCenter);
        row->addSpacing(12);
        row->addWidget(next_, 0, Qt::AlignVCenter);

        margins_->setSpacing(0);
        margins_->addWidget(box_);

        // nextRound deals whenever it is called, so a click that reaches a banner already on
        // its way out must not deal a round in the middle of the next one.
        connect(next_, &QPushButton::clicked, this, [&context = context_] {
            GameNotifier& game = context.scope.game();
            if (game.state().phase == GamePhase::roundResult)
                game.nextRound();
        });
    }

    void refresh(const GameState& state)
    {
        if (!state.roundOutcome) {
            box_->hide();
            margins_->setContentsMargins(0, 0, 0, 0);
            setProperty("outcomeKey", QString());
            return;
        }
        const OutcomeLook look = lookOf(*state.roundOutcome);
        const QString text = context_.localisation.text(look.key);
        margins_->setContentsMargins(12, 0, 12, 12);
        icon_->setGlyph(look.icon);
        text_->setText(text);
        next_->setText(context_.localisation.text(text_keys::nextRound));
        next_->setAccessibleName(next_->text());
        box_->setAccessibleName(text);
        box_->setFill(QColor::fromRgba(look.fill));
        box_->show();
        // What the banner stands for, for assistive tools and checks.
        setProperty("outcomeKey", QString::fromLatin1(look.key.data(), qsizetype(look.key.size())));
        setProperty("fillColor", QColor::fromRgba(look.fill));
    }

private:
    AppContext& context_;
    QVBoxLayout* margins_;
    BannerBox* box_;
    IconView* icon_;
    QLabel* text_;
    QPushButton* next_;
};

// ---------------------------------------------------------------------------------------
// Game over

// The page that replaces the table once the bank is gone: the final bank and a way to
// start again.
class GameOverScreen : public GradientBackground {
public:
    GameOverScreen(AppContext& context, QWidget* parent)
        : GradientBackground(context.scope.palette(), parent)
        , context_(context)
        , title_(new QLabel(this))
        , bankLine_(new QLabel(this))
        , playAgain_(makeGoldButton(QStringLiteral("playAgainButton"), 12, QSize(32, 16), 18, this))
    {
        setObjectName(QStringLiteral("gameOverView"));

        auto* icon = new IconView(icons::veryUnhappyFace, 64, QColor::fromRgba(goldAccent), this);
        icon->setObjectName(QStringLiteral("gameOverIcon"));

        title_->setObjectName(QStringLiteral("gameOverTitle"));
        title_->setAlignment(Qt::AlignCenter);
        title_->setWordWrap(true);
        title_->setStyleSheet(QStringLiteral("color: %1; font-size: 36px; font-weight: bold;").arg(css(goldAccent)));

        bankLine_->setObjectName(QStringLiteral("gameOverBank"));
        bankLine_->setAlignment(Qt::AlignCenter);
        bankLine_->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(css(bankLineColor)));

        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 32, 32, 32);
        column->setSpacing(0);
        column->addStretch(1);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addSpacing(16);
        column->addWidget(title_);
        column->addSpacing(8);
        column->addWidget(bankLine_);
        column->addSpacing(40);
        column->addWidget(playAgain_, 0, Qt::AlignHCenter);
        column->addStretch(1);

        connect(playAgain_, &QPushButton::clicked, this, [&context = context_] {
            GameNotifier& game = context.scope.game();
            // Only a finished game is restarted; a stale second click does nothing.
            if (game.state().phase != GamePhase::gameOver)
                return;
            game.restartGame();
            context.router.go(QStringLiteral("/"));
        });
    }

    void refresh(std::int64_t bank)
    {
        const Localisation& texts = context_.localisation;
        title_->setText(texts.text(text_keys::gameOver));
        bankLine_->setText(texts.text(text_keys::bank) + QStringLiteral(": ") + money(bank));
        playAgain_->setText(texts.text(text_keys::playAgain));
        playAgain_->setAccessibleName(playAgain_->text());
    }

private:
    AppContext& context_;
    QLabel* title_;
    QLabel* bankLine_;
    QPushButton* playAgain_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The screen

struct GameScreen::Views {
    QWidget* empty = nullptr;
    GradientBackground* table = nullptr;
    QVBoxLayout* column = nullptr;
    TopBar* topBar = nullptr;
    ActionButtons* actions = nullptr;
    QPointer<ResultOverlay> banner;
    QPointer<GameOverScreen> gameOver;
};

GameScreen::GameScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , pages_(new QStackedLayout(this))
    , views_(std::make_unique<Views>())
{
    setObjectName(QStringLiteral("gameScreen"));

    Views& v = *views_;
    v.empty = new QWidget(this);
    v.empty->setObjectName(QStringLiteral("gameScreenEmpty"));

    // The table's bands live as long as the screen; only the banner comes and goes.
    v.table = new GradientBackground(context_.scope.palette(), this);
    v.table->setObjectName(QStringLiteral("gameTable"));
    v.topBar = new TopBar(context_, v.table);
    auto* dealer = new DealerArea(context_, v.table);
    auto* bet = new BetControls(context_, v.table);
    auto* player = new PlayerArea(context_, v.table);
    v.actions = new ActionButtons(context_, v.table);

    v.column = new QVBoxLayout(v.table);
    v.column->setContentsMargins(0, 0, 0, 0);
    v.column->setSpacing(0);
    v.column->addWidget(v.topBar);
    v.column->addWidget(makeRule(v.table));
    auto* dealerBand = new Band(dealer, QMargins(12, 12, 12, 12), true, v.table);
    dealerBand->setObjectName(QStringLiteral("dealerBand"));
    auto* playerBand = new Band(player, QMargins(12, 12, 12, 12), true, v.table);
    playerBand->setObjectName(QStringLiteral("playerBand"));
    v.column->addWidget(dealerBand, 5);
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(new Band(bet, QMargins(0, 4, 0, 4), false, v.table));
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(playerBand, 7);
    v.column->addWidget(v.actions);

    pages_->addWidget(v.empty);
    pages_->addWidget(v.table);

    GameNotifier& game = context_.scope.game();
    connect(&game, &GameNotifier::stateChanged, this, &GameScreen::refresh);
    connect(&context_.scope.palette(), &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
    connect(&context_.localisation, &Localisation::languageChanged, this,
            [this] { refresh(context_.scope.game().state()); });
    installTableShortcuts(*this);
    refresh(game.state());
}

GameScreen::~GameScreen() = default;

void GameScreen::refresh(const GameState& state)
{
    switch (state.phase) {
    case GamePhase::setup:
        dropBanner();
        dropGameOver();
        pages_->setCurrentWidget(views_->empty);
        leaveForSetup();
        return;
    case GamePhase::gameOver:
        dropBanner();
        showGameOver(state);
        return;
    default:
        dropGameOver();
        showTable(state);
        return;
    }
}

void GameScreen::showTable(const GameState& state)
{
    Views& v = *views_;
    v.topBar->refresh(state.bank, state.roundNumber);
    v.actions->refresh(state);
    if (state.phase == GamePhase::roundResult) {
        if (!v.banner) {
            v.banner = new ResultOverlay(context_, v.table);
            v.column->addWidget(v.banner);
            v.banner->show();
        }
        v.banner->refresh(state);
    } else {
        dropBanner();
    }
    pages_->setCurrentWidget(v.table);
}

void GameScreen::showGameOver(const GameState& state)
{
    Views& v = *views_;
    if (!v.gameOver) {
        v.gameOver = new GameOverScreen(context_, this);
        pages_->addWidget(v.gameOver);
    }
    v.gameOver->refresh(state.bank);
    pages_->setCurrentWidget(v.gameOver);
}

// Both may go away from inside one of their own buttons' clicks, hence deleteLater.
void GameScreen::dropBanner()
{
    if (ResultOverlay* banner = views_->banner) {
        views_->column->removeWidget(banner);
        banner->hide();
        banner->deleteLater();
        views_->banner = nullptr;
    }
}

void GameScreen::dropGameOver()
{
    if (GameOverScreen* gameOver = views_->gameOver) {
        pages_->removeWidget(gameOver);
        gameOver->hide();
        gameOver->deleteLater();
        views_->gameOver = nullptr;
    }
}

void GameScreen::leaveForSetup()
{
    if (leaving_)
        return;
    leaving_ = true;
    QTimer::singleShot(0, this, [this] {
        leaving_ = false;
        // Someone may already have navigated away (play again goes to "/" itself), or a
        // game may have started in the meantime.
        if (context_.router.currentScreen() != this || context_.scope.game().state().phase != GamePhase::setup)
            return;
        context_.router.go(QStringLiteral("/"));
    });
}

}  // namespace dovrinel
