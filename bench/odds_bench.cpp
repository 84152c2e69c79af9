// How long the exact odds take, judged against their targets: at most 20 ms for a betting position,
// at most 2 ms for a turn. Build it in Release and run
//   dovrinel_odds_bench [runs]          (bench/run.sh gives 9; the default is 9)
// - the first call in a fresh process, which also builds the engine's tables (the dealer's graph
//   and the hand rules): the hardest betting position, in `runs` new processes;
// - every betting position (each first card), for chanceAtDeal and secondCards;
// - every turn the player can be in, found by playing out every deal and every move: each timed
//   (the best of three), then the slowest again, for turnChances and for cardsDrawnBy after each
//   move.
// Each figure is a median of `runs` calls, each from nothing (nothing is kept between calls), and
// each line says "met" or "missed". It is a benchmark, not a test: it always exits 0.

#include "models/card_model.h"
#include "services/game_logic.h"
#include "services/odds/win_chances.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace dovrinel;

namespace {

constexpr double dealTargetMs = 20;
constexpr double turnTargetMs = 2;
// Every turn is timed this many times first, and the best counts: a busy machine slows some
// calls, never speeds one up.
constexpr int firstPassRuns = 3;
// The slowest turns of the first pass, timed again.
constexpr std::size_t turnsTimedAgain = 12;

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double bestOf(int runs, const std::function<void()>& work)
{
    double best = millisecondsOf(work);
    for (int run = 1; run < runs; ++run)
        best = std::min(best, millisecondsOf(work));
    return best;
}

double medianOf(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(millisecondsOf(work));
    return median(times);
}

void printJudged(const std::string& what, double milliseconds, double targetMs)
{
    std::printf("%s: %.3f ms; target %g ms: %s (%.1fx headroom)\n", what.c_str(), milliseconds, targetMs,
                milliseconds <= targetMs ? "met" : "missed", targetMs / milliseconds);
}

std::string valuesOf(const SeenCards& seen)
{
    std::string text;
    for (const PlayingCard& card : seen.hand)
        text += (text.empty() ? "" : " ") + std::to_string(card.value);
    if (seen.elevenSetAside)
        text += ", an 11 set aside";
    else if (seen.elvarunUsed)
        text += ", elvarun used";
    return text;
}

// Every view of a turn the player can be in, each once: from every second card that does not
// win at once, every draw and every elvarun, for as long as the hand stays below 21.
class TurnFinder {
public:
    std::vector<SeenCards> find()
    {
        for (int first = lowestCardValue; first <= highestCardValue; ++first) {
            for (int second = lowestCardValue; second <= highestCardValue; ++second) {
                const CardList hand{{1, first}, {2, second}};
                if (!checkInstantWin(hand))
                    visit({.hand = hand});
            }
        }
        return turns_;
    }

private:
    int copiesLeft(const SeenCards& seen, int value) const
    {
        int left = copiesOfEachValue - (seen.elevenSetAside && value == setAsideValue ? 1 : 0);
        for (const PlayingCard& card : seen.hand)
            left -= card.value == value ? 1 : 0;
        return left;
    }

    void visit(const SeenCards& seen)
    {
        if (calculateBestSum(seen.hand) >= 21)
            return;
        std::vector<int> values;
        for (const PlayingCard& card : seen.hand)
            values.push_back(card.value);
        std::sort(values.begin(), values.end());
        if (!known_.insert({values, seen.elvarunUsed, seen.elevenSetAside}).second)
            return;
        turns_.push_back(seen);

        const bool elvarunOffered = isElvarunAvailable(seen.hand, seen.elvarunUsed);
        for (int value = lowestCardValue; value <= highestCardValue; ++value) {
            if (copiesLeft(seen, value) == 0)
                continue;
            visit(plus(seen, value, seen.elvarunUsed, seen.elevenSetAside));
            if (elvarunOffered && value != setAsideValue)
                visit(plus(seen, value, true, false));
        }
        if (elvarunOffered && copiesLeft(seen, setAsideValue) > 0) {
            SeenCards setAside = seen;
            setAside.elvarunUsed = setAside.elevenSetAside = true;
            for (int value = lowestCardValue; value <= highestCardValue; ++value) {
                if (copiesLeft(setAside, value) > 0)
                    visit(plus(setAside, value, true, true));
            }
        }
    }

    static SeenCards plus(SeenCards seen, int value, bool elvarunUsed, bool elevenSetAside)
    {
        seen.hand.push_back({int(seen.hand.size()) + 1, value});
        seen.elvarunUsed = elvarunUsed;
        seen.elevenSetAside = elevenSetAside;
        return seen;
    }

    std::set<std::tuple<std::vector<int>, bool, bool>> known_;
    std::vector<SeenCards> turns_;
};

// The first call of the odds in this process, alone: it pays for building the engine's tables.
int timeFirstCall(int firstValue)
{
    const double milliseconds = millisecondsOf([firstValue] { chanceAtDeal({firstValue, firstValue}); });
    std::printf("%.6f\n", milliseconds);
    return 0;
}

double firstCallInFreshProcesses(int runs, int firstValue)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--first-call"), QString::number(firstValue)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the first-call run did not finish\n");
            std::exit(0);
        }
        times.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    return median(times);
}

struct Timed {
    double milliseconds = 0;
    SeenCards seen;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--first-call"))
        return timeFirstCall(arguments[2].toInt());
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 9;

    std::printf("exact odds, median of %d runs each\n", runs);

    // Betting: every first card. The first pass also builds the tables, so it goes unmeasured.
    for (int value = lowestCardValue; value <= highestCardValue; ++value)
        chanceAtDeal({value, value});
    int hardest = lowestCardValue;
    double hardestMs = 0;
    double hardestSecondCardsMs = 0;
    int hardestSecondCards = lowestCardValue;
    for (int value = lowestCardValue; value <= highestCardValue; ++value) {
        const double deal = medianOf(runs, [value] { chanceAtDeal({value, value}); });
        const double second = medianOf(runs, [value] { secondCards({value, value}); });
        std::printf("  betting on a %2d: chanceAtDeal %.3f ms, secondCards %.3f ms\n", value, deal, second);
        if (deal > hardestMs)
            std::tie(hardest, hardestMs) = std::tuple{value, deal};
        if (second > hardestSecondCardsMs)
            std::tie(hardestSecondCards, hardestSecondCardsMs) = std::tuple{value, second};
    }
    printJudged("first call in a fresh process, tables built on the way (betting on a " + std::to_string(hardest)
                    + ", " + std::to_string(runs) + " processes)",
                firstCallInFreshProcesses(runs, hardest), dealTargetMs);
    printJudged("hardest betting position, chanceAtDeal (betting on a " + std::to_string(hardest) + ")", hardestMs,
                dealTargetMs);
    printJudged("hardest betting position, secondCards (betting on a " + std::to_string(hardestSecondCards) + ")",
                hardestSecondCardsMs, dealTargetMs);

    // Turns: every one timed, then the slowest again.
    const std::vector<SeenCards> turns = TurnFinder().find();
    std::vector<Timed> firstPass;
    for (const SeenCards& seen : turns)
        firstPass.push_back({bestOf(firstPassRuns, [&seen] { turnChances(seen); }), seen});
    std::sort(firstPass.begin(), firstPass.end(),
              [](const Timed& a, const Timed& b) { return a.milliseconds > b.milliseconds; });
    firstPass.resize(std::min(firstPass.size(), turnsTimedAgain));

    Timed worstTurn;
    Timed worstDrawn;
    for (const Timed& candidate : firstPass) {
        const SeenCards& seen = candidate.seen;
        const double turn = medianOf(runs, [&seen] { turnChances(seen); });
        double drawn = medianOf(runs, [&seen] { cardsDrawnBy(seen, PlayerMove::draw); });
        if (isElvarunAvailable(seen.hand, seen.elvarunUsed))
            drawn = std::max(drawn, medianOf(runs, [&seen] { cardsDrawnBy(seen, PlayerMove::elvarun); }));
        std::printf("  turn %s: turnChances %.3f ms, cardsDrawnBy %.3f ms\n", valuesOf(seen).c_str(), turn, drawn);
        if (turn > worstTurn.milliseconds)
            worstTurn = {turn, seen};
        if (drawn > worstDrawn.milliseconds)
            worstDrawn = {drawn, seen};
    }
    const std::string searched = std::to_string(turns.size()) + " turns searched";
    printJudged("hardest turn, turnChances (" + valuesOf(worstTurn.seen) + "; " + searched + ")",
                worstTurn.milliseconds, turnTargetMs);
    printJudged("hardest turn, cardsDrawnBy (" + valuesOf(worstDrawn.seen) + "; " + searched + ")",
                worstDrawn.milliseconds, turnTargetMs);
    return 0;
}
