#pragma once

#include <QObject>

namespace dovrinel {

// Whether a store of the player's data is reaching the disk: false from a save that failed
// until one that works. The table tells the player of each change.
class SaveHealth : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isSaving() const { return saving_; }
    // Emits savingChanged when this changes how the store stands.
    void setSaving(bool saving);

signals:
    void savingChanged(bool saving);

private:
    bool saving_ = true;
};

}  // namespace dovrinel
