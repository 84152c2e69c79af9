/*
 * Builds the small pieces that the table's bars share: the money text, a button's enabled look,
 * the action button and the thin rule. The widgets are owned by the parent passed in; the caller
 * adds them to a layout and gives the buttons their text.
 */
#include "screens/game/table_style.h"

#include "widgets/paint/focus_ring.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QFrame>

namespace dovrinel::game_screen_detail {

// No grouping and no locale: 1500 gives "$1500".
QString money(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

void followEnabled(QPushButton* button, bool enabled)
{
    button->setEnabled(enabled);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent)
{
    auto* button = new FocusRingButton(parent);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    styleText(*button, look::text::actionButton);
    // All six values go in with one arg call, by number and not by position: %6, the radius,
    // stands in the first rule. %5 fills both the disabled background and its border, so the
    // border vanishes from sight but keeps its pixel and the button does not change size.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %6px;"
                       " padding: 14px 16px; outline: none; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:disabled { background: %5; border: 1px solid %5; }")
            .arg(look::css(fill), look::css(border), look::hoverShade(fill).name(), look::pressShade(fill).name(),
                 look::css(look::disabledButtonFill), QString::number(look::radius::button)));
    return button;
}

QFrame* makeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("tableRule"));
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(look::css(look::ruleLine)));
    return rule;
}

}  // namespace dovrinel::game_screen_detail
