#pragma once

#include "services/record/player_record.h"

#include <QByteArray>

namespace dovrinel {

// The player's record as statistics.json:
//   { "formatVersion": 2, "gamesStarted": 3, ..., "outcomes": { "playerWins": 2, ... },
//     "dealt": { "rounds": 5, "wins": 2, "promised": 2.31, "variance": 1.2 }, ...,
//     "roundsBeforeChoices": 0,
//     "choicesAndLuck": { "rounds": 5, ..., "byKind": [ { "move": "draw", "handTotal": 17,
//                         "made": 2, "givenUp": 0.31 } ], "luck": 0.4, ... } }
// A file of format 1 has no roundsBeforeChoices and no choicesAndLuck: it is read with its
// rounds as the rounds before the choices were counted.
// Whole amounts are JSON numbers while a double holds them exactly (below 2^53 in size) and
// decimal strings beyond, so a bank of 2^63 - 1 comes back to the unit. A reader takes either
// form; a number of 2^53 or more may already have been rounded, so it is refused.

QByteArray encodeRecord(const PlayerRecord& record);

struct DecodedRecord {
    enum class Kind {
        ok,
        // Not JSON, a field missing or of the wrong type, an impossible value or numbers that
        // cannot belong together.
        unreadable,
        // Written by a later version of the game: `record` holds the fields this one knows (a
        // field it cannot read counts as empty; numbers that do not belong together leave the
        // whole record empty).
        newer,
    };
    Kind kind = Kind::unreadable;
    PlayerRecord record{};
};

DecodedRecord decodeRecord(const QByteArray& bytes);

}  // namespace dovrinel
