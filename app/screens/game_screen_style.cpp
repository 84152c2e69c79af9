#include "screens/game_screen_style.h"

#include "widgets/focus_ring.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>

namespace dovrinel::game_screen_detail {

QString css(QRgb color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

QString money(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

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

QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent)
{
    const QColor base = QColor::fromRgba(fill);
    auto* button = new FocusRingButton(parent);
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

QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent)
{
    auto* button = new FocusRingButton(parent);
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

}  // namespace dovrinel::game_screen_detail
