#pragma once

#include "screens/statistics/panel.h"

#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace dovrinel {

class PaletteNotifier;

namespace statistics_detail {

// The words of a plot's axes: the unit of the rounds under it and of the values beside it.
struct AxisUnits {
    QString rounds;
    QString values;
};

// A picture of the record in a panel: a title on top, the plot under it, and a quiet line in
// the plot's place while there is nothing to draw. Time runs left to right, as on any chart, in
// either reading direction; the words follow the reading. Drawn with QPainter in the palette's
// colours and the look sheet's, at any pixel ratio.
class ChartPanel : public StatPanel {
    Q_OBJECT

public:
    ChartPanel(PaletteNotifier& palette, QWidget* parent = nullptr);

    // The title and the words shown in place of an empty plot.
    void setTitles(const QString& title, const QString& emptyText);
    QString title() const { return title_; }
    void setUnits(AxisUnits units);

    // A note shown inside the box under the plot, as wide as the plot and as tall as its
    // words need; hidden while the widget is.
    void setNote(QWidget* note);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {320, heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int headHeight = 28;
    static constexpr int plotHeight = 150;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A note that changes its words or shows or hides asks for room again.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual bool isEmpty() const = 0;
    // The height of what goes under the title.
    virtual int bodyHeight() const { return plotHeight; }
    // Paints what goes under the title into `area`.
    virtual void paintBody(QPainter& painter, const QRectF& area) const = 0;

    const AxisUnits& units() const { return units_; }
    // Paints the plot's dark wash over `area`.
    void paintWash(QPainter& painter, const QRectF& area) const;

    // Where the lines of a plot go in `area`: right of a column as wide as its longest value
    // mark, under a row for the values' unit and over a row for the rounds.
    static QRectF linesArea(const QRectF& area, const QStringList& marks);
    // Paints one value mark, right aligned against the lines, centred on `y`.
    static void paintAxisMark(QPainter& painter, const QRectF& area, const QRectF& lines, qreal y, const QString& mark,
                              QRgb color);
    static void paintGridLine(QPainter& painter, const QRectF& lines, qreal y, QRgb color, Qt::PenStyle style);
    // The units and the round numbers around the lines: the values' unit over the marks, the
    // first round at the lines' start, the last at their end, the word for rounds between.
    void paintAxisWords(QPainter& painter, const QRectF& area, const QRectF& lines, std::int64_t firstRound,
                        std::int64_t lastRound) const;

private:
    int noteHeight(int width) const;
    void placeNote();

    PaletteNotifier& palette_;
    QWidget* note_ = nullptr;
    QString title_;
    QString emptyText_;
    AxisUnits units_;
};

// The bank after each round of the game going on and of the one before, each game in a plot
// of its own from $0 up to its highest bank, so that a line's height is the bank and a loss of
// half the bank looks the same in any game; its starting bank marked, and its start, end and
// highest bank printed under it.
class BankChart : public ChartPanel {
    Q_OBJECT

public:
    using ChartPanel::ChartPanel;

    struct Game {
        QString name;
        std::vector<std::int64_t> banks;
        // "Start $1000 · End $1460 · Highest $1600", marked for the reading direction.
        QString line;
    };
    // The games to draw, the one going on first; games without a round are left out.
    void setGames(std::vector<Game> games);
    int gameCount() const { return static_cast<int>(games_.size()); }

    static constexpr int gamePlotHeight = 120;
    static constexpr int gameNameHeight = 22;
    static constexpr int gameLineHeight = 24;
    static constexpr int gameGap = 10;

protected:
    bool isEmpty() const override;
    int bodyHeight() const override;
    void paintBody(QPainter& painter, const QRectF& area) const override;

private:
    void paintGame(QPainter& painter, const QRectF& area, const Game& game) const;

    std::vector<Game> games_;
};

// The player's luck apart from their choices, after each counted round, around the zero line,
// with the band that luck alone stays in about 19 times in 20; green where the cards were
// kinder than the choices made likely, red where less kind than luck alone usually is.
class LuckChart : public ChartPanel {
    Q_OBJECT

public:
    using ChartPanel::ChartPanel;

    // `line` and `variance` as the record keeps them; `firstRound` is the round before the
    // line's first point.
    void setLuck(std::vector<double> line, std::vector<double> variance, std::int64_t firstRound);

protected:
    bool isEmpty() const override;
    void paintBody(QPainter& painter, const QRectF& area) const override;

private:
    std::vector<double> line_;
    std::vector<double> variance_;
    std::int64_t firstRound_ = 0;
};

}  // namespace statistics_detail
}  // namespace dovrinel
