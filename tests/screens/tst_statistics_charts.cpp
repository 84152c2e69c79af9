#include "app_fixture.h"

#include "screens/statistics/charts.h"
#include "screens/statistics/texts.h"
#include "widgets/paint/look.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace dovrinel;
using namespace dovrinel::statistics_detail;
using namespace dovrinel::testing;

namespace {

bool near(QRgb pixel, QRgb colour, int tolerance)
{
    return qAbs(qRed(pixel) - qRed(colour)) < tolerance && qAbs(qGreen(pixel) - qGreen(colour)) < tolerance
           && qAbs(qBlue(pixel) - qBlue(colour)) < tolerance;
}

bool isLine(QRgb pixel)
{
    return near(pixel, look::chartThisGame, 40);
}

bool isStartMark(QRgb pixel)
{
    return near(pixel, look::chartStartLine, 40);
}

// The middle row of the pixels that pass `test` in the columns from `from` to `to` (shares of
// the width), within the rows from `top` to `bottom`; none when no pixel passes.
std::optional<double> middleRow(const QImage& image, double from, double to, const std::function<bool(QRgb)>& test,
                                int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height();
    double sum = 0;
    int count = 0;
    for (int x = int(from * image.width()); x < int(to * image.width()); ++x) {
        for (int y = top; y < bottom; ++y) {
            if (test(image.pixel(x, y))) {
                sum += y;
                ++count;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

// The middle column of the bright pixels of the rows from `top` to `bottom`.
double middleColumn(const QImage& image, int top, int bottom)
{
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 180) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / count : -1;
}

// The charts on their own, at 1×, in the fixture's palette and fonts.
class Charts {
public:
    Charts()
    {
        fixture.start();
    }

    template <typename Chart>
    std::unique_ptr<Chart> make(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        auto chart = std::make_unique<Chart>(fixture.palette());
        chart->setLayoutDirection(direction);
        chart->setTitles(QStringLiteral("Title of the chart"), QStringLiteral("Nothing yet"));
        chart->setUnits({QStringLiteral("rounds"), QStringLiteral("wins")});
        chart->resize(400, chart->sizeHint().height());
        return chart;
    }

    static QImage picture(QWidget& chart)
    {
        return chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    AppFixture fixture;
};

// A line from 0 that steps by `step` each round.
std::vector<double> steadyLine(int rounds, double step)
{
    std::vector<double> line;
    for (int i = 1; i <= rounds; ++i)
        line.push_back(step * i);
    return line;
}

// The rows where the plot is: below the title.
constexpr int plotTop = ChartPanel::headHeight + StatPanel::padding;

}  // namespace

class StatisticsChartsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    // Luck that rises ends above where it began, luck that falls below, in either reading
    // direction (time runs left to right in both); a line drawn upside down or back to front
    // fails.
    void theLuckLineRisesAndFalls_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("rise") << 0.2 << Qt::LeftToRight;
        QTest::newRow("fall") << -0.2 << Qt::LeftToRight;
        QTest::newRow("rise, right to left") << 0.2 << Qt::RightToLeft;
        QTest::newRow("fall, right to left") << -0.2 << Qt::RightToLeft;
    }

    void theLuckLineRisesAndFalls()
    {
        QFETCH(double, step);
        QFETCH(Qt::LayoutDirection, direction);
        Charts charts;
        auto chart = charts.make<LuckChart>(direction);
        chart->setLuck(steadyLine(30, step), std::vector<double>(30, 0.0), 0);
        const QImage image = Charts::picture(*chart);
        const std::optional<double> start = middleRow(image, 0.12, 0.2, isLine, plotTop);
        const std::optional<double> end = middleRow(image, 0.87, 0.91, isLine, plotTop);
        QVERIFY(start && end);
        // Rows grow downwards: a rise ends on a smaller row.
        if (step > 0)
            QVERIFY2(*end < *start - 20, qPrintable(QStringLiteral("%1 %2").arg(*start).arg(*end)));
        else
            QVERIFY2(*end > *start + 20, qPrintable(QStringLiteral("%1 %2").arg(*start).arg(*end)));
    }

    // What is said of luck is its last point, not its first.
    void theLuckSummaryReadsTheLastPoint()
    {
        Charts charts;
        ChoicesAndLuck choices;
        choices.luckLine = {3.0, 1.0, -2.0};
        choices.luckVariance = 2.25;
        const QString said = luckSummary(charts.fixture.localisation(), choices);
        // Now −2.0, luck alone within 2 × √2.25 = 3.0; lowest −2.0, highest +3.0.
        QCOMPARE(said, charts.fixture.localisation()
                           .text(text_keys::statsLuckSummary)
                           .arg(tenthsText(-2.0, true), tenthsText(3.0), tenthsText(-2.0, true), tenthsText(3.0, true)));
    }

    // The band widens as luck's variance grows: around a flat line at zero, pixels off the line
    // at the last round are lighter than at the first.
    void theBandShowsHowFarLuckAloneGoes()
    {
        Charts charts;
        auto chart = charts.make<LuckChart>();
        std::vector<double> variance;
        for (int i = 1; i <= 30; ++i)
            variance.push_back(0.2 * i);
        chart->setLuck(std::vector<double>(30, 0.0), variance, 0);
        const QImage banded = Charts::picture(*chart);
        chart->setLuck(std::vector<double>(30, 0.0), std::vector<double>(30, 0.0), 0);
        const QImage bare = Charts::picture(*chart);

        const std::optional<double> zero = middleRow(bare, 0.5, 0.9, isLine, plotTop);
        QVERIFY(zero);
        const int x = int(0.88 * banded.width());
        for (const int offset : {-25, 25}) {
            const int y = int(*zero) + offset;
            QVERIFY2(qGray(banded.pixel(x, y)) > qGray(bare.pixel(x, y)) + 8,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(offset).arg(qGray(banded.pixel(x, y))).arg(qGray(bare.pixel(x, y)))));
        }
        // Near the start the band is still thin.
        const int early = int(0.13 * banded.width());
        QCOMPARE(banded.pixel(early, int(*zero) - 25), bare.pixel(early, int(*zero) - 25));
    }

    // An unlucky run inside the band is what luck alone does, and is not shaded red; the same
    // run below a narrow band is.
    void redOnlyBelowTheBand()
    {
        Charts charts;
        auto chart = charts.make<LuckChart>();
        const auto reddish = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Not the gold of the line, whose green is high.
                    count += qRed(pixel) > qGreen(pixel) + 20 && qGreen(pixel) < 140 ? 1 : 0;
                }
            }
            return count;
        };
        chart->setLuck(steadyLine(30, -0.1), std::vector<double>(30, 9.0), 0);
        const int insideBand = reddish(Charts::picture(*chart));
        chart->setLuck(steadyLine(30, -0.1), std::vector<double>(30, 0.01), 0);
        const int belowBand = reddish(Charts::picture(*chart));
        QVERIFY2(insideBand < 20 && belowBand > 500, qPrintable(QStringLiteral("%1 %2").arg(insideBand).arg(belowBand)));
    }

    // A game's bank starts on the starting bank's mark and ends above it after a rise, below it
    // after a fall.
    void theBankChartMarksTheStart_data()
    {
        QTest::addColumn<QList<qint64>>("banks");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("rise") << QList<qint64>{1000, 1050, 1100, 1150, 1200} << Qt::LeftToRight;
        QTest::newRow("fall") << QList<qint64>{1000, 950, 900, 850, 800} << Qt::LeftToRight;
        QTest::newRow("rise, right to left") << QList<qint64>{1000, 1050, 1100, 1150, 1200} << Qt::RightToLeft;
    }

    void theBankChartMarksTheStart()
    {
        QFETCH(QList<qint64>, banks);
        QFETCH(Qt::LayoutDirection, direction);
        Charts charts;
        auto chart = charts.make<BankChart>(direction);
        chart->setGames({{QStringLiteral("This game"), std::vector<std::int64_t>(banks.begin(), banks.end()),
                          QStringLiteral("Start $1000")}});
        chart->resize(400, chart->sizeHint().height());
        const QImage image = Charts::picture(*chart);
        const int plotFrom = plotTop + BankChart::gameNameHeight;
        const int plotTo = plotFrom + BankChart::gamePlotHeight;

        const std::optional<double> start = middleRow(image, 0.4, 0.9, isStartMark, plotFrom, plotTo);
        const std::optional<double> first = middleRow(image, 0.2, 0.24, isLine, plotFrom, plotTo);
        const std::optional<double> last = middleRow(image, 0.87, 0.91, isLine, plotFrom, plotTo);
        QVERIFY(start && first && last);
        QVERIFY2(std::abs(*first - *start) < 12, qPrintable(QStringLiteral("%1 %2").arg(*first).arg(*start)));
        const double swing = *last - *start;
        QVERIFY2(std::abs(swing) > 4, qPrintable(QString::number(swing)));
        QCOMPARE(swing < 0, banks.back() > banks.front());
    }

    // Every game is drawn from $0, so the heights can be compared: a loss of $500 on $1000
    // falls twice as far as a loss of $250, in a game of its own or beside another; and a small
    // game is drawn up to its own highest bank, not flat under a large one.
    void lossesCompareByHeight()
    {
        Charts charts;
        const auto fall = [&](std::vector<std::int64_t> thisGame, std::vector<std::int64_t> lastGame, int game) {
            auto chart = charts.make<BankChart>();
            std::vector<BankChart::Game> games{{QStringLiteral("This game"), std::move(thisGame), QString()}};
            if (!lastGame.empty())
                games.push_back({QStringLiteral("Previous game"), std::move(lastGame), QString()});
            chart->setGames(std::move(games));
            chart->resize(400, chart->sizeHint().height());
            const QImage image = Charts::picture(*chart);
            const int perGame = BankChart::gameNameHeight + BankChart::gamePlotHeight + BankChart::gameLineHeight
                                + BankChart::gameGap;
            const int from = plotTop + game * perGame + BankChart::gameNameHeight;
            const std::optional<double> first = middleRow(image, 0.2, 0.24, isLine, from, from + BankChart::gamePlotHeight);
            const std::optional<double> last = middleRow(image, 0.87, 0.91, isLine, from, from + BankChart::gamePlotHeight);
            return first && last ? *last - *first : 0.0;
        };
        const double half = fall({1000, 800, 600, 500}, {}, 0);
        const double quarter = fall({1000, 900, 800, 750}, {}, 0);
        QVERIFY2(quarter > 8 && std::abs(half / quarter - 2) < 0.25, qPrintable(QStringLiteral("%1 %2").arg(half).arg(quarter)));
        const double quarterBelow = fall({50, 60, 70, 80}, {1000, 900, 800, 750}, 1);
        QVERIFY2(std::abs(quarterBelow - quarter) < 2, qPrintable(QStringLiteral("%1 %2").arg(quarterBelow).arg(quarter)));
        // The small game rises over most of its own plot.
        QVERIFY(-fall({20, 40, 60, 80}, {100000, 90000, 80000, 0}, 0) > BankChart::gamePlotHeight / 3);
        QVERIFY(fall({20, 40, 60, 80}, {100000, 90000, 80000, 0}, 1) > BankChart::gamePlotHeight / 3);
    }

    // The words follow the reading: the title starts on the right in Hebrew, on the left in
    // English.
    void theTitleFollowsTheReadingDirection()
    {
        Charts charts;
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            auto chart = charts.make<LuckChart>(direction);
            chart->setLuck(steadyLine(10, 0.1), std::vector<double>(10, 0.0), 0);
            const QImage image = Charts::picture(*chart);
            const double middle = middleColumn(image, StatPanel::padding - 4, plotTop - 2);
            QVERIFY(middle > 0);
            if (direction == Qt::RightToLeft)
                QVERIFY2(middle > image.width() * 0.6, qPrintable(QString::number(middle)));
            else
                QVERIFY2(middle < image.width() * 0.4, qPrintable(QString::number(middle)));
        }
    }

    // Nothing to draw: the words say so in the plot's place.
    void anEmptyChartSaysSo()
    {
        Charts charts;
        auto bank = charts.make<BankChart>();
        // A game without a round yet has nothing to draw either.
        bank->setGames({{QStringLiteral("This game"), {1000}, QString()}});
        QCOMPARE(bank->gameCount(), 0);
        const QImage image = Charts::picture(*bank);
        QVERIFY(!middleRow(image, 0, 1, isLine, plotTop));
        QVERIFY(middleRow(image, 0.3, 0.7, [](QRgb pixel) { return qGray(pixel) > 110; }, plotTop));
    }
};

QTEST_MAIN(StatisticsChartsTest)
#include "tst_statistics_charts.moc"
