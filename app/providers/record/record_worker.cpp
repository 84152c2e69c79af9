#include "providers/record/record_worker.h"

#include "providers/odds/odds_source.h"
#include "providers/record/record_codec.h"

namespace dovrinel {

RecordChances RecordChances::from(std::shared_ptr<OddsSource> source)
{
    // Called on the worker's own thread, which may wait there for the source.
    return {.atDeal = [source = std::move(source)](PlayingCard card) { return source->dealChance(card); }};
}

RecordWorker::RecordWorker(QString filePath, RecordChances chances, Reporter report)
    : file_(std::move(filePath))
    , chances_(std::move(chances))
    , report_(std::move(report))
{
    if (!chances_.atDeal)
        chances_.atDeal = RecordChances::from(std::make_shared<OddsSource>()).atDeal;
    if (!chances_.whenStopped)
        chances_.whenStopped = [](const SeenCards& stopped) { return chanceWhenStopped(stopped); };
    if (!chances_.reckon) {
        // The worker's own reckoner remembers the turns it has met, for the rest of the run.
        chances_.reckon = [reckoner = std::make_shared<RoundReckoner>()](const RoundPlay& play) {
            return reckoner->reckon(play);
        };
    }
}

void RecordWorker::load()
{
    if (loaded_)
        return;
    loaded_ = true;
    readStored();
    for (auto& step : waiting_) {
        step(record_);
        keepUntilClaimed(step);
    }
    const bool changed = !waiting_.empty();
    waiting_.clear();
    report(changed && write());
}

void RecordWorker::readStored()
{
    // Without the claim another copy of the game may be writing, or the folder takes no files
    // now (a full disk, a read-only folder): read what is there and leave it be. Every save tries
    // the claim again.
    const bool claimed = file_.claim();
    keeping_ = claimed ? RecordKeeping::saved : RecordKeeping::notSaved;
    mayWrite_ = true;
    const RecordFile::ReadResult stored = file_.read();
    switch (stored.kind) {
    case RecordFile::ReadResult::Kind::missing:
        return;
    case RecordFile::ReadResult::Kind::failed:
        // There, but not ours to read: never write over it.
        keeping_ = RecordKeeping::notSaved;
        mayWrite_ = false;
        return;
    case RecordFile::ReadResult::Kind::read: {
        DecodedRecord decoded = decodeRecord(stored.bytes);
        if (decoded.kind == DecodedRecord::Kind::ok) {
            record_ = std::move(decoded.record);
            return;
        }
        if (decoded.kind == DecodedRecord::Kind::newer) {
            record_ = std::move(decoded.record);
            keeping_ = RecordKeeping::newerFormat;
            mayWrite_ = false;
            return;
        }
        break;
    }
    case RecordFile::ReadResult::Kind::tooBig:
    case RecordFile::ReadResult::Kind::notRegular:
        break;
    }
    // Unusable: moved aside whole, so the player loses nothing, and a new record starts. Without
    // the claim it stays until the claim is had.
    record_ = PlayerRecord{};
    if (!claimed)
        return;
    movedAsideTo_ = file_.moveAside();
    if (movedAsideTo_.isEmpty()) {
        keeping_ = RecordKeeping::notSaved;
        mayWrite_ = false;
    }
}

// The claim came late: the stored file may have changed meanwhile (another copy of the game
// that held it wrote its rounds), so it is read again and this run's changes go on top.
void RecordWorker::takeUpClaim()
{
    readStored();
    for (auto& step : unclaimedChanges_)
        step(record_);
    unclaimedChanges_.clear();
}

void RecordWorker::keepUntilClaimed(const std::function<void(PlayerRecord&)>& step)
{
    if (!file_.isClaimed())
        unclaimedChanges_.push_back(step);
}

void RecordWorker::startGame(std::int64_t bank)
{
    change([bank](PlayerRecord& record) { record = withGameStarted(std::move(record), bank); });
}

void RecordWorker::settle(const PlayedRound& played)
{
    SettledRound round = played.round;
    if (played.firstCard)
        round.chanceAtDeal = chances_.atDeal(*played.firstCard);
    if (played.stopped)
        round.chanceWhenStopped = chances_.whenStopped(*played.stopped);
    if (played.firstCard && played.decisions)
        round.reckoning = chances_.reckon(
            {.firstCard = *played.firstCard, .decisions = *played.decisions, .won = isWinForPlayer(round.outcome)});
    ++roundsSettled_;
    lastRound_ = round.reckoning;
    change([round](PlayerRecord& record) { record = withRoundSettled(std::move(record), round); });
}

void RecordWorker::reset(std::optional<std::int64_t> bankInPlay)
{
    change([bankInPlay](PlayerRecord& record) {
        record = bankInPlay ? withGameStarted(PlayerRecord{}, *bankInPlay) : PlayerRecord{};
    });
}

void RecordWorker::saveIfUnsaved()
{
    const bool unsaved = keeping_ == RecordKeeping::saveFailed || !unclaimedChanges_.empty();
    if (loaded_ && unsaved)
        report(write());
}

void RecordWorker::change(std::function<void(PlayerRecord&)> step)
{
    if (!loaded_) {
        waiting_.push_back(std::move(step));
        return;
    }
    step(record_);
    keepUntilClaimed(step);
    report(write());
}

bool RecordWorker::write()
{
    if (!mayWrite_)
        return false;
    if (!file_.isClaimed()) {
        if (!file_.claim())
            return false;
        takeUpClaim();
        if (!mayWrite_)
            return false;
    }
    const bool written = file_.write(encodeRecord(record_)) == RecordFile::WriteResult::written;
    // A failed write leaves the last good file in place; the disk that refused this one may
    // take the next, which writes the whole record again.
    keeping_ = written ? RecordKeeping::saved : RecordKeeping::saveFailed;
    return written;
}

void RecordWorker::report(bool written)
{
    RecordReport report{.record = record_,
                        .keeping = keeping_,
                        .loaded = loaded_,
                        .movedAsideTo = movedAsideTo_,
                        .roundsSettled = roundsSettled_,
                        .lastRound = lastRound_};
    if (written)
        report.savedRounds = record_.rounds();
    report_(std::move(report));
    // Told once; the notifier keeps it until the player has seen it.
    movedAsideTo_.clear();
}

}  // namespace dovrinel
