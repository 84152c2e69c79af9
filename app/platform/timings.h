#pragma once

// Every timing of the game, by what it paces: the dealer's pauses between the steps of its turn
// and the length of each animation. Standard C++ only, so the round controller and the views
// alike read them from here.

#include <chrono>

namespace dovrinel::timing {

// --- The dealer's turn: pauses so the player can follow every card ---------------------------

namespace dealer {

// From the stop, while the hidden card turns over, to the dealer's first draw.
inline constexpr std::chrono::milliseconds beforeFirstDraw{800};
// After the first draw, before the dealer decides (or its two cards' instant win settles).
inline constexpr std::chrono::milliseconds afterFirstDraw{600};
// After the dealer sets an 11 aside with elvarun, before the card taken in its place.
inline constexpr std::chrono::milliseconds afterSetAside{500};
// After the card taken in place of the 11, before the dealer decides again.
inline constexpr std::chrono::milliseconds afterReplacement{600};
// Before each further card the dealer draws.
inline constexpr std::chrono::milliseconds beforeDraw{700};
// Once the dealer is done drawing, before the hands are compared.
inline constexpr std::chrono::milliseconds beforeComparison{400};

}  // namespace dealer

// --- Animations -------------------------------------------------------------------------------

namespace animation {

// A face-down card turning face up.
inline constexpr std::chrono::milliseconds cardFlip{400};
// A palette swatch's border and glow fading in or out.
inline constexpr std::chrono::milliseconds swatchGlow{200};
// The result banner's fill gliding to the next outcome's.
inline constexpr std::chrono::milliseconds bannerFade{300};

}  // namespace animation

// --- Screen readers ---------------------------------------------------------------------------

namespace screenReader {

// How long a spoken note stays on the accessibility bus: long enough for a screen reader to read
// it when it appears, short enough that it is not met again later (back from the settings).
inline constexpr std::chrono::milliseconds noteShown{2000};

}  // namespace screenReader

}  // namespace dovrinel::timing
