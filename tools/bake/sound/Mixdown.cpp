#include "Mixdown.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "Synthesizer.h"
#include "engine/audio/Waveform.h"

namespace corvane::bake {

namespace {

using Channels = std::vector<Samples>;

/// Root mean square: of a whole tune, and of a sound's loudest stretch.
constexpr float kTuneLoudness = 0.095f;
constexpr float kSoundLoudness = 0.16f;
constexpr float kLimiterKnee = 0.6f;
constexpr float kSilence = 0.0015f;
constexpr std::size_t kReverbTail = 2 * kSampleRate;
constexpr int kTakesPerNote = 2;

void PlayNotes(const Score& score, Channels& channels) {
    std::map<std::tuple<const Instrument*, float, float, long, unsigned>, Samples> takes;
    std::mt19937 random;
    for (const Note& note : score.notes) {
        // No player repeats a note exactly.
        const unsigned take = random() % kTakesPerNote;
        const float touch = 0.88f + 0.24f * static_cast<float>(random()) * 0x1p-32f;
        Samples& samples = takes[{note.instrument, note.pitch, note.endPitch,
                                  std::lround(note.length * 200), take}];
        if (samples.empty())
            samples = Synthesize(note, take * 1000 + static_cast<unsigned>(note.pitch));

        const auto start = static_cast<std::size_t>(note.start * kSampleRate);
        for (std::size_t side = 0; side < channels.size(); ++side) {
            Samples& channel = channels[side];
            channel.resize(std::max(channel.size(), start + samples.size()));
            const float gain = note.gain * touch * std::sqrt(1 + (side ? note.pan : -note.pan));
            for (std::size_t i = 0; i < samples.size(); ++i)
                channel[start + i] += samples[i] * gain;
        }
    }
}

/// Damped echoes in parallel, smeared by all-pass filters. `spread` sets the two sides apart.
void AddReverb(Samples& samples, float amount, std::size_t spread) {
    constexpr float kFeedback = 0.8f;
    constexpr float kBrightness = 0.55f;
    constexpr float kRumbleCut = 0.035f;
    constexpr float kOffDenormals = 1e-12f;
    samples.resize(samples.size() + kReverbTail);
    Samples wet(samples.size());
    for (const std::size_t delay : {1129, 1249, 1361, 1483, 1597, 1733}) {
        Samples line(delay + spread);
        float damped = 0;
        float rumble = 0;
        for (std::size_t i = 0, at = 0; i < samples.size();
             ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            rumble += (samples[i] + kOffDenormals - rumble) * kRumbleCut;
            damped += (line[at] - damped) * kBrightness;
            wet[i] += line[at];
            line[at] = samples[i] - rumble + damped * kFeedback + kOffDenormals;
        }
    }
    for (const std::size_t delay : {563, 397, 239}) {
        Samples line(delay + spread);
        for (std::size_t i = 0, at = 0; i < wet.size();
             ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            const float delayed = line[at];
            line[at] = wet[i] + delayed / 2;
            wet[i] = delayed - line[at] / 2;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount / 3;
}

void WrapRound(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

/// Leaves quiet samples alone and bends loud ones under full scale.
float Limit(float sample) {
    const float excess = std::abs(sample) - kLimiterKnee;
    if (excess <= 0) return sample;
    constexpr float kHeadroom = 0.97f - kLimiterKnee;
    return std::copysign(kLimiterKnee + kHeadroom * std::tanh(excess / kHeadroom), sample);
}

std::string Encode(const Channels& channels, std::size_t frames, float gain) {
    std::vector<std::int16_t> pcm;
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Samples& channel : channels) {
            pcm.push_back(static_cast<std::int16_t>(Limit(channel[i] * gain) * INT16_MAX));
        }
    }
    engine::WaveHeader header;
    header.channels = static_cast<std::uint16_t>(channels.size());
    header.sampleRate = kSampleRate;
    header.bytesPerFrame = header.channels * sizeof(std::int16_t);
    header.bytesPerSecond = header.bytesPerFrame * kSampleRate;
    header.dataSize = pcm.size() * sizeof(std::int16_t);
    header.sizeAfterThis =
        header.dataSize + sizeof header - offsetof(engine::WaveHeader, waveFormat);
    return std::string(reinterpret_cast<const char*>(&header), sizeof header)
        .append(reinterpret_cast<const char*>(pcm.data()), header.dataSize);
}

}  // namespace

std::string RenderWave(const Score& score) {
    const auto length = static_cast<std::size_t>(score.length * kSampleRate);
    Channels channels(score.isTune ? 2 : 1, Samples(length));
    PlayNotes(score, channels);
    for (std::size_t side = 0; side < channels.size(); ++side) {
        if (score.room > 0) AddReverb(channels[side], score.room, side * 29);
        if (score.loops) WrapRound(channels[side], length);
    }

    const Samples& first = channels[0];
    const float gain = score.level * (score.isTune ? kTuneLoudness / LoudnessOf(first, length)
                                                   : kSoundLoudness / LoudnessOf(first));
    std::size_t frames = first.size();
    while (!score.loops && frames > 1 && std::abs(first[frames - 1] * gain) < kSilence) --frames;
    return Encode(channels, frames, gain);
}

}  // namespace corvane::bake
