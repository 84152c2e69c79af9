#include "providers/odds/odds_provider.h"

#include "platform/storage/preferences.h"
#include "providers/odds/odds_source.h"

#include <QMetaObject>
#include <QThreadPool>

#include <mutex>

namespace dovrinel {

// The notifier as the workers see it: set to null, under the lock, as the notifier goes, so no
// answer is sent to it after that.
struct OddsNotifier::Pending {
    std::mutex mutex;
    OddsNotifier* owner = nullptr;
};

OddsNotifier::OddsNotifier(Preferences& preferences, std::shared_ptr<OddsSource> chances, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
    , chances_(chances ? std::move(chances) : std::make_shared<OddsSource>())
    , pending_(std::make_shared<Pending>())
{
    pending_->owner = this;
    // Anything but a stored 1 leaves the odds hidden.
    const StoredInt stored = preferences_.readInt(preference_keys::showOdds);
    showOdds_ = stored.kind == StoredInt::Kind::integer && stored.value == 1;
}

OddsNotifier::~OddsNotifier()
{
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
    if (const std::optional<double> known = chances_->knownDealChance(firstCard))
        return known;
    bool& asked = asked_[static_cast<std::size_t>(firstCard.value - 1)];
    if (asked)
        return std::nullopt;
    asked = true;
    QThreadPool::globalInstance()->start([pending = pending_, chances = chances_, card = firstCard] {
        chances->dealChance(card);
        const std::lock_guard lock(pending->mutex);
        if (OddsNotifier* owner = pending->owner) {
            QMetaObject::invokeMethod(
                owner, [owner, value = card.value] { emit owner->dealChanceReady(value); }, Qt::QueuedConnection);
        }
    });
    return std::nullopt;
}

std::optional<double> OddsNotifier::awaitDealChance(const PlayingCard& firstCard)
{
    if (const std::optional<double> known = dealChance(firstCard))
        return known;
    // A value in the deck has its work under way by now (dealChance set it going), and that
    // work never waits for this thread.
    return chances_->awaitDealChance(firstCard);
}

}  // namespace dovrinel
