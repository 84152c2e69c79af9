/*
 * Lays out a name and a mark at the two ends of a clickable row and paints the option box behind
 * them. Subclasses steer the painting through isChosen(), which is asked again at each paint, so
 * they must call update() when their answer changes.
 */
#include "screens/settings/row_tile.h"

#include "screens/list/list_parts.h"
#include "widgets/paint/icon_view.h"
#include "widgets/paint/look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace dovrinel::settings_detail {

RowTile::RowTile(const QString& name, char16_t glyph, QRgb markColor, QWidget* parent)
    : PaintedButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    label_ = new QLabel(this);
    label_->setObjectName(name + QStringLiteral("Label"));
    // Without this the label would take the mouse events over the text, and the tile would miss
    // them.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_ = new IconView(glyph, 20, QColor::fromRgba(markColor), this);
    mark_->setObjectName(name + QStringLiteral("Mark"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look::space::l, look::space::m, look::space::l, look::space::m);
    row->setSpacing(0);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(mark_, 0, Qt::AlignVCenter);
}

QSize RowTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(200, 48);
}

void RowTile::refreshTexts(const QString& label)
{
    label_->setText(label);
    // The tile itself is the button a screen reader meets, so it carries the label's text as its
    // own name.
    setAccessibleName(label);
}

void RowTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    list_detail::paintOptionTile(painter, rect(), {isChosen(), isHovered(), isDown(), showsKeyboardFocus()});
}

}  // namespace dovrinel::settings_detail
