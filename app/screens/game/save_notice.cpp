/*
 * Tells the player in a passing line that saving has stopped or resumed. The record and the
 * preferences are followed separately, but both end in tell, which stores the line, sizes and
 * places the notice and shows it. The announcement, which starts the display time and speaks the
 * line, then comes either from showEvent or from tell itself, and waiting_ makes sure that only
 * one of them does it. There is a single line, so a newer one replaces the one before it.
 */
#include "screens/game/save_notice.h"

#include "platform/storage/save_health.h"
#include "providers/record/record_provider.h"
#include "widgets/accessibility/screen_reader_note.h"
#include "widgets/paint/look.h"
#include "widgets/paint/text_style.h"
#include "widgets/view_context.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace dovrinel {

namespace {

constexpr int shownFor = 6000;
constexpr int gapBelow = 8;
constexpr int paddingX = 16;
constexpr int paddingY = 7;
constexpr int sideMargin = 12;
// Nearly opaque: it stands over the dealer's heading while it shows.
constexpr QRgb fill = look::blackAt(215);
// Used for the widget's font, for measuring and for painting; the measured width fits the painted
// line only while all three agree.
constexpr look::TextStyle lineStyle{.pixelSize = 14, .color = look::labelText};

// Just these two values count as not saving; any other, including one added later, counts as
// saving.
bool isSaving(RecordKeeping keeping)
{
    return keeping != RecordKeeping::notSaved && keeping != RecordKeeping::saveFailed;
}

}  // namespace

// The reader note is a child of the table, not of the notice, so it does not get hidden with the
// notice when the time is up.
SaveNotice::SaveNotice(ViewContext& context, QWidget& table, const QWidget& above)
    : QWidget(&table)
    , context_(context)
    , above_(above)
    , note_(new ScreenReaderNote(&table))
    , lifetime_(new QTimer(this))
{
    setObjectName(QStringLiteral("saveNotice"));
    note_->setObjectName(QStringLiteral("saveNoticeReaderNote"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A child hidden explicitly stays hidden when its parent is shown, so the notice does not come
    // up with the table.
    hide();
    lifetime_->setSingleShot(true);
    lifetime_->setInterval(shownFor);
    connect(lifetime_, &QTimer::timeout, this, &QWidget::hide);
    table.installEventFilter(this);

    // What already failed before the table came up is told as it does.
    RecordNotifier& record = context_.state.record();
    connect(&record, &RecordNotifier::recordChanged, this, &SaveNotice::followRecord);
    followRecord();
    SaveHealth& preferences = context_.state.preferencesSaving();
    connect(&preferences, &SaveHealth::savingChanged, this, &SaveNotice::followPreferences);
    // Asked only for a failure: calling it for working preferences would announce that saving has
    // resumed when it had not stopped.
    if (!preferences.isSaving())
        followPreferences(false);
}

void SaveNotice::followRecord()
{
    const RecordNotifier& record = context_.state.record();
    if (!record.isLoaded())
        return;
    const bool saving = isSaving(record.keeping());
    // The record also changes for other reasons, so only a flip is told. recordSaving_ starts as
    // true: a first saved record says nothing, a failure then tells that saving stopped, further
    // failures are silent, and the next success tells that it resumed.
    if (saving == recordSaving_)
        return;
    recordSaving_ = saving;
    tell(context_.texts.text(saving ? text_keys::saveNoticeRecordResumed : text_keys::saveNoticeRecordStopped));
}

// Keeps no last value, unlike followRecord, so each savingChanged signal produces a line.
void SaveNotice::followPreferences(bool saving)
{
    tell(context_.texts.text(saving ? text_keys::saveNoticeSettingsResumed : text_keys::saveNoticeSettingsStopped));
}

void SaveNotice::tell(const QString& line)
{
    line_ = line;
    setFont(fontOf(lineStyle));
    place();
    update();
    // Away from the table (the settings on top of it, where most choices are made) the line
    // waits, shown but not visible, until the table is back: it is told then.
    waiting_ = true;
    // On a visible table this sends the show event before it returns, and showEvent announces the
    // line. If the notice is already up no such event comes, and the check below does it.
    show();
    raise();
    // Shown already, or just now (which said it).
    if (waiting_ && isVisible())
        announce();
}

void SaveNotice::announce()
{
    waiting_ = false;
    // Starting a running timer begins its interval again, so a line told 4 seconds into another
    // stays until second 10, not second 6.
    lifetime_->start();
    note_->say(line_);
}

void SaveNotice::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The notice also gets a show event when the table comes back with a line already said;
    // waiting_ is false then, and it is not repeated.
    if (waiting_)
        announce();
}

void SaveNotice::place()
{
    const QWidget* table = parentWidget();
    // Measured as it is painted, on this widget, with room for the shaping of either language.
    const QFontMetricsF metrics(fontOf(lineStyle), this);
    const int widest = std::max(0, table->width() - 2 * sideMargin);
    // Glyphs can reach past their advance width, so the larger of the two measures is taken,
    // rounded up, with 2 pixels to spare.
    const int textWidth = qCeil(std::max(metrics.horizontalAdvance(line_), metrics.boundingRect(line_).width())) + 2;
    // A text width of 200 gives 232 with the padding. On a table 220 wide the limit is 196, and
    // paintEvent shortens the line to fit.
    const int width = std::min(widest, textWidth + 2 * paddingX);
    const int height = qCeil(metrics.height()) + 2 * paddingY;
    // bottom() is the last row inside the rectangle, hence the 1: a bar at 0 with height 48 has
    // its bottom at 47, and the notice starts at 56. The geometry is relative to the bar's parent,
    // so `above` must be a direct child of the table.
    const int top = above_.geometry().bottom() + 1 + gapBelow;
    setGeometry((table->width() - width) / 2, top, width, height);
}

bool SaveNotice::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden notice needs no move here, as tell places it again before showing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void SaveNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it is drawn sharp and
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    pill.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
    painter.fillPath(pill, QColor::fromRgba(fill));
    painter.setPen(QColor::fromRgba(look::panelBorder));
    painter.drawPath(pill);
    useTextStyle(painter, lineStyle);
    const QRect text = rect().adjusted(paddingX, 0, -paddingX, 0);
    const QString shown = painter.fontMetrics().elidedText(line_, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, shown);
}

}  // namespace dovrinel
