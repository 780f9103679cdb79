#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace corvane::engine {

/// The samples of a baked sound, an Ogg Vorbis file. Opening reads only its length; the samples
/// are decoded once the sound first plays, a long tune on a thread of its own, so that starting
/// it costs the game's frame nothing.
class Waveform : public std::enable_shared_from_this<Waveform> {
public:
    /// Null if the file is missing or not one of the baker's.
    static std::shared_ptr<const Waveform> Open(const std::string& path);

    Waveform(const Waveform&) = delete;

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    std::size_t FrameCount() const { return frameCount; }

    /// Starts decoding, unless it has begun. Any thread.
    void Prepare() const;
    /// The frames decoded so far: `Samples` holds them at its start, and they do not change.
    std::size_t ReadyFrames() const { return readyFrames.load(std::memory_order_acquire); }
    std::span<const std::int16_t> Samples() const { return samples; }

private:
    Waveform(std::string path, int channels, int sampleRate, std::size_t frameCount)
        : path(std::move(path)),
          channels(channels),
          sampleRate(sampleRate),
          frameCount(frameCount) {}
    void Decode() const;

    const std::string path;
    const int channels;
    const int sampleRate;
    const std::size_t frameCount;
    mutable std::once_flag prepared;
    mutable std::vector<std::int16_t> samples;
    mutable std::atomic<std::size_t> readyFrames = 0;
};

}  // namespace corvane::engine
