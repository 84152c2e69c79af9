#pragma once

namespace dovrinel::testing {

// Drops the offscreen platform's note that it cannot pass a window's size limits on, which it
// prints every time the table's bands change their minimum height; every other message goes
// through as before. Call once, from initTestCase.
void silenceSizeHintNotes();

}  // namespace dovrinel::testing
