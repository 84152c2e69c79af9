#pragma once

#include <QObject>

namespace dovrinel {

class Preferences;

// The player's choice to hear the table's sounds; on unless the player turned it off.
class SoundNotifier : public QObject {
    Q_OBJECT

public:
    explicit SoundNotifier(Preferences& preferences, QObject* parent = nullptr);

    bool soundOn() const { return soundOn_; }
    // Publishes the choice at once, then stores it.
    void setSoundOn(bool on);

signals:
    void soundOnChanged(bool on);

private:
    Preferences& preferences_;
    bool soundOn_ = true;
};

}  // namespace dovrinel
