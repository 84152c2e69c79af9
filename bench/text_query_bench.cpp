// The cost of one question a screen reader asks of a text: every text the setup screen, the
// settings and the table expose, in both languages, asked every query (at, before, after the
// offset) with every boundary at every offset, each timed on its own.
//   dovrinel_text_query_bench          (bench/run.sh runs it on the Release build)
// Prints the number of queries, their mean, the 99th percentile and the slowest with its name,
// and exits with 1 when a target is missed: the slowest answer within a frame (16 ms), the mean
// within 1 ms. The tests only catch a query that never answers; this is where speed is held.

#include "app_fixture.h"
#include "engine/stacked_deck.h"
#include "text_query_checks.h"

#include <QAccessible>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

constexpr qint64 slowestTargetNs = 16'000'000;
constexpr qint64 meanTargetNs = 1'000'000;

struct Timing {
    qint64 nanoseconds = 0;
    QString what;
};

QList<QAccessibleInterface*> textObjects(QWidget* window)
{
    QList<QAccessibleInterface*> found;
    QSet<QAccessibleInterface*> seen;
    std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* accessible) {
        if (!accessible || seen.contains(accessible))
            return;
        seen.insert(accessible);
        if (accessible->textInterface())
            found.append(accessible);
        for (int i = 0; i < accessible->childCount(); ++i)
            visit(accessible->child(i));
    };
    visit(QAccessible::queryAccessibleInterface(window));
    for (QWidget* widget : window->findChildren<QWidget*>())
        visit(QAccessible::queryAccessibleInterface(widget));
    return found;
}

void timeEveryQuery(QWidget* window, const QString& where, std::vector<Timing>& timings)
{
    for (QAccessibleInterface* accessible : textObjects(window)) {
        QAccessibleTextInterface* text = accessible->textInterface();
        const int length = text->characterCount();
        const QString name = accessible->object() ? accessible->object()->objectName() : QString();
        for (int offset = -1; offset <= length; ++offset) {
            for (const QAccessible::TextBoundaryType boundary : textBoundaries) {
                for (const TextQuery query : {TextQuery::at, TextQuery::before, TextQuery::after}) {
                    int start = 0;
                    int end = 0;
                    QElapsedTimer clock;
                    clock.start();
                    switch (query) {
                    case TextQuery::at: text->textAtOffset(offset, boundary, &start, &end); break;
                    case TextQuery::before: text->textBeforeOffset(offset, boundary, &start, &end); break;
                    case TextQuery::after: text->textAfterOffset(offset, boundary, &start, &end); break;
                    }
                    const qint64 spent = clock.nsecsElapsed();
                    timings.push_back({spent, QStringLiteral("%1(%2, %3) on %4 in %5")
                                                  .arg(queryName(query))
                                                  .arg(offset)
                                                  .arg(boundaryName(boundary), name, where)});
                }
            }
        }
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    prepareApplication(application);
    QAccessible::setActive(true);

    AppFixture fixture;
    fixture.preferences.writeInt(preference_keys::showOdds, 1);
    RootOptions options;
    options.gameFactory = [] {
        return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 5, 8, 6, 11, 9})}), [] { return 0.99; },
                                              [](std::chrono::milliseconds, std::function<void()> then) { then(); });
    };
    fixture.start(std::move(options));

    std::vector<Timing> timings;
    const auto timeEverywhere = [&](const QString& screen) {
        for (const QString& language : {QStringLiteral("he"), QStringLiteral("en")}) {
            fixture.localisation().changeLanguage(language);
            AppFixture::settle();
            timeEveryQuery(fixture.root().window(), screen + u'/' + language, timings);
        }
    };
    timeEverywhere(QStringLiteral("setup"));
    openSettings(fixture);
    timeEverywhere(QStringLiteral("settings"));
    fixture.router().go(QStringLiteral("/"));
    AppFixture::settle();
    fixture.game().startGame(20);
    fixture.router().go(QStringLiteral("/game"));
    AppFixture::settle();
    fixture.game().addToBet(10);
    fixture.game().confirmBet();
    AppFixture::settle();
    timeEverywhere(QStringLiteral("player's turn"));

    if (timings.empty()) {
        std::fputs("no text was asked\n", stderr);
        return 1;
    }
    std::sort(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) { return a.nanoseconds < b.nanoseconds; });
    qint64 total = 0;
    for (const Timing& timing : timings)
        total += timing.nanoseconds;
    const qint64 mean = total / qint64(timings.size());
    const Timing& p99 = timings[timings.size() * 99 / 100];
    const Timing& slowest = timings.back();
    std::printf("text queries: %zu asked; mean %.1f us, 99th percentile %.1f us, slowest %.1f us: %s\n",
                timings.size(), double(mean) / 1000, double(p99.nanoseconds) / 1000, double(slowest.nanoseconds) / 1000,
                qPrintable(slowest.what));
    std::printf("targets: slowest within %lld ms, mean within %lld ms\n", slowestTargetNs / 1'000'000,
                meanTargetNs / 1'000'000);
    const bool met = slowest.nanoseconds <= slowestTargetNs && mean <= meanTargetNs;
    std::printf("%s\n", met ? "targets met" : "TARGET MISSED");
    return met ? 0 : 1;
}
