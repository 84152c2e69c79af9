// The cost of one question a screen reader asks of a text, each timed on its own: every query
// (at, before, after the offset) with every boundary at every offset, on every text the setup
// screen, the settings and the table expose in both languages, and through the game's own
// text pieces on every text of both translation files (the rules guide's long ones included).
//   dovrinel_text_query_bench          (bench/run.sh runs it on the Release build)
// Each query is the least of three runs. Prints the number of queries, their mean, the 99th
// percentile and the slowest with its name, and exits with 1 when a target is missed: the
// slowest answer within a frame (16 ms), the mean within 1 ms. The tests only catch a query
// that never answers; this is where speed is held.

#include "app_fixture.h"
#include "engine/stacked_deck.h"
#include "text_query_checks.h"

#include "widgets/accessibility/text_pieces.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>
#include <limits>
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

// The least of three runs of `query`: what it costs, without the moments the machine was busy
// with something else.
template <typename Query>
qint64 leastOfThree(Query&& query)
{
    qint64 least = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer clock;
        clock.start();
        query();
        least = std::min(least, clock.nsecsElapsed());
    }
    return least;
}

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
                    const qint64 spent = leastOfThree([&] {
                        int start = 0;
                        int end = 0;
                        switch (query) {
                        case TextQuery::at: text->textAtOffset(offset, boundary, &start, &end); break;
                        case TextQuery::before: text->textBeforeOffset(offset, boundary, &start, &end); break;
                        case TextQuery::after: text->textAfterOffset(offset, boundary, &start, &end); break;
                        }
                    });
                    timings.push_back({spent, QStringLiteral("%1(%2, %3) on %4 in %5")
                                                  .arg(queryName(query))
                                                  .arg(offset)
                                                  .arg(boundaryName(boundary), name, where)});
                }
            }
        }
    }
}

void timeEveryPieceQuery(std::vector<Timing>& timings)
{
    for (const QString& language : {QStringLiteral("he"), QStringLiteral("en")}) {
        QFile file(QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/translations/%1.json").arg(language));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
        for (auto entry = texts.begin(); entry != texts.end(); ++entry) {
            const QString text = entry.value().toString();
            for (int offset = -1; offset <= text.size(); ++offset) {
                for (const QAccessible::TextBoundaryType boundary : textBoundaries) {
                    for (const TextQuery query : {TextQuery::at, TextQuery::before, TextQuery::after}) {
                        const qint64 spent = leastOfThree([&] {
                            switch (query) {
                            case TextQuery::at: textAtOffset(text, offset, boundary); break;
                            case TextQuery::before: textBeforeOffset(text, offset, boundary); break;
                            case TextQuery::after: textAfterOffset(text, offset, boundary); break;
                            }
                        });
                        timings.push_back({spent, QStringLiteral("%1(%2, %3) on %4/%5")
                                                      .arg(queryName(query))
                                                      .arg(offset)
                                                      .arg(boundaryName(boundary), language, entry.key())});
                    }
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
    timeEveryPieceQuery(timings);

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
