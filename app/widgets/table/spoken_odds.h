#pragma once

#include <QString>

#include <optional>

namespace dovrinel {

struct GameState;
class StateHolders;
class Texts;
struct WeighedDecision;

// What the odds line says, for a screen reader to hear with the control that has the focus:
// "Draw card, 31.0%. Stop, 44.2%. Best move Stop." Whole sentences with no colon, the chances
// said as the language's voice can say them. Empty while the odds are not shown.
QString spokenOdds(const Texts& texts, const GameState& state, StateHolders& holders);

// What a settled round's costliest choice cost, against the best move: "Stopping at 17 had
// 31.0%. Drawing had 44.2%."
QString spokenChoiceFeedback(const Texts& texts, const WeighedDecision& costliest);

// What H says with the move it goes to: "Stop, 41.2% to win."; only the move with no chance.
QString spokenAdvice(const Texts& texts, const QString& move, std::optional<double> chance);

}  // namespace dovrinel
