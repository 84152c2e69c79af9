// The sound module: plays the game's clips through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service). The clips are uploaded into the server's sample cache once
// the connection is up, and each cue asks the server to play its clip: no stream of our own
// stays open, nothing runs while nothing plays, and a cue costs one short message.

#include "platform/sound/sound_output.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace dovrinel {

namespace {

// After a failed connection, a cue tries again at most this often.
constexpr auto retryPause = std::chrono::seconds(5);

class PulseOutput final : public SoundOutput {
public:
    explicit PulseOutput(const SoundOutputSetup& setup);
    ~PulseOutput() override;

    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool running() const { return loop_ != nullptr; }
    void play(std::size_t clip) override;
    bool ready() override;

private:
    struct Upload {
        PulseOutput* owner = nullptr;
        std::string name;
        SoundClip clip{};
        pa_stream* stream = nullptr;
        std::size_t sent = 0;
        bool cached = false;
    };

    // These run with the main loop's lock held (its own thread holds it in callbacks).
    void connect();
    void dropConnection();
    void uploadAll();
    void uploadNext();
    void sayOnce(const std::string& what);

    static void onContextState(pa_context* context, void* self);
    static void onUploadState(pa_stream* stream, void* upload);
    static void onUploadWritable(pa_stream* stream, std::size_t bytes, void* upload);
    static void onPlayed(pa_context* context, int success, void* self);

    std::string applicationName_;
    std::string applicationId_;
    std::string iconName_;
    std::vector<Upload> uploads_;
    std::size_t nextUpload_ = 0;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    std::chrono::steady_clock::time_point lastConnect_{};
    bool said_ = false;
};

PulseOutput::PulseOutput(const SoundOutputSetup& setup)
    : applicationName_(setup.applicationName)
    , applicationId_(setup.applicationId)
    , iconName_(setup.iconName)
    , uploads_(setup.clipCount)
{
    for (std::size_t i = 0; i < setup.clipCount; ++i) {
        uploads_[i].owner = this;
        uploads_[i].clip = setup.clips[i];
        // The server's cache is shared by every client: the names say whose clips they are.
        uploads_[i].name = applicationId_ + "." + setup.clips[i].name;
    }
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return;
    pa_threaded_mainloop_set_name(loop_, "sound");
    pa_threaded_mainloop_lock(loop_);
    connect();
    pa_threaded_mainloop_unlock(loop_);
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_lock(loop_);
        dropConnection();
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

PulseOutput::~PulseOutput()
{
    if (!loop_)
        return;
    pa_threaded_mainloop_stop(loop_);
    dropConnection();
    pa_threaded_mainloop_free(loop_);
}

void PulseOutput::connect()
{
    lastConnect_ = std::chrono::steady_clock::now();
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, applicationName_.c_str());
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, applicationId_.c_str());
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, iconName_.c_str());
    // A game's own sounds, not the desktop's event sounds: the mixer lists them under the game.
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), nullptr, properties);
    pa_proplist_free(properties);
    if (!context_) {
        sayOnce("no sound: could not make a sound-server client");
        return;
    }
    pa_context_set_state_callback(context_, &PulseOutput::onContextState, this);
    // Never start a server of our own, and never wait: the answer comes to onContextState.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        sayOnce(std::string("no sound server (") + pa_strerror(pa_context_errno(context_)) + "); playing without sound");
}

void PulseOutput::dropConnection()
{
    for (Upload& upload : uploads_) {
        if (upload.stream) {
            pa_stream_set_state_callback(upload.stream, nullptr, nullptr);
            pa_stream_set_write_callback(upload.stream, nullptr, nullptr);
            pa_stream_unref(upload.stream);
            upload.stream = nullptr;
        }
        upload.cached = false;
        upload.sent = 0;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

void PulseOutput::uploadAll()
{
    nextUpload_ = 0;
    uploadNext();
}

// One clip at a time: the memory shared with the server then holds one clip, not all of them.
void PulseOutput::uploadNext()
{
    while (nextUpload_ < uploads_.size()) {
        Upload& upload = uploads_[nextUpload_++];
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(upload.clip.sampleRate), 1};
        upload.stream = pa_stream_new(context_, upload.name.c_str(), &format, nullptr);
        if (!upload.stream)
            continue;
        pa_stream_set_state_callback(upload.stream, &PulseOutput::onUploadState, &upload);
        pa_stream_set_write_callback(upload.stream, &PulseOutput::onUploadWritable, &upload);
        if (pa_stream_connect_upload(upload.stream, upload.clip.sampleCount * sizeof(std::int16_t)) == 0)
            return;
    }
}

void PulseOutput::play(std::size_t clip)
{
    if (!loop_ || clip >= uploads_.size())
        return;
    pa_threaded_mainloop_lock(loop_);
    const pa_context_state_t state = context_ ? pa_context_get_state(context_) : PA_CONTEXT_FAILED;
    if (state == PA_CONTEXT_READY && uploads_[clip].cached) {
        pa_operation* operation = pa_context_play_sample(context_, uploads_[clip].name.c_str(), nullptr,
                                                         PA_VOLUME_NORM, &PulseOutput::onPlayed, this);
        if (operation)
            pa_operation_unref(operation);
    } else if (!PA_CONTEXT_IS_GOOD(state) && std::chrono::steady_clock::now() - lastConnect_ >= retryPause) {
        // The server went away or was never there: try again, for a later cue.
        dropConnection();
        connect();
    }
    pa_threaded_mainloop_unlock(loop_);
}

bool PulseOutput::ready()
{
    if (!loop_)
        return false;
    pa_threaded_mainloop_lock(loop_);
    bool all = context_ && pa_context_get_state(context_) == PA_CONTEXT_READY;
    for (const Upload& upload : uploads_)
        all = all && upload.cached;
    pa_threaded_mainloop_unlock(loop_);
    return all;
}

void PulseOutput::sayOnce(const std::string& what)
{
    if (said_)
        return;
    said_ = true;
    std::fprintf(stderr, "dovrinel: %s\n", what.c_str());
}

void PulseOutput::onContextState(pa_context* context, void* self)
{
    auto* output = static_cast<PulseOutput*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        output->uploadAll();
        break;
    case PA_CONTEXT_FAILED:
        output->sayOnce(std::string("no sound server (") + pa_strerror(pa_context_errno(context)) +
                        "); playing without sound");
        break;
    default:
        break;
    }
}

void PulseOutput::onUploadWritable(pa_stream* stream, std::size_t bytes, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    const std::size_t total = upload->clip.sampleCount * sizeof(std::int16_t);
    const std::size_t length = std::min(bytes, total - upload->sent);
    if (length > 0) {
        const auto* start = reinterpret_cast<const char*>(upload->clip.samples) + upload->sent;
        pa_stream_write(stream, start, length, nullptr, 0, PA_SEEK_RELATIVE);
        upload->sent += length;
    }
    if (upload->sent == total)
        pa_stream_finish_upload(stream);
}

void PulseOutput::onUploadState(pa_stream* stream, void* data)
{
    auto* upload = static_cast<Upload*>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_TERMINATED)
        upload->cached = upload->sent == upload->clip.sampleCount * sizeof(std::int16_t);
    if (state == PA_STREAM_TERMINATED || state == PA_STREAM_FAILED)
        upload->owner->uploadNext();
}

void PulseOutput::onPlayed(pa_context* context, int success, void* self)
{
    if (!success) {
        static_cast<PulseOutput*>(self)->sayOnce(std::string("the sound server could not play (") +
                                                 pa_strerror(pa_context_errno(context)) +
                                                 "); no output device?");
    }
}

}  // namespace

}  // namespace dovrinel

extern "C" __attribute__((visibility("default"))) dovrinel::SoundOutput*
dovrinel_make_sound_output(const dovrinel::SoundOutputSetup* setup)
{
    auto output = new dovrinel::PulseOutput(*setup);
    if (!output->running()) {
        delete output;
        return nullptr;
    }
    return output;
}
