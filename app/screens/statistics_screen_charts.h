#pragma once

#include "screens/statistics_screen_panel.h"

#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace dovrinel {

class PaletteNotifier;

namespace statistics_detail {

// A picture of the record in a panel: a title and a legend on top, the plot under them, and a
// quiet line in the plot's place while there is nothing to draw. Time runs left to right, as
// on any chart, in either reading direction; the title and the legend follow the reading.
// Drawn with QPainter in the palette's colours and the look sheet's, at any pixel ratio.
class ChartPanel : public StatPanel {
    Q_OBJECT

public:
    ChartPanel(PaletteNotifier& palette, QWidget* parent = nullptr);

    // The title and the words shown in place of an empty plot.
    void setTitles(const QString& title, const QString& emptyText);
    QString title() const { return title_; }

    QSize sizeHint() const override { return {320, plotHeight + headHeight + 2 * padding}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int headHeight = 28;
    static constexpr int plotHeight = 150;

protected:
    void paintEvent(QPaintEvent* event) override;

    struct LegendEntry {
        QString text;
        QRgb color;
        Qt::PenStyle line;
    };

    virtual bool isEmpty() const = 0;
    virtual std::vector<LegendEntry> legend() const { return {}; }
    // Paints the plot into `area`, the place left for it under the title.
    virtual void paintPlot(QPainter& painter, const QRectF& area) const = 0;

    // Where the values of an axis stand: a column as wide as its longest mark, at the start
    // of the plot area; the lines go in what is left.
    static QRectF linesArea(const QRectF& area, const QStringList& marks);
    // Paints one axis mark, right aligned against the lines, centred on `y`.
    static void paintAxisMark(QPainter& painter, const QRectF& area, const QRectF& lines, qreal y, const QString& mark);
    static void paintGridLine(QPainter& painter, const QRectF& lines, qreal y, QRgb color, Qt::PenStyle style);

private:
    void paintHead(QPainter& painter, const QRectF& head) const;

    PaletteNotifier& palette_;
    QString title_;
    QString emptyText_;
};

// The bank after each round of the game going on and of the one before, as two lines.
class BankChart : public ChartPanel {
    Q_OBJECT

public:
    using ChartPanel::ChartPanel;

    void setGames(std::vector<std::int64_t> thisGame, std::vector<std::int64_t> lastGame, const QString& thisName,
                  const QString& lastName);

protected:
    bool isEmpty() const override;
    std::vector<LegendEntry> legend() const override;
    void paintPlot(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<std::int64_t> thisGame_;
    std::vector<std::int64_t> lastGame_;
    QString thisName_;
    QString lastName_;
};

// The player's luck: wins minus the wins the cards promised, after each round, around the
// zero line; green where the player was luckier than promised, red where less lucky.
class LuckChart : public ChartPanel {
    Q_OBJECT

public:
    using ChartPanel::ChartPanel;

    void setLine(std::vector<double> luckLine);

protected:
    bool isEmpty() const override;
    void paintPlot(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<double> line_;
};

}  // namespace statistics_detail
}  // namespace dovrinel
