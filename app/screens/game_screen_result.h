/*
 * Turns the end of a round, or of the whole game, into something to see, hear and press. A refresh
 * with the current state looks up text key, icon and fill for the outcome, hands them to the
 * banner's widgets and has the box announce the text; without an outcome the strip folds to
 * nothing. The game-over page is filled in the same way from the final bank. Neither view keeps a
 * copy of the game's state: their buttons ask the notifier for the phase at the click. Labels and
 * buttons stay blank until the first refresh.
 */
#pragma once

// The round result banner and the game-over view.

#include "screens/game_screen_style.h"

#include "models/game_state.h"
#include "platform/app_context.h"
#include "platform/localisation.h"
#include "platform/router.h"
#include "platform/state_scope.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "widgets/alert_region.h"
#include "widgets/gradient_background.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"

namespace dovrinel::game_screen_detail {

// ---------------------------------------------------------------------------------------
// Result banner

struct OutcomeLook {
    // A view and not a copy, so the characters behind it must outlive this struct.
    std::string_view key;
    char16_t icon;
    QRgb fill;
};

// The three wins share one fill and the two losses the other. Going from playerWins to dealerBust
// therefore changes the text but gives setFill the colour it already has, and no fade starts.
inline OutcomeLook lookOf(RoundOutcome outcome)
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
    // Reached only by a value that no case names; running off the end of a function that returns a
    // value would be undefined behaviour.
    return {text_keys::dealerWins, icons::person, lostFill};
}

// The banner's rounded box: its fill glides to a new colour over 300 ms when it changes
// while the box is on screen. Screen readers take it for an alert and say the outcome.
class BannerBox : public AlertRegion {
public:
    explicit BannerBox(QWidget* parent)
        : AlertRegion(parent)
        , fade_(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("resultBannerBox"));
        fade_->setDuration(bannerAnimationMs);
        fade_->setEasingCurve(QEasingCurve::Linear);
        connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // fill_ is the colour on screen at this moment of the fade, so that a new fade can
            // begin from it.
            fill_ = value.value<QColor>();
            update();
        });
    }

    void setFill(const QColor& fill)
    {
        // Compared with the goal of the fade and not with fill_: a refresh 100 ms into a fade,
        // with the same outcome, lets the fade run on instead of starting its 300 ms again.
        if (fill == target_)
            return;
        target_ = fill;
        // The first fill has nothing to glide from, because fill_ begins as an invalid colour, and
        // a box that is not visible needs no animation.
        if (isVisible() && fill_.isValid()) {
            // start() does nothing on an animation that is already running, so a fade under way is
            // ended first.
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
        // The pen is centred on the outline, so the box is drawn in by half its width, 0.75 on
        // each side. The 1.5 wide border then lies from 0 to 1.5 and is not cut off at the
        // widget's edge.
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
        // The label gets all the width that icon and button leave over and wraps inside it, so a
        // long text makes the banner taller, not wider.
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

    QPushButton* nextRoundButton() const { return next_; }

    void refresh(const GameState& state)
    {
        if (!state.roundOutcome) {
            box_->hide();
            // The layout skips a hidden box, so with the margins gone as well the strip asks for
            // no height.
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
        // Set before show(): a box that is only now appearing is not visible yet, so setFill
        // starts no fade for it.
        box_->setFill(QColor::fromRgba(look.fill));
        box_->show();
        if (box_->accessibleName() != text)
            box_->announce(text);
        // What the banner stands for, for assistive tools and checks.
        setProperty("outcomeKey", QString::fromLatin1(look.key.data(), qsizetype(look.key.size())));
        // This is the colour the fade ends on, given at once, even while the box is still gliding
        // towards it.
        setProperty("fillColor", QColor::fromRgba(look.fill));
    }

private:
    AppContext& context_;
    QVBoxLayout* margins_;
    // Declared before icon_, text_ and next_, which take it as their parent: members are
    // initialised in the order of declaration.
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

        // Needs no member, since refresh has nothing to change in it; the view owns it as its
        // parent.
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
        // Matches the stretch at the end of the column; the two share the spare height equally and
        // so centre the content.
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
            // The game is restarted before the route changes, so the page at "/" is opened with
            // the finished game already behind it. Both steps use the captured context and no
            // member of this view.
            game.restartGame();
            context.router.go(QStringLiteral("/"));
        });
    }

    QPushButton* playAgainButton() const { return playAgain_; }

    // Looks the texts up anew at each call. A bank of 0 ends the line in ": $0".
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

}  // namespace dovrinel::game_screen_detail
