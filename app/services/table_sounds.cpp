#include "services/table_sounds.h"

#include <algorithm>
#include <array>
#include <optional>

namespace dovrinel {

namespace {

// The round is settled: its result is shown, or the game is over.
bool roundIsSettled(GamePhase phase)
{
    return phase == GamePhase::roundResult || phase == GamePhase::gameOver;
}

bool startsGame(const GameState& before, const GameState& after)
{
    return (before.phase == GamePhase::setup || before.phase == GamePhase::gameOver)
           && after.phase == GamePhase::dealing;
}

// A card reaches a hand when a hand grows, and when a round is dealt (its hands start afresh).
// A game's first deal comes in the same instant as its shuffle, which stands for both: two
// sounds started together would blur into one.
bool aCardLands(const GameState& before, const GameState& after)
{
    if (before.phase == GamePhase::dealing)
        return after.phase == GamePhase::playerBetting && after.roundNumber > 1;
    return after.playerHand.size() > before.playerHand.size() || after.dealerHand.size() > before.dealerHand.size();
}

std::optional<SoundCue> outcomeSound(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::playerWins:
        return SoundCue::playerWins;
    case RoundOutcome::dealerWins:
        return SoundCue::dealerWins;
    case RoundOutcome::playerBust:
        return SoundCue::playerBust;
    case RoundOutcome::dealerBust:
        return SoundCue::dealerBust;
    case RoundOutcome::instantWin:
        return SoundCue::instantWin;
    }
    return std::nullopt;
}

// Whether a cue must sound as its picture appears (or not at all), rather than when there is room.
bool followsPicture(SoundCue cue)
{
    switch (cue) {
    case SoundCue::cardDealt:
    case SoundCue::cardTurned:
    case SoundCue::chipPlaced:
    case SoundCue::betCleared:
    case SoundCue::elvarun:
    case SoundCue::newGame:
        return true;
    default:
        return false;
    }
}

bool isCard(SoundCue cue)
{
    return cue == SoundCue::cardDealt || cue == SoundCue::cardTurned;
}

}  // namespace

std::vector<SoundCue> soundsBetween(const GameState& before, const GameState& after)
{
    std::vector<SoundCue> sounds;
    if (startsGame(before, after))
        sounds.push_back(SoundCue::newGame);
    if (after.phase == GamePhase::dealing || after.phase == GamePhase::setup)
        return sounds;
    if ((after.elvarunUsedByPlayer && !before.elvarunUsedByPlayer)
        || (after.elvarunUsedByDealer && !before.elvarunUsedByDealer))
        sounds.push_back(SoundCue::elvarun);
    // The card before the turn: where only one of them fits, it is the card the player hears.
    if (aCardLands(before, after))
        sounds.push_back(SoundCue::cardDealt);
    if (after.dealerCardRevealed && !before.dealerCardRevealed)
        sounds.push_back(SoundCue::cardTurned);
    if (before.phase == GamePhase::playerBetting && after.phase == GamePhase::playerBetting
        && after.currentBet != before.currentBet)
        sounds.push_back(after.currentBet == 0 ? SoundCue::betCleared : SoundCue::chipPlaced);
    const bool endsGame = after.phase == GamePhase::gameOver && before.phase != GamePhase::gameOver;
    if (roundIsSettled(after.phase) && !roundIsSettled(before.phase) && after.roundOutcome && !endsGame)
        if (const auto outcome = outcomeSound(*after.roundOutcome))
            sounds.push_back(*outcome);
    if (endsGame)
        sounds.push_back(SoundCue::gameOver);
    return sounds;
}

CueShape cueShape(SoundCue cue)
{
    using std::chrono::milliseconds;
    // In the order of the cues. The turned card lands where its flip ends.
    static constexpr std::array<CueShape, allSoundCues.size()> shapes{{
        {milliseconds(12), milliseconds(160)},   // cardDealt
        {milliseconds(400), milliseconds(460)},  // cardTurned
        {milliseconds(2), milliseconds(150)},    // chipPlaced
        {milliseconds(20), milliseconds(400)},   // betCleared
        {milliseconds(10), milliseconds(520)},   // elvarun
        {milliseconds(5), milliseconds(760)},    // playerWins
        {milliseconds(5), milliseconds(920)},    // instantWin
        {milliseconds(5), milliseconds(740)},    // dealerWins
        {milliseconds(5), milliseconds(660)},    // playerBust
        {milliseconds(5), milliseconds(700)},    // dealerBust
        {milliseconds(10), milliseconds(900)},   // gameOver
        {milliseconds(30), milliseconds(900)},   // newGame
    }};
    return shapes[static_cast<std::size_t>(cue)];
}

int TableSoundPlan::mostPlayingDuring(Moment start, Moment end) const
{
    const auto countAt = [&](Moment moment) {
        return static_cast<int>(std::count_if(playing_.begin(), playing_.end(), [&](const Playing& sound) {
            return sound.start <= moment && moment < sound.end;
        }));
    };
    int most = countAt(start);
    for (const Playing& sound : playing_)
        if (sound.start > start && sound.start < end)
            most = std::max(most, countAt(sound.start));
    return most;
}

std::vector<PlannedSound> TableSoundPlan::next(const GameState& before, const GameState& after, Moment now)
{
    std::erase_if(playing_, [&](const Playing& sound) { return sound.end <= now; });
    std::vector<PlannedSound> planned;
    for (const SoundCue cue : soundsBetween(before, after)) {
        const CueShape shape = cueShape(cue);
        const Moment wanted = followsPicture(cue) ? now : std::max(now, lastLanding_ + beat);
        const Moment latest = followsPicture(cue) ? now + inStep : Moment::max();
        // The first moment from `wanted` with room: then, or when a sound playing ends.
        std::vector<Moment> moments{wanted};
        for (const Playing& sound : playing_)
            if (sound.end > wanted)
                moments.push_back(sound.end);
        std::sort(moments.begin(), moments.end());
        if (isCard(cue))
            lastLanding_ = std::max(lastLanding_, now + shape.landing);
        for (const Moment start : moments) {
            if (start > latest)
                break;
            if (mostPlayingDuring(start, start + shape.length) < mostAtOnce) {
                playing_.push_back({start, start + shape.length});
                planned.push_back({cue, start - now});
                break;
            }
        }
    }
    return planned;
}

}  // namespace dovrinel
