/*
 * Keeps the choice to show the odds and hands out the chance at the deal for a card value. The
 * first ask for a value marks it, returns nothing and starts a worker; the worker computes from
 * copies and queues its answer to the notifier's thread, where store fills it in and signals.
 */
#include "providers/odds_provider.h"

#include "platform/preferences.h"
#include "services/win_chances.h"

#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <mutex>

namespace dovrinel {

struct OddsNotifier::Pending {
    std::mutex mutex;
    QPointer<OddsNotifier> owner;
};

OddsNotifier::OddsNotifier(Preferences& preferences, DealChance dealChance, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
    , dealChance_(dealChance ? std::move(dealChance) : DealChance(&chanceAtDeal))
    , pending_(std::make_shared<Pending>())
{
    pending_->owner = this;
    // Anything but a stored 1 leaves the odds hidden.
    const StoredInt stored = preferences_.readInt(preference_keys::showOdds);
    showOdds_ = stored.kind == StoredInt::Kind::integer && stored.value == 1;
}

OddsNotifier::~OddsNotifier()
{
    // A worker holds this mutex from its look at the owner until its call is queued, so the
    // notifier cannot go in between. Qt drops calls still queued for a destroyed object.
    const std::lock_guard lock(pending_->mutex);
    pending_->owner = nullptr;
}

void OddsNotifier::setShowOdds(bool show)
{
    showOdds_ = show;
    emit showOddsChanged(show);
    preferences_.writeInt(preference_keys::showOdds, show ? 1 : 0);
}

std::optional<double> OddsNotifier::dealChance(const PlayingCard& firstCard)
{
    if (!isCardValue(firstCard.value))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(firstCard.value - 1);
    // Asked but not yet known returns nothing without starting a second worker. A computation that
    // gave nothing is not tried again either.
    if (known_[index] || asked_[index])
        return known_[index];
    asked_[index] = true;
    QThreadPool::globalInstance()->start([pending = pending_, compute = dealChance_, card = firstCard] {
        const std::optional<double> chance = compute(card);
        const std::lock_guard lock(pending->mutex);
        if (OddsNotifier* owner = pending->owner) {
            QMetaObject::invokeMethod(
                owner, [owner, value = card.value, chance] { owner->store(value, chance); }, Qt::QueuedConnection);
        }
    });
    return std::nullopt;
}

void OddsNotifier::store(int value, std::optional<double> chance)
{
    known_[static_cast<std::size_t>(value - 1)] = chance;
    emit dealChanceReady(value);
}

}  // namespace dovrinel
