#pragma once

#include <QMargins>
#include <QWidget>

namespace dovrinel::game_screen_detail {

// An inset box around a band. A flexible band asks for no more than its minimum, so the
// column shares the free height by the bands' weights alone, yet never squeezes a band
// below what its content needs.
class Band : public QWidget {
    Q_OBJECT

public:
    Band(QWidget* content, const QMargins& margins, bool flexible, QWidget* parent);

    QSize sizeHint() const override;

private:
    bool flexible_;
};

}  // namespace dovrinel::game_screen_detail
