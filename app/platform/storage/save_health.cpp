/*
 * Remembers whether saves reach the disk and signals changes, not repeats.
 */
#include "platform/storage/save_health.h"

namespace dovrinel {

void SaveHealth::setSaving(bool saving)
{
    if (saving == saving_)
        return;
    saving_ = saving;
    emit savingChanged(saving);
}

}  // namespace dovrinel
