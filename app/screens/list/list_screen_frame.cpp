/*
 * Builds the frame of a list screen and handles its keys. makeTitleBar creates the bar,
 * stackTitleBarOverList puts it above the scroll area, and styleListScrollArea places the content
 * in that area and starts the focus tracking. Keys take two paths: the back keys are shortcuts
 * bound to the screen, while scrolling keys must be handed to scrollListForKey by the screen.
 * Widgets made here belong to their Qt parents, so returned pointers do not own anything.
 */
#include "screens/list/list_screen_frame.h"

#include "providers/palette_provider.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace dovrinel {

namespace {

// The four values go in with one arg() call, in the order %1 to %4. The arrow buttons get no
// height and the page areas no background, which leaves the handle as the visible part.
const QString scrollBarStyle = QStringLiteral(
    "QScrollBar:vertical { background: transparent; width: 10px; margin: 4px 2px 4px 2px; }"
    "QScrollBar::handle:vertical { background: %1; border-radius: %4px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: %2; }"
    "QScrollBar::handle:vertical:pressed { background: %3; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(look::css(look::scrollHandle), look::css(look::scrollHandleHover), look::css(look::scrollHandlePressed),
             QString::number(look::radius::scrollHandle));

QAbstractSlider::SliderAction scrollActionFor(const QKeyEvent& event)
{
    // Page keys are matched through the platform's bindings, which may include modifiers, so this
    // has to come before the modifier check below.
    if (event.matches(QKeySequence::MoveToPreviousPage))
        return QAbstractSlider::SliderPageStepSub;
    if (event.matches(QKeySequence::MoveToNextPage))
        return QAbstractSlider::SliderPageStepAdd;
    // Numeric-pad keys carry the keypad flag and still scroll. Other modifiers rule the key out,
    // so Ctrl+Home gives no action and stays free for other uses.
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier)
        return QAbstractSlider::SliderNoAction;
    switch (event.key()) {
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

}  // namespace

// The notifier is kept by reference and has to outlive the bar. Its colour is read at each paint,
// so a new palette shows at the next repaint.
TitleBar::TitleBar(PaletteNotifier& palette, QWidget* parent)
    : QWidget(parent)
    , palette_(palette)
{
    setFixedHeight(height);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(palette_.palette().darkColor));
}

BackButton::BackButton(QWidget* parent)
    : PaintedButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(40, 40);
}

void BackButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Keyboard focus shares the hover wash; being held down takes precedence over both.
    if (isHovered() || isDown() || showsKeyboardFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(isDown() ? look::goldPressWash : look::goldHoverWash));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    if (isMirrored()) {
        // Flips the arrow about the button's middle: the scale turns x into -x and the shift
        // brings it back into view, so in a width of 40 a point at 10 lands at 30. The order of
        // the two calls matters.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    paintIcon(painter, rect(), icons::arrowBack, 24, QColor::fromRgba(look::gold));
}

void BackButton::changeEvent(QEvent* event)
{
    // The arrow's side is chosen in paintEvent, so a new direction needs a repaint.
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    PaintedButton::changeEvent(event);
}

TitleBarParts makeTitleBar(PaletteNotifier& palette, const QString& name, QWidget& screen)
{
    auto* bar = new TitleBar(palette, &screen);
    bar->setObjectName(name + QStringLiteral("TitleBar"));
    auto* back = new BackButton(bar);
    back->setObjectName(name + QStringLiteral("BackButton"));
    auto* title = new QLabel(bar);
    title->setObjectName(name + QStringLiteral("Title"));
    styleText(*title, look::text::barTitle);
    title->setAlignment(Qt::AlignCenter);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look::space::s, 0, look::space::s, 0);
    row->setSpacing(0);
    row->addWidget(back, 0, Qt::AlignVCenter);
    row->addWidget(title, 1);
    // Balances the back button so the title sits in the middle of the bar.
    row->addSpacing(back->width());
    return {bar, back, title};
}

// The screen must not have a layout yet, since Qt will not install a second one. The list alone
// has a stretch factor and takes the height the bar leaves.
void stackTitleBarOverList(QWidget& screen, QWidget& titleBar, QScrollArea& list)
{
    auto* page = new QVBoxLayout(&screen);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(&titleBar);
    page->addWidget(&list, 1);
}

void addBackKeys(QWidget& screen, std::function<void()> back)
{
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Back)}) {
        auto* shortcut = new QShortcut(keys, &screen, &screen, back);
        // The default context is the whole window, where the keys would also fire with the focus
        // outside this screen.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
}

void styleListScrollArea(QScrollArea& area, QWidget& content)
{
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setWidgetResizable(true);
    // The area takes ownership of the content and deletes any widget it held before.
    area.setWidget(&content);
    // The palette's colour shows through the list.
    area.setAutoFillBackground(false);
    area.viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the content's background fill on.
    content.setAutoFillBackground(false);
    // Its height comes from its width alone: wrapped paragraphs would otherwise claim the
    // height they need at their narrowest and leave a gap at the end.
    content.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Not a Tab stop of its own, since it shows no focus: the screen passes it the
    // scrolling keys instead.
    area.setFocusPolicy(Qt::NoFocus);
    area.verticalScrollBar()->setStyleSheet(scrollBarStyle);
    area.verticalScrollBar()->setSingleStep(24);
    keepFocusInView(area);
}

// Call it once per area, as each call adds another connection. The signal reports focus changes
// across the whole application, so the handler drops those outside this list, as well as a null
// widget, which means that nothing has the focus now. The area is the context of both the
// connection and the timer, so neither runs after it is gone.
void keepFocusInView(QScrollArea& area)
{
    QObject::connect(qApp, &QApplication::focusChanged, &area, [&area](QWidget*, QWidget* now) {
        if (!now || !area.widget() || !area.widget()->isAncestorOf(now))
            return;
        // Once the layout has caught up: the focus often goes to a control that has only just
        // been shown.
        QTimer::singleShot(0, &area, [&area, control = QPointer<QWidget>(now)] {
            // By the time the timer fires the control may have been deleted, which empties the
            // QPointer, or may have passed the focus on, in which case its successor has a timer
            // of its own if it is in the list.
            if (control && control->hasFocus())
                area.ensureWidgetVisible(control, 0, focusViewMargin);
        });
    });
}

bool scrollListForKey(QScrollArea& area, QKeyEvent& event)
{
    const QAbstractSlider::SliderAction action = scrollActionFor(event);
    if (action == QAbstractSlider::SliderNoAction)
        return false;
    // The key counts as handled even when the bar is already at its end and nothing moves.
    area.verticalScrollBar()->triggerAction(action);
    event.accept();
    return true;
}

void nameBackButton(QWidget& backButton)
{
    // "QShortcut" is the context under which Qt's own translations hold this word; with none
    // loaded the result is "Back". The texts are set once, so call this again after a language
    // change.
    const QString back = QCoreApplication::translate("QShortcut", "Back");
    backButton.setAccessibleName(back);
    backButton.setToolTip(back);
}

}  // namespace dovrinel
