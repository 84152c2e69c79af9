/*
 * Puts one widget inside margins and takes its size hints from the layout around it.
 */
#include "screens/game/band.h"

#include <QVBoxLayout>

namespace dovrinel::game_screen_detail {

Band::Band(QWidget* content, const QMargins& margins, bool flexible, QWidget* parent)
    : QWidget(parent)
    , flexible_(flexible)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(content);
}

QSize Band::sizeHint() const
{
    const QSize natural = QWidget::sizeHint();
    // Width stays natural; only the height drops to the layout's minimum, margins included.
    return flexible_ ? QSize(natural.width(), minimumSizeHint().height()) : natural;
}

}  // namespace dovrinel::game_screen_detail
