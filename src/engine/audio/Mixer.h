#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace corvane::engine {

class Waveform;
class WaveformStream;

/// Sums the playing sounds into stereo. The game's thread steers it; the device's thread mixes.
class Mixer {
public:
    static constexpr int kSampleRate = 44100;

    struct Controls {
        float volume = 1;
        float pitch = 1;
        bool loops = false;
        bool isPaused = false;
    };

    Mixer();
    ~Mixer();

    /// The one behind the sound device; null while there is none.
    static Mixer* OfDevice();

    /// Returns the voice's number, never 0.
    std::uint64_t Start(std::shared_ptr<const Waveform> waveform, Controls controls);
    void Steer(std::uint64_t voice, Controls controls);
    /// Fades it out within a few milliseconds, so that it does not click.
    void Stop(std::uint64_t voice);

    /// Fills `out` with left and right samples in turn.
    void Mix(std::span<float> out);

private:
    struct Voice {
        std::uint64_t number = 0;
        std::shared_ptr<const Waveform> waveform;
        std::unique_ptr<WaveformStream> stream;  ///< for a long sound
        Controls controls;
        double position = 0;
        float gain = 0;
        bool isStopping = false;
        bool hasEnded = false;
    };

    static void MixVoice(Voice& voice, std::span<float> out);

    std::mutex mutex;
    std::vector<Voice> voices;
    std::uint64_t lastNumber = 0;
    float limiterGain = 1;
};

}  // namespace corvane::engine
