/*
 * Turns a player record into rows of name and value for the statistics panels. Each section pairs
 * a constant table of text keys and value functions with a heading, an icon and, for some, notes.
 * makeRowsPanel sizes a panel from that table and refreshRowsPanel walks the same table to fill
 * it, so a panel has to be refreshed with the section it was made from, and the order in a table
 * is the order of its rows. Nothing is cached here: a refresh reads the record and the texts anew.
 */
#include "screens/statistics/rows.h"

#include "platform/text_keys.h"
#include "screens/statistics/panel.h"
#include "screens/statistics/verdicts.h"
#include "services/record/player_record.h"
#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"
#include "widgets/view_context.h"

namespace dovrinel::statistics_detail {

namespace {

// A value that reads the same in either direction.
StatLine plain(const QString& value)
{
    return {value, value};
}

// A value that must keep its left-to-right order in a right-to-left line.
StatLine inOrder(const QString& value)
{
    // The first string is the shown one and carries the invisible direction marks; the second is
    // spoken and goes without them.
    return {leftToRight(value), value};
}

using Record = const PlayerRecord&;
using Words = const Texts&;

// The functions in these tables capture nothing, which lets them convert to the plain pointer in
// StatRowEntry and keeps the tables compile-time constants. A value can therefore draw on the
// texts and the record only.
constexpr StatRowEntry summaryRows[] = {
    {text_keys::statsRoundsWon,
     [](Words t, Record r) { return inOrder(wonOfPlayedText(t, r.outcomes.won(), r.rounds())); }},
    {text_keys::statsNet, [](Words, Record r) { return inOrder(signedAmountText(r.net)); }},
    {text_keys::statsLongestStreak, [](Words, Record r) { return plain(countText(r.longestStreak)); }},
    {text_keys::statsLongestLosingStreak, [](Words, Record r) { return plain(countText(r.longestLosingStreak)); }},
};

void refreshSummaryNotes(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    // The index must stay below the count of notes given in summarySection, which is 1.
    panel.setNote(0, verdict(texts, record.choicesAndLuck));
}

constexpr StatRowEntry gamesRows[] = {
    {text_keys::statsGamesStarted, [](Words, Record r) { return plain(countText(r.gamesStarted)); }},
    {text_keys::statsGamesLost, [](Words, Record r) { return plain(countText(r.gamesLost)); }},
};

constexpr StatRowEntry roundsRows[] = {
    {text_keys::statsRoundsPlayed, [](Words, Record r) { return plain(countText(r.rounds())); }},
    {text_keys::statsPlayerWins, [](Words, Record r) { return plain(countText(r.outcomes.playerWins)); }},
    {text_keys::statsDealerWins, [](Words, Record r) { return plain(countText(r.outcomes.dealerWins)); }},
    {text_keys::statsPlayerBust, [](Words, Record r) { return plain(countText(r.outcomes.playerBust)); }},
    {text_keys::statsDealerBust, [](Words, Record r) { return plain(countText(r.outcomes.dealerBust)); }},
    {text_keys::statsInstantWins, [](Words, Record r) { return plain(countText(r.outcomes.instantWin)); }},
};

constexpr StatRowEntry elvarunRows[] = {
    {text_keys::statsPlayerElvarun, [](Words, Record r) { return plain(countText(r.playerElvarun)); }},
    {text_keys::statsDealerElvarun, [](Words, Record r) { return plain(countText(r.dealerElvarun)); }},
};

constexpr StatRowEntry moneyRows[] = {
    {text_keys::statsBestBank, [](Words, Record r) { return inOrder(amountText(r.bestBank)); }},
    {text_keys::statsBiggestWin, [](Words, Record r) { return inOrder(amountText(r.biggestWin)); }},
    {text_keys::statsTotalStaked, [](Words, Record r) { return inOrder(amountText(r.totalStaked)); }},
    {text_keys::statsNet, [](Words, Record r) { return inOrder(signedAmountText(r.net)); }},
};

constexpr StatRowEntry streaksRows[] = {
    {text_keys::statsLongestStreak, [](Words, Record r) { return plain(countText(r.longestStreak)); }},
    {text_keys::statsCurrentStreak, [](Words, Record r) { return plain(countText(r.currentStreak)); }},
    {text_keys::statsLongestLosingStreak, [](Words, Record r) { return plain(countText(r.longestLosingStreak)); }},
    {text_keys::statsCurrentLosingStreak, [](Words, Record r) { return plain(countText(r.currentLosingStreak)); }},
};

// What the choices cost: one name and one number, the same here and in the sum below.
StatLine choicesCost(Words t, Record r)
{
    // The rows of luckTermsRows take their terms from shownLuckTerms too, so the cost must not be
    // worked out separately here.
    return inOrder(averageText(t, shownLuckTerms(r.choicesAndLuck).choicesCost));
}

constexpr StatRowEntry choicesRows[] = {
    {text_keys::statsDecisionsMade, [](Words, Record r) { return inOrder(countText(r.choicesAndLuck.decisions)); }},
    {text_keys::statsBestDecisions, [](Words, Record r) { return inOrder(countText(r.choicesAndLuck.bestDecisions)); }},
    {text_keys::statsChoicesCost, choicesCost},
};

void refreshChoicesNotes(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    panel.setNote(0, costliestChoiceSentence(texts, record.choicesAndLuck));
    // This note is empty text when no rounds came before the counted choices.
    panel.setNote(1, countedFromSentence(texts, record));
}

constexpr StatRowEntry luckTermsRows[] = {
    {text_keys::statsRoundsWon,
     [](Words t, Record r) {
         // Taken from choicesAndLuck and not from the outcomes the summary uses: the terms in the
         // rows below cover these same rounds, and the summary's own count may be a different one.
         return inOrder(t.text(text_keys::statsWonOf).arg(countText(r.choicesAndLuck.wins), countText(r.choicesAndLuck.rounds)));
     }},
    {text_keys::statsBestMoveWins,
     [](Words t, Record r) { return inOrder(averageText(t, shownLuckTerms(r.choicesAndLuck).bestMoveWins)); }},
    {text_keys::statsChoicesCost, choicesCost},
    {text_keys::statsLuck, [](Words, Record r) { return inOrder(tenthsText(shownLuckTerms(r.choicesAndLuck).luck, true)); }},
};

void refreshLuckTermsNotes(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    // Only the shown form of the sum is passed on; its other form is not used here.
    panel.setNote(0, luckFormula(texts, record.choicesAndLuck).shown);
    panel.setNote(1, countedFromSentence(texts, record));
}

}  // namespace

// The last three values are the number of notes, the function that fills them, and the body's text
// size for them. Count and function belong together and have to change together.
const RowsSection summarySection{"statisticsSummary", icons::star, text_keys::statsSummarySection, summaryRows,
                                 1,                   refreshSummaryNotes, true};
// Without the trailing values a section has no notes and a null refreshNotes. The rows are a span
// over the table above, not a copy, which holds because the tables live as long as the program.
const RowsSection gamesSection{"statisticsGames", icons::die, text_keys::statsGamesSection, gamesRows};
const RowsSection roundsSection{"statisticsRounds", icons::stackedCards, text_keys::statsRoundsSection, roundsRows};
const RowsSection elvarunSection{"statisticsElvarun", icons::bolt, text_keys::elvarun, elvarunRows};
const RowsSection moneySection{"statisticsMoney", icons::showChart, text_keys::statsMoneySection, moneyRows};
const RowsSection streaksSection{"statisticsStreaks", icons::trophy, text_keys::statsStreaksSection, streaksRows};
// Two notes, for the indexes 0 and 1 that refreshChoicesNotes writes.
const RowsSection choicesSection{"statisticsChoices", icons::checkCircle, text_keys::statsChoicesSection,
                                 choicesRows,         2,                   refreshChoicesNotes};
const RowsSection luckTermsSection{"statisticsLuckTerms", icons::sparkles, text_keys::statsLuckSection,
                                   luckTermsRows,         2,               refreshLuckTermsNotes};

RowsPanel* makeRowsPanel(const RowsSection& section, QWidget* parent)
{
    // The numbers of rows and notes are fixed here, before any text is known; the texts arrive
    // with the first refreshRowsPanel.
    auto* panel = new RowsPanel(static_cast<int>(section.rows.size()), section.notes, parent,
                                section.notesInBody ? look::text::body : look::text::chartNote);
    panel->setObjectName(QLatin1String(section.objectName));
    return panel;
}

void refreshRowsPanel(RowsPanel& panel, const RowsSection& section, const Texts& texts, const PlayerRecord& record)
{
    int row = 0;
    // Entry n of the table fills row n of the panel, so the count of entries must match the count
    // the panel was made with.
    for (const StatRowEntry& entry : section.rows) {
        const StatLine value = entry.value(texts, record);
        const QString label = texts.text(entry.nameKey);
        // The spoken value is what goes into the labelled text, which keeps the direction marks
        // out of it.
        panel.row(row++)->setValue(label, value.shown, value.spoken, texts.labelled(label, value.spoken));
    }
    // Null for the sections that have no notes.
    if (section.refreshNotes)
        section.refreshNotes(panel, texts, record);
    // Kept last, when the rows and notes already hold their new texts.
    panel.refreshSpoken(texts.text(section.titleKey));
}

}  // namespace dovrinel::statistics_detail
