#pragma once

// The table's top bar (bank, round, settings) and its action bar (confirm, draw, stop).

#include "screens/game_screen_style.h"

#include "models/game_state.h"
#include "platform/app_context.h"
#include "platform/localisation.h"
#include "platform/router.h"
#include "platform/state_scope.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "widgets/icon_button.h"
#include "widgets/icons.h"

namespace dovrinel::game_screen_detail {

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

}  // namespace dovrinel::game_screen_detail
