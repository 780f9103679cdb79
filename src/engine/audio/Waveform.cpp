/*
 * Opens Vorbis files and decodes them in two ways: a short sound whole into its waveform, a long
 * one window by window for the voice that plays it. Opening keeps only the format and the length,
 * and each decode opens the file again with a handle of its own. The whole decode runs once,
 * whichever thread asks first, and an atomic flag tells the others that the samples are ready. A
 * stream has no lock, so only one thread at a time may read it.
 */
#include "engine/audio/Waveform.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

/// Eight seconds: a sound is decoded whole and kept; a tune, which is longer, is streamed.
constexpr std::size_t kLongestKept = 8 * 44100;
/// What a stream decodes at a time: a fifth of a second, several of the device's buffers.
constexpr std::size_t kStreamFrames = 8192;

struct VorbisFile {
    explicit VorbisFile(const std::string& path) { isOpen = ov_fopen(path.c_str(), &file) == 0; }
    VorbisFile(const VorbisFile&) = delete;
    ~VorbisFile() {
        if (isOpen) ov_clear(&file);
    }

    /// Reads up to `frames` frames into `into`; fewer only at the end or where the file breaks.
    std::size_t Read(std::int16_t* into, std::size_t frames, int channels) {
        std::size_t done = 0;
        int section = 0;
        while (isOpen && done < frames) {
            // One call to `ov_read` may give far less than it is asked for, so the loop goes on
            // until the room is filled. Room is counted in bytes: 8192 stereo frames are 32768.
            const std::size_t room = (frames - done) * channels * sizeof(std::int16_t);
            const long read =
                ov_read(&file, reinterpret_cast<char*>(into + done * channels),
                        static_cast<int>(std::min<std::size_t>(room, 1 << 16)), 0, 2, 1, &section);
            // Zero is the end of the file and a negative number an error; both end the read, and
            // the caller sees a short count.
            if (read <= 0) break;
            done += static_cast<std::size_t>(read) / (channels * sizeof(std::int16_t));
        }
        return done;
    }

    OggVorbis_File file{};
    bool isOpen = false;
};

void ReportBreak(const std::string& path, std::size_t frames) {
    Log::Error("Audio", path + " breaks off after " + std::to_string(frames) + " frames");
}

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

// The limit counts frames, not time: 352800 of them last 8 seconds at 44100 a second, but 16 at
// 22050.
bool Waveform::IsStreamed() const { return frameCount > kLongestKept; }

std::span<const std::int16_t> Waveform::Samples() const {
    if (IsStreamed()) return {};
    // The game's thread and a decoding thread may both arrive here; the later one waits until the
    // samples are whole.
    std::call_once(decoded, [this] {
        // What cannot be read plays as silence, as the samples were made.
        samples.resize(frameCount * channels);
        VorbisFile vorbis(path);
        const std::size_t frames = vorbis.Read(samples.data(), frameCount, channels);
        if (frames < frameCount) ReportBreak(path, frames);
        // Set last, and with release order, so that a thread that sees it true through `IsDecoded`
        // also sees the finished samples.
        isDecoded.store(true, std::memory_order_release);
    });
    return samples;
}

void Waveform::DecodeAside(const std::shared_ptr<const Waveform>& waveform) {
    if (waveform->IsStreamed() || waveform->IsDecoded() || waveform->isDecodingAside.exchange(true))
        return;
    // Waited for as the game ends, so that no thread decodes while the process comes apart.
    struct Decodings {
        std::mutex mutex;
        std::vector<std::future<void>> running;
        ~Decodings() {
            for (std::future<void>& decoding : running) decoding.wait();
        }
    };
    static Decodings decodings;
    const std::scoped_lock lock(decodings.mutex);
    std::erase_if(decodings.running, [](const std::future<void>& decoding) {
        return decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // The task holds a share of the waveform, which therefore outlives its decoding even if every
    // voice lets go of it.
    decodings.running.push_back(
        std::async(std::launch::async, [waveform] { waveform->Samples(); }));
}

struct WaveformStream::Decoder : VorbisFile {
    using VorbisFile::VorbisFile;
};

WaveformStream::WaveformStream(std::shared_ptr<const Waveform> waveform)
    : waveform(std::move(waveform)),
      decoder(std::make_unique<Decoder>(this->waveform->Path())),
      window(kStreamFrames * this->waveform->Channels()) {
    // The first window is decoded by whoever makes the stream, so the first frames are ready
    // before the mixer asks for them.
    Advance();
    std::copy_n(window.begin(), this->waveform->Channels(), firstFrame.begin());
}

WaveformStream::~WaveformStream() = default;

const std::int16_t* WaveformStream::Frame(std::size_t frame) {
    static constexpr std::array<std::int16_t, 2> kSilence{};
    if (frame >= waveform->FrameCount()) return kSilence.data();
    const int channels = waveform->Channels();
    if (frame >= start && frame < start + filled) return &window[(frame - start) * channels];
    if (frame == 0) return firstFrame.data();
    // Forward by less than a window is read on; anything else is a jump.
    if (frame < start || frame >= start + filled + kStreamFrames) Seek(frame);
    while (frame >= start + filled) Advance();
    return &window[(frame - start) * channels];
}

void WaveformStream::Seek(std::size_t frame) {
    // Leaves an empty window at the new place; the loop in `Frame` then fills it.
    start = frame;
    filled = 0;
    if (!isBroken && ov_pcm_seek(&decoder->file, static_cast<ogg_int64_t>(frame)) != 0) {
        isBroken = true;
        ReportBreak(waveform->Path(), frame);
    }
}

void WaveformStream::Advance() {
    start += filled;
    // The last window is shorter: of 400000 frames, the one that starts at 393216 wants only 6784.
    const std::size_t wanted = std::min(kStreamFrames, waveform->FrameCount() - start);
    filled = isBroken ? 0 : decoder->Read(window.data(), wanted, waveform->Channels());
    if (filled < wanted && !isBroken) {
        isBroken = true;
        ReportBreak(waveform->Path(), start + filled);
    }
    if (filled < wanted) {
        std::fill(window.begin() + static_cast<std::ptrdiff_t>(filled * waveform->Channels()),
                  window.begin() + static_cast<std::ptrdiff_t>(wanted * waveform->Channels()), 0);
        // Silence counts as filled, or the loop in `Frame` would never reach its frame once the
        // file is broken.
        filled = wanted;
    }
}

}  // namespace corvane::engine
