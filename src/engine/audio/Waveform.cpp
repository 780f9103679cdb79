#include "engine/audio/Waveform.h"

#include <vorbis/vorbisfile.h>

#include <thread>

#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

/// Eight seconds: a sound is decoded at once, in a few milliseconds, on the thread that plays it
/// first; a tune, which is longer, on a thread of its own.
constexpr std::size_t kLongestDecodedAtOnce = 8 * 44100;

struct VorbisFile {
    explicit VorbisFile(const std::string& path) { isOpen = ov_fopen(path.c_str(), &file) == 0; }
    ~VorbisFile() {
        if (isOpen) ov_clear(&file);
    }
    OggVorbis_File file{};
    bool isOpen = false;
};

}  // namespace

std::shared_ptr<const Waveform> Waveform::Open(const std::string& path) {
    VorbisFile vorbis(path);
    if (!vorbis.isOpen) return nullptr;
    const vorbis_info* info = ov_info(&vorbis.file, -1);
    const ogg_int64_t frames = ov_pcm_total(&vorbis.file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || frames <= 0) {
        return nullptr;
    }
    return std::shared_ptr<const Waveform>(new Waveform(
        path, info->channels, static_cast<int>(info->rate), static_cast<std::size_t>(frames)));
}

void Waveform::Prepare() const {
    std::call_once(prepared, [this] {
        samples.resize(frameCount * channels);
        if (frameCount <= kLongestDecodedAtOnce) return Decode();
        // The thread keeps the waveform alive until it is done.
        std::thread([self = shared_from_this()] { self->Decode(); }).detach();
    });
}

void Waveform::Decode() const {
    VorbisFile vorbis(path);
    std::size_t frames = 0;
    int section = 0;
    while (vorbis.isOpen && frames < frameCount) {
        char* into = reinterpret_cast<char*>(samples.data() + frames * channels);
        const std::size_t room = (frameCount - frames) * channels * sizeof(std::int16_t);
        const long read =
            ov_read(&vorbis.file, into, static_cast<int>(std::min<std::size_t>(room, 1 << 16)), 0,
                    2, 1, &section);
        if (read <= 0) break;
        frames += static_cast<std::size_t>(read) / (channels * sizeof(std::int16_t));
        readyFrames.store(frames, std::memory_order_release);
    }
    // What cannot be read plays as silence, as the samples were made.
    if (frames < frameCount) {
        Log::Error("Audio", path + " breaks off after " + std::to_string(frames) + " frames");
        readyFrames.store(frameCount, std::memory_order_release);
    }
}

}  // namespace corvane::engine
