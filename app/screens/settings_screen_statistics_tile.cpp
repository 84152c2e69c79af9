#include "screens/settings_screen_statistics_tile.h"

#include "screens/settings_screen_common.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/look.h"
#include "widgets/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace dovrinel::settings_detail {

StatisticsTile::StatisticsTile(QWidget* parent)
    : PaintedButton(parent)
{
    setObjectName(QStringLiteral("openStatisticsTile"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("openStatisticsLabel"));
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    styleText(*label_, look::text::optionName);
    chevron_ = new IconView(icons::chevronForward, 20, QColor::fromRgba(look::gold), this);
    chevron_->setObjectName(QStringLiteral("openStatisticsChevron"));
    chevron_->setMirroredInRightToLeft(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(0);
    row->addWidget(label_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(chevron_, 0, Qt::AlignVCenter);
}

QSize StatisticsTile::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QSize(200, 48);
}

void StatisticsTile::refreshTexts(const QString& label)
{
    label_->setText(label);
    setAccessibleName(label);
}

void StatisticsTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOptionTile(painter, rect(), {false, isHovered(), isDown(), showsKeyboardFocus()});
}

}  // namespace dovrinel::settings_detail
