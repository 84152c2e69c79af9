#pragma once

#include "screens/statistics/texts.h"

#include <span>
#include <string_view>

class QWidget;

namespace dovrinel {

class Texts;
struct PlayerRecord;

namespace statistics_detail {

class RowsPanel;

// One number of the statistics: its name, and its value read from the record.
struct StatRowEntry {
    std::string_view nameKey;
    StatLine (*value)(const Texts& texts, const PlayerRecord& record);
};

// A section of numbers: its heading and the one table its panel's rows are built from and
// filled by, with the notes under them when it has any.
struct RowsSection {
    const char* objectName;
    char16_t icon;
    std::string_view titleKey;
    std::span<const StatRowEntry> rows;
    int notes = 0;
    void (*refreshNotes)(RowsPanel& panel, const Texts& texts, const PlayerRecord& record) = nullptr;
    // Notes in the body's size, for a section whose note is its point.
    bool notesInBody = false;
};

// The ten-second answer: rounds won of played, the net, the longest streaks either way, and a
// verdict on the choices and the cards.
extern const RowsSection summarySection;
// The games started and lost.
extern const RowsSection gamesSection;
// The rounds and each outcome.
extern const RowsSection roundsSection;
// The elvarun draws of each side.
extern const RowsSection elvarunSection;
// The best bank, the biggest win, the total staked and the net.
extern const RowsSection moneySection;
// The longest and the current streaks, winning and losing.
extern const RowsSection streaksSection;
// The player's own choices: how many, how many of them the best move, the wins they cost, and
// the costliest kind of choice.
extern const RowsSection choicesSection;
// The wins taken apart: the wins to expect with the best moves, what the choices cost, and
// luck, with the sum written out in the numbers shown.
extern const RowsSection luckTermsSection;

// A panel with a row for each of the section's numbers and room for its notes.
RowsPanel* makeRowsPanel(const RowsSection& section, QWidget* parent);
// Fills the panel's rows and notes from the record and tells a screen reader what it holds.
void refreshRowsPanel(RowsPanel& panel, const RowsSection& section, const Texts& texts, const PlayerRecord& record);

}  // namespace statistics_detail
}  // namespace dovrinel
