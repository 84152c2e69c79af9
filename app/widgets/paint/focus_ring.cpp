/*
 * Decides whether a control shows a focus ring, and works out and paints that ring. One event
 * filter on the application remembers whether the last input was a key or a press; a control's
 * rule copies that answer when the focus arrives, so later input does not change a ring already
 * decided. A control without the focus can still show a ring through the lender that holds it.
 */
#include "widgets/paint/focus_ring.h"

#include "widgets/paint/look.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>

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
        // A key that triggers a shortcut may never arrive as a KeyPress, but Qt announces it with
        // ShortcutOverride first, so both count.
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
    // The application owns the filter; the QPointer turns null when it is destroyed, so a later
    // application gets a new one. Before any application exists the answer is false.
    static QPointer<InputModality> modality;
    if (!modality && qApp) {
        modality = new InputModality(qApp);
        qApp->installEventFilter(modality);
    }
    return modality && modality->keyboard;
}

bool FocusRingRule::showsRing(const QWidget& control) const
{
    if (control.hasFocus())
        return keyboardFocus_;
    // With no focus widget, or one that is not a lender, the cast gives null and no ring shows.
    const auto* lender = dynamic_cast<const FocusRingLender*>(QApplication::focusWidget());
    return lender && lender->ringOwner() == &control && lender->lendsKeyboardFocus();
}

RingPath offsetRing(const QRectF& box, qreal radius, qreal distance)
{
    return {box.adjusted(-distance, -distance, distance, distance), radius + distance};
}

// With the gap and the width of look::ring::around both 2, the path runs 3 outside the box and the
// line covers 2 to 4. A corner radius of 12 becomes 15.
RingPath ringAround(const QRectF& box, qreal radius)
{
    // The pen is centred on the path: half its width further out leaves the gap clear.
    return offsetRing(box, radius, look::ring::aroundGap + look::ring::around.width / 2);
}

void paintFocusRing(QPainter& painter, const RingPath& path, const look::FocusRing& ring)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(ring.color), ring.width, ring.line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(path.line, path.radius, path.radius);
    painter.restore();
}

FocusRingButton::FocusRingButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
}

void FocusRingButton::focusInEvent(QFocusEvent* event)
{
    // Settled before the base class handles the event, so that anything it sets off already sees
    // the new answer.
    ring_.focusIn();
    update();
    QPushButton::focusInEvent(event);
}

void FocusRingButton::focusOutEvent(QFocusEvent* event)
{
    ring_.focusOut();
    update();
    QPushButton::focusOutEvent(event);
}

}  // namespace dovrinel
