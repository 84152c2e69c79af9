/*
 * Lets the player pick a colour palette from a row of swatches and fades the selection from one to
 * the next. A click only asks the notifier for a palette; its change signal comes back through
 * showSelected(), which hands each swatch its new state. Each swatch keeps a selection value from
 * 0 to 1 that drives its border, while the picker reads the same value to paint the glow outside
 * the swatch. So each step of a fade has to repaint both widgets, which selectionStepped takes
 * care of.
 */
#include "screens/settings/palette_picker.h"

#include "platform/timings.h"
#include "providers/palette_provider.h"
#include "screens/list/list_parts.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/paint/look.h"
#include "widgets/paint/soft_shadow.h"
#include "widgets/view_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace dovrinel::settings_detail {

namespace {

constexpr int frameRadius = look::radius::swatch;
constexpr int stripRadius = look::radius::swatchStrip;
constexpr int namePadding = 6;

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    auto lerp = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(lerp(from.red(), to.red()), lerp(from.green(), to.green()), lerp(from.blue(), to.blue()),
                  lerp(from.alpha(), to.alpha()));
}

// Rounds to the nearest whole device pixel and returns logical units. At ratio 1.5, 33.4 becomes
// 50.1 device pixels, is rounded to 50 and comes back as 33.33.
qreal snap(qreal value, qreal ratio)
{
    return std::round(value * ratio) / ratio;
}

}  // namespace

PaletteSwatch::PaletteSwatch(int index, QWidget* parent)
    : PaintedButton(parent)
    , index_(index)
{
    setObjectName(QStringLiteral("paletteSwatch%1").arg(index));
    setCheckable(true);
    // Keyboard users reach it with Tab; a mouse tap does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    // The hinted width is ignored, so the equal stretch in the picker's row gives the swatches
    // equal widths whatever their names are.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    animation_ = new QVariantAnimation(this);
    animation_->setDuration(int(timing::animation::swatchGlow.count()));
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        selection_ = value.toReal();
        update();
        emit selectionStepped();
    });
}

const AppPalette& PaletteSwatch::palette() const
{
    return appPalettes[static_cast<std::size_t>(index_)];
}

QSize PaletteSwatch::sizeHint() const
{
    // Measured in the chosen style whether or not the swatch is selected, so the row keeps its
    // height when the selection moves. The 2 at either end leaves room for the border at its
    // thickest.
    const int nameHeight = QFontMetrics(fontOf(look::text::chosenSwatchName)).height();
    return {72, 2 + stripHeight + namePadding + nameHeight + namePadding + 2};
}

QSize PaletteSwatch::minimumSizeHint() const
{
    return {36, sizeHint().height()};
}

void PaletteSwatch::setSelected(bool selected, bool animated)
{
    // A click leaves the check alone, because nextCheckState() does nothing, so it is set here
    // along with the selection.
    setChecked(selected);
    const qreal target = selected ? 1.0 : 0.0;
    if (!animated) {
        // A running fade would go on overwriting selection_ after the jump, so it is stopped
        // first. The signal is sent by hand because no animation step will send it.
        animation_->stop();
        selected_ = selected;
        selection_ = target;
        update();
        emit selectionStepped();
        return;
    }
    // The picker calls this on all its swatches at each change; those that keep their state must
    // not start a fade.
    if (selected == selected_)
        return;
    selected_ = selected;
    animation_->stop();
    // Starts from the value now shown, not from 0 or 1. A swatch deselected when its fade-in has
    // reached 0.4 fades from 0.4 back to 0 without a jump.
    animation_->setStartValue(selection_);
    animation_->setEndValue(target);
    animation_->start();
}

void PaletteSwatch::setName(const QString& name)
{
    name_ = name;
    setAccessibleName(name);
    setToolTip(name);
    update();
}

void PaletteSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = devicePixelRatioF();
    // Grows from 1 to 2 as the selection fades in, and the strip and the name area move inward
    // with it.
    const qreal border = 1 + selection_;
    const QRectF frame = QRectF(rect());

    // The colour strip: three equal stripes, rounded only at the top, the first at the start
    // of the reading direction.
    const QRectF strip(border, border, frame.width() - 2 * border, stripHeight);
    QPainterPath rounded;
    // The rounded shape reaches stripRadius below the strip, so its lower corners fall outside.
    // Intersecting it with the plain rectangle keeps the top corners round and the bottom ones
    // square.
    rounded.addRoundedRect(strip.adjusted(0, 0, 0, stripRadius), stripRadius, stripRadius);
    QPainterPath stripShape;
    stripShape.addRect(strip);
    stripShape = rounded.intersected(stripShape);
    painter.setPen(Qt::NoPen);
    const auto& colours = palette().swatchColors;
    for (int i = 0; i < 3; ++i) {
        // Stripe edges on whole device pixels, so no seam shows between them.
        const qreal left = snap(strip.left() + strip.width() * i / 3, ratio);
        // For a strip 100 wide starting at 1, at ratio 1, the inner edges 34.33 and 67.67 snap to
        // 34 and 68. The last stripe runs 1 too far on purpose, and stripShape cuts off the
        // excess.
        const qreal right = i == 2 ? strip.right() + 1 : snap(strip.left() + strip.width() * (i + 1) / 3, ratio);
        QPainterPath stripe;
        stripe.addRect(QRectF(left, strip.top(), right - left, strip.height()));
        const int colour = isRightToLeft() ? 2 - i : i;
        painter.setBrush(QColor::fromRgba(colours[static_cast<std::size_t>(colour)]));
        painter.drawPath(stripShape.intersected(stripe));
    }

    // The name under the strip.
    const QRectF nameArea(border + 4, strip.bottom(), frame.width() - 2 * border - 8,
                          frame.height() - strip.bottom() - border);
    // The text style follows selected_ and switches at once; the border follows selection_ and
    // fades.
    const look::TextStyle& nameStyle = selected_ ? look::text::chosenSwatchName : look::text::swatchName;
    useTextStyle(painter, nameStyle);
    const QString shown = QFontMetrics(fontOf(nameStyle)).elidedText(name_, Qt::ElideRight, int(nameArea.width()));
    painter.drawText(nameArea, Qt::AlignCenter, shown);

    QRgb plainBorder = isHovered() ? look::optionBorderHover : look::optionBorder;
    if (isDown())
        plainBorder = look::optionBorderPressed;
    painter.setBrush(Qt::NoBrush);
    // The hover and pressed shades show only as far as the swatch is unselected: at selection 1
    // the border is pure gold.
    painter.setPen(QPen(mix(QColor::fromRgba(plainBorder), QColor::fromRgba(look::gold), selection_), border));
    // A pen is centred on its path, so moving the path in by half the border keeps the whole
    // stroke inside the widget. The radius shrinks by the same amount.
    const qreal inset = border / 2;
    painter.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), frameRadius - inset, frameRadius - inset);

    if (showsKeyboardFocus()) {
        const qreal focusInset = border + 2.5;
        const QRectF line = frame.adjusted(focusInset, focusInset, -focusInset, -focusInset);
        paintFocusRing(painter, {line, look::radius::swatchFocusRing}, look::ring::around);
    }
}

PalettePicker::PalettePicker(PaletteNotifier& palette, QWidget* parent)
    : QWidget(parent)
    , palette_(palette)
{
    setObjectName(QStringLiteral("palettePicker"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(glowPad + swatchMargin, glowPad, glowPad + swatchMargin, glowPad);
    row->setSpacing(look::space::hair * swatchMargin);
    // swatches_ has five places and paintEvent() visits them all without a null check, so
    // paletteCount has to be five as well.
    for (int i = 0; i < paletteCount; ++i) {
        auto* swatch = new PaletteSwatch(i, this);
        swatches_[static_cast<std::size_t>(i)] = swatch;
        row->addWidget(swatch, 1);
        // The glow lies outside the swatch, on the picker, so the swatch's own update() does not
        // refresh it.
        connect(swatch, &PaletteSwatch::selectionStepped, this, qOverload<>(&QWidget::update));
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { palette_.setPalette(i); });
    }
    connect(&palette_, &PaletteNotifier::paletteChanged, this, [this](int index) { showSelected(index, true); });
    showSelected(palette_.index(), false);
}

void PalettePicker::refreshTexts(const Texts& texts)
{
    for (int i = 0; i < paletteCount; ++i)
        swatch(i)->setName(texts.text(appPalettes[static_cast<std::size_t>(i)].nameKey));
}

void PalettePicker::showSelected(int index, bool animated)
{
    for (int i = 0; i < paletteCount; ++i)
        swatch(i)->setSelected(i == index, animated);
}

void PalettePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (PaletteSwatch* swatch : swatches_) {
        // During a change two swatches can be above 0 at once, the old one fading out and the new
        // one fading in, and both get a glow.
        if (swatch->selection() <= 0)
            continue;
        const QRect frame = swatch->geometry();
        // The glow shows around the frame; the swatch's own face stays clear.
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath face;
        face.addRoundedRect(QRectF(frame), frameRadius, frameRadius);
        painter.save();
        painter.setClipPath(outside.subtracted(face));
        painter.setOpacity(swatch->selection());
        paintSoftShadow(painter, face, look::selectionGlow);
        painter.restore();
    }
}

}  // namespace dovrinel::settings_detail
