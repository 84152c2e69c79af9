#pragma once

#include "platform/text_keys.h"
#include "services/record/player_record.h"

#include <QString>

#include <cstdint>
#include <span>

namespace dovrinel {

class Texts;

namespace statistics_detail {

// A line of the statistics in its two forms: what the eye reads (with the marks that keep a
// number's order in a right-to-left line) and what a screen reader says.
struct StatLine {
    QString shown;
    QString spoken;
};

// Keeps a stretch that reads left to right ("-$340", "55.3 ± 10.4", a file name) in its order
// inside a right-to-left line; harmless in a left-to-right one.
QString leftToRight(const QString& text);
// The same text without those marks, for a screen reader.
QString withoutDirectionMarks(QString text);

QString countText(std::int64_t count);
QString amountText(std::int64_t amount);
// An amount with its sign: "+$460", "−$340", "$0".
QString signedAmountText(std::int64_t amount);
// One decimal, with its sign when asked: "55.3", "+3.4", "−2.1", "0.0".
QString tenthsText(double value, bool withSign = false);

// A kind of choice in words: "drawing at 17".
QString choiceKindText(const Texts& texts, const ChoiceKind& kind);
// What the costliest kind of choice was, how often it was made and what it gave up; or that
// every choice was the best, or that none was made yet.
QString costliestChoiceSentence(const Texts& texts, const ChoicesAndLuck& choices);
// Where the tallies of choices and luck began, for a record carried on from before them;
// empty when they count every round.
QString countedFromSentence(const Texts& texts, const PlayerRecord& record);

// The line under a game's picture: "Start $1000 · End $1460 · Highest $1600".
StatLine bankLine(const Texts& texts, std::span<const std::int64_t> banks);

// What the bank picture shows, in one line per game: "This game: start $1000, end $1460,
// highest $1600, rounds played 35." Games without a round are left out; with none at all,
// that no round was played yet.
QString bankSummary(const Texts& texts, std::span<const std::int64_t> thisGame, std::span<const std::int64_t> lastGame);

// What the luck picture shows, in one line: "Luck now +3.4; luck alone stays within 6.1 of zero
// ...; lowest −2.1, highest +5.0."
QString luckSummary(const Texts& texts, const ChoicesAndLuck& choices);

// The notice of a record started afresh: where the old file was kept.
StatLine movedAsideNotice(const Texts& texts, const QString& movedAsideTo);

}  // namespace statistics_detail
}  // namespace dovrinel
