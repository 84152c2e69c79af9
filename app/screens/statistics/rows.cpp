#include "screens/statistics/rows.h"

#include "platform/text_keys.h"
#include "screens/statistics/panel.h"
#include "services/record/player_record.h"
#include "widgets/paint/icons.h"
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
    return {leftToRight(value), value};
}

constexpr StatRowEntry gamesRows[] = {
    {text_keys::statsGamesStarted, [](const PlayerRecord& r) { return plain(countText(r.gamesStarted)); }},
    {text_keys::statsGamesLost, [](const PlayerRecord& r) { return plain(countText(r.gamesLost)); }},
};

constexpr StatRowEntry roundsRows[] = {
    {text_keys::statsRoundsPlayed, [](const PlayerRecord& r) { return plain(countText(r.rounds())); }},
    {text_keys::statsPlayerWins, [](const PlayerRecord& r) { return plain(countText(r.outcomes.playerWins)); }},
    {text_keys::statsDealerWins, [](const PlayerRecord& r) { return plain(countText(r.outcomes.dealerWins)); }},
    {text_keys::statsPlayerBust, [](const PlayerRecord& r) { return plain(countText(r.outcomes.playerBust)); }},
    {text_keys::statsDealerBust, [](const PlayerRecord& r) { return plain(countText(r.outcomes.dealerBust)); }},
    {text_keys::statsInstantWins, [](const PlayerRecord& r) { return plain(countText(r.outcomes.instantWin)); }},
};

constexpr StatRowEntry elvarunRows[] = {
    {text_keys::statsPlayerElvarun, [](const PlayerRecord& r) { return plain(countText(r.playerElvarun)); }},
    {text_keys::statsDealerElvarun, [](const PlayerRecord& r) { return plain(countText(r.dealerElvarun)); }},
};

constexpr StatRowEntry moneyRows[] = {
    {text_keys::statsBestBank, [](const PlayerRecord& r) { return inOrder(amountText(r.bestBank)); }},
    {text_keys::statsBiggestWin, [](const PlayerRecord& r) { return inOrder(amountText(r.biggestWin)); }},
    {text_keys::statsTotalStaked, [](const PlayerRecord& r) { return inOrder(amountText(r.totalStaked)); }},
    {text_keys::statsNet, [](const PlayerRecord& r) { return inOrder(signedAmountText(r.net)); }},
};

constexpr StatRowEntry streaksRows[] = {
    {text_keys::statsLongestStreak, [](const PlayerRecord& r) { return plain(countText(r.longestStreak)); }},
    {text_keys::statsCurrentStreak, [](const PlayerRecord& r) { return plain(countText(r.currentStreak)); }},
};

constexpr StatRowEntry choicesRows[] = {
    {text_keys::statsDecisionsMade,
     [](const PlayerRecord& r) { return inOrder(countText(r.choicesAndLuck.decisions)); }},
    {text_keys::statsBestDecisions,
     [](const PlayerRecord& r) { return inOrder(countText(r.choicesAndLuck.bestDecisions)); }},
    {text_keys::statsWinsGivenUp, [](const PlayerRecord& r) { return inOrder(tenthsText(r.choicesAndLuck.givenUp)); }},
};

void refreshChoicesNotes(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    panel.setNote(0, costliestChoiceSentence(texts, record.choicesAndLuck));
    panel.setNote(1, countedFromSentence(texts, record));
}

constexpr StatRowEntry luckTermsRows[] = {
    {text_keys::statsRoundsCounted, [](const PlayerRecord& r) { return inOrder(countText(r.choicesAndLuck.rounds)); }},
    {text_keys::statsRoundsWon, [](const PlayerRecord& r) { return inOrder(countText(r.choicesAndLuck.wins)); }},
    {text_keys::statsBestPlayPromised,
     [](const PlayerRecord& r) { return inOrder(tenthsText(r.choicesAndLuck.bestPlayPromised)); }},
    // Written as what it takes away, so that the rows add up to the rounds won.
    {text_keys::statsChoicesCost, [](const PlayerRecord& r) { return inOrder(tenthsText(-r.choicesAndLuck.givenUp)); }},
    {text_keys::statsLuck,
     [](const PlayerRecord& r) {
         const ChoicesAndLuck& choices = r.choicesAndLuck;
         return inOrder(plusMinusText(choices.luck, choices.luckSpread(), true));
     }},
};

void refreshLuckTermsNotes(RowsPanel& panel, const Texts& texts, const PlayerRecord& record)
{
    panel.setNote(0, record.choicesAndLuck.rounds > 0 ? texts.text(text_keys::statsLuckSumNote) : QString());
    panel.setNote(1, countedFromSentence(texts, record));
}

}  // namespace

const RowsSection gamesSection{"statisticsGames", icons::die, text_keys::statsGamesSection, gamesRows};
const RowsSection roundsSection{"statisticsRounds", icons::stackedCards, text_keys::statsRoundsSection, roundsRows};
const RowsSection elvarunSection{"statisticsElvarun", icons::bolt, text_keys::elvarun, elvarunRows};
const RowsSection moneySection{"statisticsMoney", icons::showChart, text_keys::statsMoneySection, moneyRows};
const RowsSection streaksSection{"statisticsStreaks", icons::trophy, text_keys::statsStreaksSection, streaksRows};
const RowsSection choicesSection{"statisticsChoices", icons::checkCircle, text_keys::statsChoicesSection,
                                 choicesRows,         2,                   refreshChoicesNotes};
const RowsSection luckTermsSection{"statisticsLuckTerms", icons::sparkles, text_keys::statsLuckSection,
                                   luckTermsRows,         2,               refreshLuckTermsNotes};

RowsPanel* makeRowsPanel(const RowsSection& section, QWidget* parent)
{
    auto* panel = new RowsPanel(static_cast<int>(section.rows.size()), section.notes, parent);
    panel->setObjectName(QLatin1String(section.objectName));
    return panel;
}

void refreshRowsPanel(RowsPanel& panel, const RowsSection& section, const Texts& texts, const PlayerRecord& record)
{
    int row = 0;
    for (const StatRowEntry& entry : section.rows) {
        const StatLine value = entry.value(record);
        const QString label = texts.text(entry.nameKey);
        panel.row(row++)->setValue(label, value.shown, value.spoken, texts.labelled(label, value.spoken));
    }
    if (section.refreshNotes)
        section.refreshNotes(panel, texts, record);
    panel.refreshSpoken(texts.text(section.titleKey));
}

}  // namespace dovrinel::statistics_detail
