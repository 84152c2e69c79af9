/*
 * Fills two panels of the statistics screen from a player record: one for the player's choices,
 * one that splits the rounds won into their parts. Both refresh functions write the rows by
 * position, then the notes, and call refreshSpoken last, when every row and note has its new text.
 */
#include "screens/statistics_screen_choices.h"

#include "platform/text_keys.h"
#include "screens/statistics_screen_panel.h"
#include "screens/statistics_screen_texts.h"
#include "services/player_record.h"
#include "widgets/view_context.h"

namespace dovrinel::statistics_detail {

namespace {

// The value is passed twice, with direction marks and plain. The row is used unchecked, so the
// panel must already have it.
void setRow(RowsPanel& panel, int row, const Texts& texts, std::string_view key, const QString& value)
{
    panel.row(row)->setValue(texts.text(key), leftToRight(value), value);
}

}  // namespace

// Needs a panel with at least choicesRows rows and choicesNotes notes, since the indexes here are
// fixed.
void refreshChoicesPanel(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    const ChoicesAndLuck& choices = record.choicesAndLuck;
    setRow(panel, 0, texts, text_keys::statsDecisionsMade, countText(choices.decisions));
    setRow(panel, 1, texts, text_keys::statsBestDecisions, countText(choices.bestDecisions));
    setRow(panel, 2, texts, text_keys::statsWinsGivenUp, tenthsText(choices.givenUp));
    panel.setNote(0, costliestChoiceSentence(texts, choices));
    panel.setNote(1, countedFromSentence(texts, record));
    panel.refreshSpoken(texts.text(text_keys::statsChoicesSection));
}

void refreshLuckTermsPanel(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    const ChoicesAndLuck& choices = record.choicesAndLuck;
    setRow(panel, 0, texts, text_keys::statsRoundsCounted, countText(choices.rounds));
    setRow(panel, 1, texts, text_keys::statsRoundsWon, countText(choices.wins));
    // This row and the next two sum to the rounds won: 17.9 − 6.7 − 1.2 = 10.
    setRow(panel, 2, texts, text_keys::statsBestPlayPromised, tenthsText(choices.bestPlayPromised));
    // Written as what it takes away, so that the rows add up to the rounds won.
    setRow(panel, 3, texts, text_keys::statsChoicesCost, tenthsText(-choices.givenUp));
    setRow(panel, 4, texts, text_keys::statsLuck, plusMinusText(choices.luck, choices.luckSpread(), true));
    // The note on the sum appears only once a round is counted; before that an empty string
    // replaces any earlier text.
    panel.setNote(0, choices.rounds > 0 ? texts.text(text_keys::statsLuckSumNote) : QString());
    panel.setNote(1, countedFromSentence(texts, record));
    panel.refreshSpoken(texts.text(text_keys::statsLuckSection));
}

}  // namespace dovrinel::statistics_detail
