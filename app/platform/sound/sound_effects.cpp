#include "platform/sound/sound_effects.h"

#include "platform/sound/sound_output.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QPointer>
#include <QResource>
#include <QThreadPool>
#include <QtEndian>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace dovrinel {

namespace {

// Where the samples of a mono 16-bit PCM WAV file lie within it.
struct PcmSpan {
    qsizetype offset = 0;
    qsizetype sampleCount = 0;
    int sampleRate = 0;
};

std::optional<PcmSpan> findPcm(const QByteArray& file)
{
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    bool formatOk = false;
    PcmSpan span;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray tag = file.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (size > file.size() - body)
            return std::nullopt;
        if (tag == "fmt " && size >= 16) {
            // PCM, one channel, 16 bits.
            formatOk = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
            span.sampleRate = static_cast<int>(u32(body + 4));
        } else if (tag == "data") {
            span.offset = body;
            span.sampleCount = size / 2;
        }
        at = body + size + (size & 1);
    }
    if (!formatOk || span.sampleCount == 0 || span.sampleRate <= 0)
        return std::nullopt;
    return span;
}

}  // namespace

// The files and the module, loaded once on a worker thread and kept for the run: the clips
// point into the files, and the module stays mapped (its client library keeps threads and
// handlers that are not safe to unmap).
struct SoundEffects::Loader {
    SoundEffects::Options options;
    std::mutex mutex;
    bool tried = false;
    // The files' bytes: the compiled-in ones read in place, in the library, without a copy.
    std::vector<QByteArray> contents;
    std::vector<std::string> names;
    std::vector<SoundClip> clips;
    std::unique_ptr<QLibrary> library;
    MakeSoundOutput make = nullptr;
    std::atomic<bool> said{false};

    void sayOnce(const QString& what)
    {
        if (!said.exchange(true))
            std::fprintf(stderr, "dovrinel: %s\n", qPrintable(what));
    }

    static QByteArray contentsOf(const QString& path)
    {
        const QResource resource(path);
        if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool loadClips()
    {
        std::vector<PcmSpan> spans;
        for (const SoundCue cue : allSoundCues) {
            for (int variant = 0; variant < soundCueVariants(cue); ++variant) {
                std::string name = soundClipName(cue, variant);
                const QString path = QDir(options.soundsRoot).filePath(QString::fromStdString(name) + QStringLiteral(".wav"));
                QByteArray bytes = contentsOf(path);
                const std::optional<PcmSpan> pcm = findPcm(bytes);
                if (!pcm) {
                    sayOnce(QStringLiteral("no sound (%1 is missing or not a mono 16-bit WAV file)").arg(path));
                    return false;
                }
                contents.push_back(std::move(bytes));
                names.push_back(std::move(name));
                spans.push_back(*pcm);
            }
        }
        // Only now, with every file in place, do the pointers into them stay put.
        for (std::size_t i = 0; i < contents.size(); ++i) {
            clips.push_back({.name = names[i].c_str(),
                             .samples = reinterpret_cast<const std::int16_t*>(contents[i].constData() + spans[i].offset),
                             .sampleCount = static_cast<std::size_t>(spans[i].sampleCount),
                             .sampleRate = spans[i].sampleRate});
        }
        return true;
    }

    // Loads what is missing and makes an output; null when there is no sound to be had.
    std::unique_ptr<SoundOutput> makeOutput()
    {
        const std::lock_guard lock(mutex);
        if (!tried) {
            tried = true;
            if (loadClips()) {
                library = std::make_unique<QLibrary>(options.modulePath);
                make = reinterpret_cast<MakeSoundOutput>(library->resolve(makeSoundOutputSymbol));
                if (!make)
                    sayOnce(QStringLiteral("no sound (%1)").arg(library->errorString()));
            }
        }
        if (!make)
            return nullptr;
        const SoundOutputSetup setup{.applicationName = "Dovrinel",
                                     .applicationId = "game.dovrinel.Dovrinel",
                                     .iconName = "game.dovrinel.Dovrinel",
                                     .clips = clips.data(),
                                     .clipCount = clips.size()};
        std::unique_ptr<SoundOutput> output(make(&setup));
        if (!output)
            sayOnce(QStringLiteral("no sound (the sound module did not start)"));
        return output;
    }
};

SoundEffects::SoundEffects(Options options, QObject* parent)
    : QObject(parent)
    , loader_(std::make_shared<Loader>())
{
    if (options.modulePath.isEmpty())
        options.modulePath = defaultModulePath();
    loader_->options = std::move(options);
}

SoundEffects::SoundEffects(QObject* parent)
    : SoundEffects(Options{}, parent)
{
}

SoundEffects::~SoundEffects()
{
    close();
}

QString SoundEffects::defaultModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SoundEffects::defaultModulePath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir().filePath(QStringLiteral("libdovrinel_sound.so"));
}

void SoundEffects::start()
{
    started_ = true;
    if (enabled_)
        open();
}

void SoundEffects::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        close();
    else if (started_)
        open();
}

bool SoundEffects::isReady() const
{
    return output_ && output_->ready();
}

void SoundEffects::play(SoundCue cue)
{
    if (output_)
        output_->play(soundClipIndex(cue, variants_.choose(cue)));
}

void SoundEffects::open()
{
    if (output_ || opening_)
        return;
    opening_ = true;
    const int generation = ++generation_;
    QThreadPool::globalInstance()->start([loader = loader_, self = QPointer<SoundEffects>(this), generation] {
        std::shared_ptr<SoundOutput> output = loader->makeOutput();
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        // Handed back to the UI thread (even when there is none, so that a later open tries
        // again), where a withdrawn or orphaned output is dropped.
        QMetaObject::invokeMethod(
            application,
            [self, generation, output] {
                if (self)
                    self->adopt(output, generation);
            },
            Qt::QueuedConnection);
    });
}

void SoundEffects::adopt(std::shared_ptr<SoundOutput> output, int generation)
{
    if (generation != generation_)
        return;
    opening_ = false;
    output_ = std::move(output);
    if (output_)
        emit opened();
}

void SoundEffects::close()
{
    // An output still on its way is dropped when it arrives.
    ++generation_;
    opening_ = false;
    output_.reset();
}

}  // namespace dovrinel
