#include "providers/palette_provider.h"

#include "platform/storage/preferences.h"


#include <algorithm>

namespace dovrinel {

QLinearGradient AppPalette::gradient(qreal height) const
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, height));
    gradient.setColorAt(0, QColor::fromRgba(primaryColor));
    gradient.setColorAt(1, QColor::fromRgba(secondaryColor));
    return gradient;
}

PaletteNotifier::PaletteNotifier(Preferences& preferences, QObject* parent)
    : QObject(parent)
    , preferences_(preferences)
{
    load();
}

void PaletteNotifier::load()
{
    const StoredInt stored = preferences_.readInt(preference_keys::paletteIndex);
    // Anything that is not an integer abandons the load and leaves the default.
    if (stored.kind != StoredInt::Kind::integer)
        return;
    const int clamped = static_cast<int>(std::clamp<std::int64_t>(stored.value, 0, paletteCount - 1));
    if (clamped == index_)
        return;
    index_ = clamped;
    emit paletteChanged(index_);
}

void PaletteNotifier::setPalette(int index)
{
    // Only positions of the list can ever be published.
    if (index < 0 || index >= paletteCount)
        return;
    index_ = index;
    emit paletteChanged(index_);
    preferences_.writeInt(preference_keys::paletteIndex, index);
}

}  // namespace dovrinel
