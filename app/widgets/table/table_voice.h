#pragma once

#include <QString>

namespace dovrinel {

struct GameState;
class FocusAnnouncer;
class ScreenReaderNote;

// What the table's views say to a screen reader, and at which moment. A view owns the objects
// that speak (a control's description, a note, the dealer's announcer) and hands them to its
// voice, with each state it shows, at the point of its refresh where the words belong; the voice
// decides the words and whether they are said now. The game screen's focus guide is the table's
// one voice; a view built without a voice says nothing.
class TableVoice {
public:
    // The description of the first chip, which the focus comes to when a round is dealt.
    virtual QString firstChipDescription(const GameState& state) const = 0;
    // The dealer's side shows `state`: each step of its turn is said through the announcer.
    virtual void dealerShown(const GameState& state, FocusAnnouncer& turnAnnouncer) = 0;
    // The player's side shows `state`, before its cards change: a card drawn under a focus that
    // stays is told by the note.
    virtual void playerHandShown(const GameState& state, ScreenReaderNote& drawnCardNote) = 0;

protected:
    ~TableVoice() = default;
};

}  // namespace dovrinel
