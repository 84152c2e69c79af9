/*
 * Turns a finished round into the strip at the foot of the table. A published state comes in
 * through refresh, which maps the outcome to a text key, icon and fill, hands the fill to the box
 * and takes the spoken wording from the focus guide. The box paints from its current fill, and the
 * animation moves that fill toward the target colour. Two connections work between refreshes, one
 * renewing the button's description when the record changes and one dealing the next round. Both
 * read the game's state at that moment rather than the one last passed to refresh.
 */
#include "screens/game/result_overlay.h"

#include "screens/game/table_style.h"
#include "screens/game/table_focus_guide.h"

#include "models/game_state.h"
#include "platform/text_keys.h"
#include "platform/timings.h"
#include "providers/game_provider.h"
#include "providers/record/record_provider.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/gold_button.h"
#include "widgets/table/spoken_table.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/table/table_command.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace dovrinel::game_screen_detail {

OutcomeLook lookOf(RoundOutcome outcome)
{
    // The text key comes from the outcome alone; the cases below choose only the icon and fill,
    // and outcomes that share a look still have their own key lookup.
    const std::string_view key = outcomeTextKey(outcome);
    switch (outcome) {
    case RoundOutcome::instantWin:
        return {key, icons::star, look::winFill};
    case RoundOutcome::playerWins:
    case RoundOutcome::dealerBust:
        return {key, icons::trophy, look::winFill};
    case RoundOutcome::playerBust:
        return {key, icons::cross, look::loseFill};
    case RoundOutcome::dealerWins:
        return {key, icons::person, look::loseFill};
    }
    // Reached only by a value that none of the cases lists; it gets the look of a dealer win.
    return {key, icons::person, look::loseFill};
}

BannerBox::BannerBox(QWidget* parent)
    : QWidget(parent)
    , fade_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("resultBannerBox"));
    setAccessibleRole(*this, QAccessible::Grouping);
    fade_->setDuration(int(timing::animation::bannerFade.count()));
    fade_->setEasingCurve(QEasingCurve::Linear);
    // Each step is written to fill_, so it holds the colour now on screen, and a fade that is cut
    // short can go on from there.
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        fill_ = value.value<QColor>();
        update();
    });
}

void BannerBox::setFill(const QColor& fill)
{
    // Compared with the target, not with fill_: during a fade the two differ, and a refresh with
    // the same outcome would otherwise start the fade over.
    if (fill == target_)
        return;
    target_ = fill;
    // fill_ is invalid until a first colour is set, so there is nothing to fade from then; a box
    // that is not on screen takes its colour at once too.
    if (isVisible() && fill_.isValid()) {
        // start() does nothing on an animation that is already running, so it has to be stopped
        // for the new fade to get its full duration.
        fade_->stop();
        fade_->setStartValue(fill_);
        fade_->setEndValue(fill);
        fade_->start();
    } else {
        fill_ = fill;
        update();
    }
}

void BannerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr qreal border = 1.5;
    painter.setPen(QPen(QColor::fromRgba(look::gold), border));
    painter.setBrush(fill_);
    // The pen is centred on the outline, so half of its 1.5 width falls outside. Moving each side
    // in by 0.75 keeps the whole border within the widget, where it would otherwise be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2),
                            look::radius::banner, look::radius::banner);
}

// Builds the row once; refresh then only changes what its widgets hold. The context and the guide
// are kept by reference, so both must outlive the banner.
ResultOverlay::ResultOverlay(ViewContext& context, const TableFocusGuide& guide, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , guide_(guide)
    , margins_(new QVBoxLayout(this))
    , box_(new BannerBox(this))
    , icon_(new IconView(icons::star, 28, QColor::fromRgba(look::textBright), box_))
    , text_(new QLabel(box_))
    , next_(makeGoldButton(objectNameOf(TableCommand::nextRound), look::radius::smallButton, QSize(18, 10),
                            look::text::smallGoldButton, box_))
{
    setObjectName(QStringLiteral("resultBanner"));
    icon_->setObjectName(QStringLiteral("resultBannerIcon"));
    text_->setObjectName(QStringLiteral("resultBannerText"));
    text_->setWordWrap(true);
    styleText(*text_, look::text::bannerText);
    text_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(look::space::l, look::space::l, look::space::l, look::space::l);
    row->setSpacing(0);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addSpacing(look::space::m);
    row->addWidget(text_, 1, Qt::AlignVCenter);
    row->addSpacing(look::space::m);
    row->addWidget(next_, 0, Qt::AlignVCenter);

    margins_->setSpacing(0);
    margins_->addWidget(box_);

    // The record weighs the round's choices a moment after its result: the button's
    // description then says what they cost.
    connect(&context_.state.record(), &RecordNotifier::recordChanged, this, [this] {
        // The signal carries no state, so the current one is read. Outside a round's result the
        // description is left as it is.
        const GameState& state = context_.state.game().state();
        if (state.phase == GamePhase::roundResult)
            setAccessibleDescriptionIfChanged(*next_, guide_.nextRoundDescription(state));
    });

    // nextRound deals whenever it is called, so a click that reaches a banner already on
    // its way out must not deal a round in the middle of the next one.
    connect(next_, &QPushButton::clicked, this, [&context = context_] {
        GameNotifier& game = context.state.game();
        if (game.state().phase == GamePhase::roundResult)
            game.nextRound();
    });
}

void ResultOverlay::refresh(const GameState& state)
{
    // Without an outcome the box is hidden and the margins go to zero as well, since a layout's
    // margins take up room even when nothing in it shows.
    if (!state.roundOutcome) {
        box_->hide();
        margins_->setContentsMargins(0, 0, 0, 0);
        return;
    }
    const OutcomeLook look = lookOf(*state.roundOutcome);
    const QString text = context_.texts.text(look.key);
    margins_->setContentsMargins(look::space::m, 0, look::space::m, look::space::m);
    icon_->setGlyph(look.icon);
    text_->setText(text);
    next_->setText(context_.texts.text(text_keys::nextRound));
    setAccessibleNameIfChanged(*next_, next_->text());
    // The fill is set before the box is shown: a banner coming up is still hidden here and skips
    // the fade, while one already up glides to the new colour.
    box_->setFill(QColor::fromRgba(look.fill));
    box_->show();
    // The group's name is what a screen reader says as the focus comes to the next-round button.
    setAccessibleNameIfChanged(*box_, guide_.outcomeGroupName(state));
    // Set here for what is known as the result arrives; the recordChanged connection renews it
    // when the record has more to say.
    setAccessibleDescriptionIfChanged(*next_, guide_.nextRoundDescription(state));
}

}  // namespace dovrinel::game_screen_detail
