/*
 * Builds the page shown once the game has ended and turns its button into a restart. The
 * constructor fixes the layout and leaves the labels blank; refresh() fills in the texts from the
 * game state and the current language, so it has to run before the page is shown and again after
 * either changes. The button's click reads the live game state, not what refresh() last drew.
 */
#include "screens/game/game_over_screen.h"

#include "screens/game/table_style.h"
#include "screens/game/table_focus_guide.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/gold_button.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/table/table_command.h"
#include "widgets/paint/text_style.h"
#include "widgets/table/spoken_table.h"
#include "widgets/view_context.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrinel::game_screen_detail {

GameOverScreen::GameOverScreen(ViewContext& context, const TableFocusGuide& guide, QWidget* parent)
    : GradientBackground(context.state.palette(), parent)
    , context_(context)
    , guide_(guide)
    , title_(new QLabel(this))
    , bankLine_(new QLabel(this))
    , playAgain_(makeGoldButton(objectNameOf(TableCommand::playAgain), look::radius::button, QSize(32, 16),
                                look::text::goldButton, this))
{
    setObjectName(QStringLiteral("gameOverView"));
    setAccessibleRole(*this, QAccessible::Grouping);

    auto* icon = new IconView(icons::veryUnhappyFace, 64, QColor::fromRgba(look::gold), this);
    icon->setObjectName(QStringLiteral("gameOverIcon"));

    title_->setObjectName(QStringLiteral("gameOverTitle"));
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    styleText(*title_, look::text::heading);

    bankLine_->setObjectName(QStringLiteral("gameOverBank"));
    bankLine_->setAlignment(Qt::AlignCenter);
    styleText(*bankLine_, look::text::headingNote);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(look::space::xxl, look::space::xxl, look::space::xxl, look::space::xxl);
    column->setSpacing(0);
    // Equal stretches here and at the end keep the group centred vertically at any height.
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(look::space::l);
    column->addWidget(title_);
    column->addSpacing(look::space::s);
    column->addWidget(bankLine_);
    column->addSpacing(look::space::section);
    column->addWidget(playAgain_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The lambda holds the context, not this view, because the restart can make the game screen
    // drop the view while the click is still running.
    connect(playAgain_, &QPushButton::clicked, this, [&context = context_] {
        GameNotifier& game = context.state.game();
        // Only a finished game is restarted; a stale second click does nothing.
        if (game.state().phase != GamePhase::gameOver)
            return;
        game.restartGame();
        // The game screen's own queued move to "/" first checks that it is still the current
        // screen, so going now does not navigate twice.
        context.navigation.go(QStringLiteral("/"));
    });
}

void GameOverScreen::refresh(const GameState& state)
{
    const Texts& texts = context_.texts;
    const std::int64_t bank = state.bank;
    // Set first: the view's accessible name at the end is built from this label's text.
    title_->setText(texts.text(text_keys::gameOver));
    bankLine_->setText(texts.labelled(texts.text(text_keys::bank), money(bank)));
    setAccessibleNameIfChanged(*bankLine_, spokenBank(texts, bank));
    playAgain_->setText(texts.text(text_keys::playAgain));
    // Reads the button back, so its text must already be set.
    setAccessibleNameIfChanged(*playAgain_, playAgain_->text());
    // Said as the focus enters the view on its way to the play-again button.
    setAccessibleNameIfChanged(*this, guide_.gameOverName(state, title_->text()));
}

}  // namespace dovrinel::game_screen_detail
