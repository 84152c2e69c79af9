#pragma once

#include "platform/sound_cue.h"
#include "platform/sound_output.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QLibrary;

namespace dovrinel {

// The table's sounds. Nothing is loaded until `start()`, which the program calls once its
// first frame is out: the sound module (a library of its own, with the sound server's
// client) is loaded then, and only while sound is on. Turned off, the module lets go of the
// sound server, so no stream and no connection stay open. `play()` never waits: a cue that
// comes before the sound server is ready, or with no server at all, is not heard.
class SoundEffects : public QObject {
    Q_OBJECT

public:
    struct Options {
        // The sound module; the one beside the App library by default.
        QString modulePath;
        // Folder of the <cue>.wav files; the compiled-in ones by default.
        QString soundsRoot = QStringLiteral(":/assets/sounds");
    };

    explicit SoundEffects(Options options, QObject* parent = nullptr);
    explicit SoundEffects(QObject* parent = nullptr);
    ~SoundEffects() override;

    void start();
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Whether a sound output is open: started, on, and the module and the files loaded.
    bool isOpen() const { return output_ != nullptr; }
    // Whether a cue played now is heard: open, connected, and every sound with the server.
    bool isReady() const { return output_ && output_->ready(); }

    void play(SoundCue cue);

    // Where the sound module is looked for when no path is given.
    static QString defaultModulePath();

private:
    void open();
    void close();
    bool loadClips();
    void sayOnce(const QString& what);

    Options options_;
    bool started_ = false;
    bool enabled_ = true;
    bool said_ = false;
    std::unique_ptr<QLibrary> module_;
    MakeSoundOutput makeOutput_ = nullptr;
    std::vector<QByteArray> files_;
    std::vector<std::string> names_;
    std::vector<SoundClip> clips_;
    std::unique_ptr<SoundOutput> output_;
};

}  // namespace dovrinel
