/*
 * Tracks whether the last input in the application came from the keys or from a pointer or touch,
 * and lets focus marks depend on it. An event filter on the application object keeps the flag,
 * keyboardInUse() reads it, and a button reads that at the moment it gains focus, so later input
 * does not change a ring already shown.
 */
#include "widgets/focus_ring.h"

#include "widgets/look.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace dovrinel {

namespace {

// Watches every event of the application for the kind of the last input.
class InputModality : public QObject {
public:
    using QObject::QObject;
    bool keyboard = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        // A key that triggers a shortcut may arrive only as this event, with no KeyPress after it.
        case QEvent::ShortcutOverride:
            keyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
            keyboard = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

bool keyboardInUse()
{
    // The application object owns the filter and deletes it; the QPointer then turns null, so a
    // later application gets a new one.
    static QPointer<InputModality> modality;
    if (!modality && qApp) {
        modality = new InputModality(qApp);
        qApp->installEventFilter(modality);
    }
    return modality && modality->keyboard;
}

void paintFocusRingAround(QPainter& painter, const QRectF& box, qreal radius)
{
    // The pen is centred on the path: half its width further out leaves the gap clear.
    const qreal grow = look::chipFocusRingGap + look::chipFocusRingWidth / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(look::chipFocusRing), look::chipFocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    painter.restore();
}

FocusRingButton::FocusRingButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    // Called for its side effect: the filter must be running before the key press that first moves
    // focus here.
    keyboardInUse();
}

void FocusRingButton::focusInEvent(QFocusEvent* event)
{
    showRing(keyboardInUse());
    QPushButton::focusInEvent(event);
}

void FocusRingButton::focusOutEvent(QFocusEvent* event)
{
    showRing(false);
    QPushButton::focusOutEvent(event);
}

void FocusRingButton::showRing(bool ring)
{
    if (property("keyboardFocus").toBool() == ring)
        return;
    setProperty("keyboardFocus", ring);
    // Qt does not re-evaluate property selectors when a property changes, so the style sheet has
    // to be applied again.
    style()->unpolish(this);
    style()->polish(this);
}

}  // namespace dovrinel
