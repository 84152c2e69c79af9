#include "providers/sound_provider.h"

#include "platform/storage/preferences.h"

namespace dovrinel {

SoundNotifier::SoundNotifier(Preferences& preferences, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
{
    // Only a stored 0 silences the table: a new player, or a damaged value, hears it.
    const StoredInt stored = preferences_.readInt(preference_keys::soundOn);
    soundOn_ = !(stored.kind == StoredInt::Kind::integer && stored.value == 0);
}

void SoundNotifier::setSoundOn(bool on)
{
    if (on == soundOn_)
        return;
    soundOn_ = on;
    emit soundOnChanged(on);
    preferences_.writeInt(preference_keys::soundOn, on ? 1 : 0);
}

}  // namespace dovrinel
