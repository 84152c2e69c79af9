/*
 * Builds the buttons and rules that the table's parts share, and writes amounts of money. Each
 * maker returns a new widget, named and styled, which its parent owns; button texts and click
 * handlers are left to the caller. Both button sheets mark keyboard focus through the
 * keyboardFocus property, without a change in size.
 */
#include "screens/game_screen_style.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

#include <QFrame>

namespace dovrinel::game_screen_detail {

QString money(std::int64_t amount)
{
    // No digit grouping, and the sign follows the dollar: 1500 gives "$1500", -5 gives "$-5".
    return QStringLiteral("$") + QString::number(amount);
}

void followEnabled(QPushButton* button, bool enabled)
{
    button->setEnabled(enabled);
    button->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent)
{
    const QColor base = QColor::fromRgba(fill);
    auto* button = new FocusRingButton(parent);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Where several rules match, the later one wins: pressed over hover, and disabled over the
    // rest. The hover and pressed colours come from name(), which drops the alpha of the fill.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %5; border: 1px solid %2; border-radius: %9px;"
                       " font-size: 17px; font-weight: bold; padding: 14px 16px; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton[keyboardFocus=\"true\"] { border: 1px solid %6; }"
                       "QPushButton:disabled { background: %7; color: %8;"
                       " border: 1px solid %7; }")
            .arg(look::css(fill), look::css(border), base.lighter(125).name(), base.darker(130).name(),
                 look::css(look::textBright), look::css(look::focusRing), look::css(look::disabledButtonFill),
                 look::css(look::textDisabled), QString::number(look::radius::button)));
    return button;
}

QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent)
{
    auto* button = new FocusRingButton(parent);
    button->setObjectName(objectName);
    // The six numbers must come first, as each arg() fills the lowest marker left; the colours
    // then take %7 to %11. With padding 18 by 10, focus gives 16 by 8 plus a 2 px border: the same
    // size.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %7; color: %8; border: none; border-radius: %1px;"
                       " font-size: %2px; font-weight: bold; padding: %3px %4px; }"
                       "QPushButton:hover { background: %9; }"
                       "QPushButton:pressed { background: %10; }"
                       "QPushButton[keyboardFocus=\"true\"] { border: 2px solid %11; padding: %5px %6px; }")
            .arg(radius)
            .arg(fontSize)
            .arg(padding.height())
            .arg(padding.width())
            .arg(padding.height() - 2)
            .arg(padding.width() - 2)
            .arg(look::css(look::gold), look::css(look::textOnGold), look::css(look::goldHover),
                 look::css(look::goldPressed), look::css(look::focusRing)));
    return button;
}

QFrame* makeRule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("tableRule"));
    // An empty frame has no useful height of its own.
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(look::css(look::ruleLine)));
    return rule;
}

}  // namespace dovrinel::game_screen_detail
