/*
 * Builds the dealer's half of the table once, then fills it again from each snapshot of the game.
 * The constructor creates the labels, card row, badge and announcer, lays them out in a column and
 * ends with followGame(), which calls refresh() at once and again on later states and language
 * changes. refresh() works everything out from the state it is given and keeps no game data, so
 * repeating it with the same state is expected. Texts are looked up each time, which is how a
 * language change reaches them.
 */
#include "widgets/table/dealer_area.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/table/card_row.h"
#include "widgets/accessibility/focus_announcer.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/table/spoken_table.h"
#include "widgets/table/sum_badge.h"
#include "widgets/table/table_voice.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrinel {

DealerArea::DealerArea(ViewContext& context, QWidget* parent, TableVoice* voice)
    : GameView(context, parent, voice)
{
    setObjectName(QStringLiteral("dealerArea"));

    // The heading and the mark share a row widget of their own, so the column centres them as one
    // group and not each by itself.
    auto* headingRow = new QWidget(this);
    headingRow->setObjectName(QStringLiteral("dealerHeadingRow"));
    heading_ = new QLabel(headingRow);
    heading_->setObjectName(QStringLiteral("dealerHeading"));
    styleText(*heading_, look::text::handHeading);
    elvarunMark_ = new IconView(icons::bolt, 20, QColor::fromRgba(look::gold), headingRow);
    elvarunMark_->setObjectName(QStringLiteral("dealerElvarunMark"));
    elvarunMark_->hide();
    auto* headingLayout = new QHBoxLayout(headingRow);
    headingLayout->setContentsMargins(0, 0, 0, 0);
    // Spacing applies only while the mark is shown, so a lone heading stays centred.
    headingLayout->setSpacing(look::space::s);
    headingLayout->addWidget(heading_, 0, Qt::AlignVCenter);
    headingLayout->addWidget(elvarunMark_, 0, Qt::AlignVCenter);

    row_ = new DealerCardRow(this);

    badge_ = new SumBadge(this);
    badge_->setObjectName(QStringLiteral("dealerSumBadge"));
    badge_->hide();

    hidden_ = new QLabel(this);
    hidden_->setObjectName(QStringLiteral("dealerHiddenLabel"));
    hidden_->setAlignment(Qt::AlignCenter);
    styleText(*hidden_, look::text::faintNote);
    // As tall as the badge that replaces it, so the cards keep their size when revealed.
    hidden_->setMinimumHeight(badge_->sizeHint().height());

    thinking_ = new QLabel(this);
    thinking_->setObjectName(QStringLiteral("dealerThinkingLabel"));
    styleText(*thinking_, look::text::statusLine);
    thinking_->setAlignment(Qt::AlignCenter);
    thinking_->setContentsMargins(0, look::space::xxs, 0, 0);
    thinking_->hide();

    // Speaks for the dealer's turn; it draws nothing and takes no clicks.
    turnAnnouncer_ = new FocusAnnouncer(this);
    turnAnnouncer_->setObjectName(QStringLiteral("dealerTurnAnnouncer"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(headingRow, 0, Qt::AlignHCenter);
    column->addSpacing(look::space::s);
    // Only the card row has a stretch factor, so it takes the height the other entries leave over.
    column->addWidget(row_, 1);
    column->addSpacing(look::space::xs);
    column->addWidget(badge_, 0, Qt::AlignHCenter);
    column->addWidget(hidden_, 0, Qt::AlignHCenter);
    column->addWidget(thinking_, 0, Qt::AlignHCenter);

    // Must stay last: it runs refresh() before returning, and refresh() uses every child created
    // above without checking for null.
    followGame();
}

void DealerArea::refresh(const GameState& state)
{
    const Texts& texts = context_.texts;
    const QString hiddenText = texts.text(text_keys::hidden);

    heading_->setText(texts.text(text_keys::dealerCards));
    setAccessibleNameIfChanged(*row_->strip(), heading_->text());
    setAccessibleNameIfChanged(*elvarunMark_, texts.text(text_keys::elvarun));
    elvarunMark_->setToolTip(texts.text(text_keys::elvarun));
    elvarunMark_->setVisible(state.elvarunUsedByDealer);

    row_->setHand(state.roundNumber, state.dealerHand, !state.dealerCardRevealed, spokenCardNames(texts));

    // Totals need both a revealed card and a non-empty hand. An empty hand that is already marked
    // revealed therefore still shows the hidden label, and setSums() is skipped, leaving old
    // totals in a badge that is not visible. The badge and the label use opposite conditions, so
    // exactly one of them takes the place under the cards.
    const bool sumsKnown = state.dealerCardRevealed && !state.dealerHand.empty();
    if (sumsKnown)
        badge_->setSums(sumBadgePattern(texts), allPossibleSums(state.dealerHand),
                        calculateBestSum(state.dealerHand), spokenSums(texts, allPossibleSums(state.dealerHand)));
    badge_->setVisible(sumsKnown);
    hidden_->setText(hiddenText);
    hidden_->setVisible(!sumsKnown);

    thinking_->setText(texts.text(text_keys::dealerThinking));
    thinking_->setVisible(state.phase == GamePhase::dealerTurn);

    // A view created without a voice stays silent, and its announcer is then left unused by
    // refresh().
    if (voice_)
        voice_->dealerShown(state, *turnAnnouncer_);
}

}  // namespace dovrinel
