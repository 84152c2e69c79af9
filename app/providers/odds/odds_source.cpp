/*
 * Works out the deal chance for each card value once and shares it between threads. Under mutex_ a
 * slot goes from unknown to working to known: the thread that finds it unknown does the work with
 * the lock released, while others wait on workedOut_.
 */
#include "providers/odds/odds_source.h"

#include "services/odds/dealer_graph.h"
#include "services/odds/hand_rules.h"
#include "services/odds/win_chances.h"

#include <QThreadPool>

namespace dovrinel {

namespace {

// The engine builds its tables on first use, which costs the first chance asked for. Building
// them here, on the pool, is paid while the player is still on their way to the table.
void buildEngineTables()
{
    HandRules::instance();
    DealerGraph::instance();
}

}  // namespace

OddsSource::OddsSource(DealChance dealChance)
    : dealChance_(dealChance ? std::move(dealChance) : DealChance(&chanceAtDeal))
{
    QThreadPool::globalInstance()->start(&buildEngineTables);
}

std::optional<double> OddsSource::knownDealChance(PlayingCard firstCard) const
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    return slots_[static_cast<std::size_t>(firstCard.value - 1)].chance;
}

std::optional<double> OddsSource::dealChance(PlayingCard firstCard)
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    Slot& slot = slots_[static_cast<std::size_t>(firstCard.value - 1)];
    std::unique_lock lock(mutex_);
    // An unknown slot passes at once, and this thread takes on the work.
    workedOut_.wait(lock, [&slot] { return slot.stage != Stage::working; });
    if (slot.stage == Stage::known)
        return slot.chance;
    // Marked before the lock is released, so a second caller waits instead of starting the same
    // work.
    slot.stage = Stage::working;
    lock.unlock();
    const std::optional<double> chance = dealChance_(firstCard);
    lock.lock();
    // The slot becomes known even when the chance is empty, so that answer is kept too.
    slot = {.stage = Stage::known, .chance = chance};
    lock.unlock();
    // All slots share one condition variable, so waking a single thread might pick one waiting for
    // another value.
    workedOut_.notify_all();
    return chance;
}

std::optional<double> OddsSource::awaitDealChance(PlayingCard firstCard) const
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    const Slot& slot = slots_[static_cast<std::size_t>(firstCard.value - 1)];
    std::unique_lock lock(mutex_);
    workedOut_.wait(lock, [&slot] { return slot.stage == Stage::known; });
    return slot.chance;
}

std::optional<double> chanceWhenStopped(const SeenCards& stopped)
{
    const std::optional<TurnChances> chances = turnChances(stopped);
    if (!chances)
        return std::nullopt;
    return chances->stop;
}

}  // namespace dovrinel
