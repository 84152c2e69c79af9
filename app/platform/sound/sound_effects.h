#pragma once

#include "platform/sound/sound_cue.h"
#include "platform/sound/sound_variants.h"

#include <QObject>
#include <QString>

#include <memory>

namespace dovrinel {

class SoundOutput;

// The table's sounds. Nothing is loaded until `start()`, which the program calls once its
// first frame is out, and then only while sound is on: the sound files and the sound module
// (a library of its own, with the sound server's client) are loaded on a worker thread, and
// the output they make is handed back to this thread. Turned off, the output lets go of the
// sound server, so no stream and no connection stay open. `play()` never waits: a cue that
// comes before the output is ready, or with no server at all, is not heard.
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
    // Whether an output is open: started, on, and the module and the files loaded.
    bool isOpen() const { return output_ != nullptr; }
    // Whether a cue played now is heard: open, connected, and every sound with the server.
    bool isReady() const;

    // Plays one of the cue's variants, never the one it played last.
    void play(SoundCue cue);

    // Where the sound module is looked for when no path is given.
    static QString defaultModulePath();

signals:
    // An output was opened (isOpen() is true now).
    void opened();

private:
    struct Loader;

    void open();
    void close();
    void adopt(std::shared_ptr<SoundOutput> output, int generation);

    bool started_ = false;
    bool enabled_ = true;
    bool opening_ = false;
    // Counts opens and closes, so an output that arrives after its request was withdrawn is dropped.
    int generation_ = 0;
    std::shared_ptr<Loader> loader_;
    std::shared_ptr<SoundOutput> output_;
    SoundVariants variants_;
};

}  // namespace dovrinel
