#pragma once

#include "widgets/paint/look.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

namespace dovrinel {

class Texts;

// The badge's words with %1 where its totals go ("Sum: %1").
QString sumBadgePattern(const Texts& texts);

// "Sum: 12" for a hand with one total, "Sum: 14 / 15 / 17" for one with several (ascending,
// as given), from the pattern of sumBadgePattern.
QString sumBadgeText(const QString& sumPattern, const std::vector<int>& sums, int best);

// Red for a bust hand, green when the best total is exactly 21, dark otherwise; a bust wins.
QRgb sumBadgeFill(int best, bool bust);

// The pill under a hand that shows its possible totals.
class SumBadge : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 4;

    explicit SumBadge(QWidget* parent = nullptr);

    // The hand is bust by isBust of its best total.
    // `spoken` is what a screen reader hears of it (spokenSums).
    void setSums(const QString& sumPattern, const std::vector<int>& sums, int best, const QString& spoken);

    QString text() const { return text_; }
    QRgb fill() const { return fill_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QRgb fill_ = look::plainTotalFill;
};

}  // namespace dovrinel
