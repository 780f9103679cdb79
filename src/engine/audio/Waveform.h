#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace corvane::engine {

/// A baked sound, an Ogg Vorbis file. Opening reads only its length. A short sound is decoded
/// whole when it first plays and kept, so that playing it again costs nothing; a long one, a tune,
/// is never held whole: each voice that plays it reads it through a `WaveformStream`. A short
/// sound of more than a second may be decoded on a thread of its own, and streamed meanwhile.
class Waveform {
public:
    /// Null if the file is missing or not one of the baker's.
    static std::shared_ptr<const Waveform> Open(const std::string& path);

    Waveform(const Waveform&) = delete;

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t FrameCount() const { return frameCount; }
    const std::string& Path() const { return path; }

    /// Whether it plays through a stream rather than from `Samples`.
    bool IsStreamed() const;
    /// A short sound's frames, decoded at the first call; empty for a streamed one.
    std::span<const std::int16_t> Samples() const;
    /// Whether a short sound's frames are decoded already.
    bool IsDecoded() const { return isDecoded.load(std::memory_order_acquire); }
    /// Decodes a short sound's frames on a thread of its own, unless that is done or under way.
    /// The game waits for it only as it ends.
    static void DecodeAside(const std::shared_ptr<const Waveform>& waveform);

private:
    Waveform(std::string path, int channels, int sampleRate, std::size_t frameCount)
        : path(std::move(path)),
          channels(channels),
          sampleRate(sampleRate),
          frameCount(frameCount) {}

    const std::string path;
    const int channels;
    const int sampleRate;
    const std::size_t frameCount;
    mutable std::once_flag decoded;
    mutable std::vector<std::int16_t> samples;
    mutable std::atomic<bool> isDecoded = false;
    mutable std::atomic<bool> isDecodingAside = false;
};

/// A long sound as one voice plays it: a fraction of a second decoded around where it is, so that
/// a tune of a minute and more holds some kilobytes and not megabytes. The mixer's thread reads it.
class WaveformStream {
public:
    explicit WaveformStream(std::shared_ptr<const Waveform> waveform);
    WaveformStream(const WaveformStream&) = delete;
    ~WaveformStream();

    /// The samples of one frame, a channel's each. What cannot be read is silence.
    const std::int16_t* Frame(std::size_t frame);

private:
    struct Decoder;

    void Seek(std::size_t frame);
    void Advance();

    std::shared_ptr<const Waveform> waveform;
    std::unique_ptr<Decoder> decoder;
    std::vector<std::int16_t> window;  ///< the frames from `start` on, `filled` of them
    std::size_t start = 0;
    std::size_t filled = 0;
    /// A looping voice blends its last frame into the first; that must not send it back.
    std::array<std::int16_t, 2> firstFrame{};
    bool isBroken = false;
};

}  // namespace corvane::engine
