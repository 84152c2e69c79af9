#pragma once

namespace dovrinel {

class Texts;
struct PlayerRecord;

namespace statistics_detail {

class RowsPanel;

// The panel of the player's own choices: how many decisions, how many of them the best move,
// the wins the others gave up, and the costliest kind of choice.
inline constexpr int choicesRows = 3;
inline constexpr int choicesNotes = 2;
void refreshChoicesPanel(RowsPanel& panel, const Texts& texts, const PlayerRecord& record);

// The panel that takes the wins apart: what best play would have won, what the choices gave
// up, and luck with its ±, which add up to the rounds won.
inline constexpr int luckTermsRows = 5;
inline constexpr int luckTermsNotes = 2;
void refreshLuckTermsPanel(RowsPanel& panel, const Texts& texts, const PlayerRecord& record);

}  // namespace statistics_detail
}  // namespace dovrinel
