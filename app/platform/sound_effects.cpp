/*
 * Loads the game's WAV files and the sound module on first use, then passes cues to the output the
 * module makes. start() and setEnabled(true) both lead to open(), which reads the files through
 * loadClips(), resolves the module's entry point and asks it for an output; play() does nothing
 * while there is no output. close() drops just the output, so the clips and the entry point stay
 * and a later open() goes straight to making a new one. The loading runs on the calling thread.
 */
#include "platform/sound_effects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

#include <dlfcn.h>

#include <cstdio>
#include <optional>

namespace dovrinel {

namespace {

// Where the samples of a mono 16-bit PCM WAV file lie within it.
struct PcmSpan {
    qsizetype offset = 0;
    qsizetype sampleCount = 0;
    int sampleRate = 0;
};

// Walks the RIFF chunks from byte 12, each an 8-byte header and a body. With a 16-byte fmt chunk
// first, its body starts at 20, the data header at 36 and the samples at 44. Empty input, as from
// a file that did not open, fails the size check.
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
        // Compared with what is left of the file, so a chunk that claims more than that is refused
        // before its body is read.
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
        // RIFF pads a body of odd size with one byte: size 5 moves on by 6.
        at = body + size + (size & 1);
    }
    // A file without a fmt chunk ends here too, as does a rate too large for int, which the cast
    // made negative.
    if (!formatOk || span.sampleCount == 0 || span.sampleRate <= 0)
        return std::nullopt;
    return span;
}

}  // namespace

SoundEffects::SoundEffects(Options options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options))
{
    if (options_.modulePath.isEmpty())
        options_.modulePath = defaultModulePath();
}

SoundEffects::SoundEffects(QObject* parent)
    : SoundEffects(Options{}, parent)
{
}

SoundEffects::~SoundEffects()
{
    close();
    // The module stays mapped until the process ends: its client library keeps threads and
    // handlers that are not safe to unmap.
}

QString SoundEffects::defaultModulePath()
{
    // Asks the dynamic linker which file this function was loaded from, so the path follows the
    // library wherever it is installed.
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

void SoundEffects::play(SoundCue cue)
{
    // The cue's enum value serves as the clip's index, so allSoundCues must list the cues in the
    // order of their values.
    if (output_)
        output_->play(static_cast<std::size_t>(cue));
}

void SoundEffects::open()
{
    if (output_)
        return;
    if (!makeOutput_) {
        if (!loadClips())
            return;
        module_ = std::make_unique<QLibrary>(options_.modulePath);
        makeOutput_ = reinterpret_cast<MakeSoundOutput>(module_->resolve(makeSoundOutputSymbol));
        if (!makeOutput_) {
            sayOnce(QStringLiteral("no sound (%1)").arg(module_->errorString()));
            return;
        }
    }
    // The setup lives on the stack, so the module has to copy what it keeps of it. The clips still
    // point into files_ and names_, which must outlive the output.
    const SoundOutputSetup setup{.applicationName = "Dovrinel",
                                 .applicationId = "game.dovrinel.Dovrinel",
                                 .iconName = "game.dovrinel.Dovrinel",
                                 .clips = clips_.data(),
                                 .clipCount = clips_.size()};
    output_.reset(makeOutput_(&setup));
    if (!output_)
        sayOnce(QStringLiteral("no sound (the sound module did not start)"));
}

void SoundEffects::close()
{
    output_.reset();
}

// Reads every cue's file once; the clips point into them for the rest of the run.
bool SoundEffects::loadClips()
{
    if (!clips_.empty())
        return true;
    std::vector<PcmSpan> spans;
    for (const SoundCue cue : allSoundCues) {
        const std::string name(soundCueName(cue));
        QFile file(QDir(options_.soundsRoot).filePath(QString::fromStdString(name) + QStringLiteral(".wav")));
        QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const std::optional<PcmSpan> pcm = findPcm(bytes);
        if (!pcm) {
            sayOnce(QStringLiteral("no sound (%1 is missing or not a mono 16-bit WAV file)").arg(file.fileName()));
            // Back to empty, so the next open() starts again at the first cue instead of adding to
            // a partial list.
            files_.clear();
            names_.clear();
            return false;
        }
        files_.push_back(std::move(bytes));
        names_.push_back(name);
        spans.push_back(*pcm);
    }
    // Only now, with every file in place, do the pointers into them stay put.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // A short std::string usually keeps its characters inside the object, so names_ must not
        // grow once c_str() is taken.
        clips_.push_back({.name = names_[i].c_str(),
                          .samples = reinterpret_cast<const std::int16_t*>(files_[i].constData() + spans[i].offset),
                          .sampleCount = static_cast<std::size_t>(spans[i].sampleCount),
                          .sampleRate = spans[i].sampleRate});
    }
    return true;
}

void SoundEffects::sayOnce(const QString& what)
{
    // File, module and output failures share this flag: the first is reported, later ones are
    // silent.
    if (said_)
        return;
    said_ = true;
    std::fprintf(stderr, "dovrinel: %s\n", qPrintable(what));
}

}  // namespace dovrinel
