#pragma once

// The table's colours and the pieces its bars share: the raised buttons, the thin rules and the padded bands.

#include "providers/palette_provider.h"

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

namespace dovrinel::game_screen_detail {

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
inline QString css(QRgb color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color)).arg(qAlpha(color));
}

inline QString money(std::int64_t amount)
{
    return QStringLiteral("$") + QString::number(amount);
}

// A raised look: a soft shadow under the button, gone while it is disabled.
inline void addRaisedLook(QPushButton* button)
{
    auto* shadow = new QGraphicsDropShadowEffect(button);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 110));
    button->setGraphicsEffect(shadow);
}

inline void followEnabled(QPushButton* button, bool enabled)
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
inline QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent)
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
inline QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent)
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

inline QFrame* makeRule(QWidget* parent)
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

}  // namespace dovrinel::game_screen_detail
