/*
 * Lays out the strip with the bank, the round and the settings button, and fills in its words. The
 * constructors set no texts; TopBar::refresh looks them all up again on each call and passes them
 * to the badges, so one more refresh is enough after a language switch. A click on the settings
 * button pushes "/settings" on the navigation.
 */
#include "screens/game/top_bar.h"

#include "screens/game/table_style.h"

#include "platform/text_keys.h"
#include "widgets/accessibility/accessible_text.h"
#include "widgets/paint/icon_button.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/table/table_command.h"
#include "widgets/paint/text_style.h"
#include "widgets/accessibility/spoken_numbers.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace dovrinel::game_screen_detail {

// The value label takes the given object name and the caption adds a suffix: "bankBadgeValue" goes
// with "bankBadgeValueCaption". Whatever finds these labels by name depends on both.
Badge::Badge(const QString& valueObjectName, const look::TextStyle& valueStyle, QWidget* parent)
    : QWidget(parent)
    , caption_(new QLabel(this))
    , value_(new QLabel(this))
{
    caption_->setObjectName(valueObjectName + QStringLiteral("Caption"));
    caption_->setAlignment(Qt::AlignCenter);
    styleText(*caption_, look::text::badgeCaption);
    value_->setObjectName(valueObjectName);
    value_->setAlignment(Qt::AlignCenter);
    styleText(*value_, valueStyle);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption_);
    column->addWidget(value_);
}

// The spoken text goes on the value label alone and already contains the caption's word.
void Badge::setTexts(const QString& caption, const QString& value, const QString& spoken)
{
    caption_->setText(caption);
    value_->setText(value);
    setAccessibleNameIfChanged(*value_, spoken);
}

TopBar::TopBar(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , bank_(new Badge(QStringLiteral("bankBadgeValue"), look::text::amount, this))
    , round_(new Badge(QStringLiteral("roundBadgeValue"), look::text::counter, this))
    , settings_(new IconButton(icons::gear, QColor::fromRgba(look::textMuted), 26, this))
{
    setObjectName(QStringLiteral("topBar"));
    settings_->setObjectName(objectNameOf(TableCommand::openSettings));
    connect(settings_, &QAbstractButton::clicked, this, [this] { context_.navigation.push(QStringLiteral("/settings")); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::space::m, look::space::xs, look::space::m, look::space::xs);
    row->setSpacing(0);
    row->addWidget(bank_);
    // Equal stretches on both sides share the spare width, so the round sits midway between its
    // neighbours, which is the bar's centre only when those are equally wide.
    row->addStretch(1);
    row->addWidget(round_);
    row->addStretch(1);
    row->addWidget(settings_);
}

// Each number is written twice: a bank of 990 shows as "$990", while the spoken form is the
// caption's word, a space and the amount as SpokenNumbers words it.
void TopBar::refresh(std::int64_t bank, int roundNumber)
{
    const Texts& texts = context_.texts;
    const SpokenNumbers spoken(texts);
    bank_->setTexts(texts.text(text_keys::bank), money(bank), texts.text(text_keys::bank) + u' ' + spoken.amount(bank));
    round_->setTexts(texts.text(text_keys::round), QString::number(roundNumber),
                     texts.text(text_keys::round) + u' ' + spoken.number(roundNumber));
    // The tooltip keeps its word; a screen reader hears what the button opens: all the settings.
    settings_->setToolTip(texts.text(text_keys::language));
    setAccessibleNameIfChanged(*settings_, texts.text(text_keys::settings));
}

}  // namespace dovrinel::game_screen_detail
