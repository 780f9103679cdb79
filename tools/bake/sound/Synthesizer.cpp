/*
 * Renders one note as samples of unit loudness. Synthesize works out the frequency at each sample
 * once, and both the partials and the noise follow that curve as they add to the same buffer. The
 * envelope then shapes their sum, and levelling comes last because it measures the shaped result.
 * The note's gain and pan play no part here.
 */
#include "Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "Instruments.h"

namespace corvane::bake {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTick = 1.f / kSampleRate;
constexpr float kHighestHertz = 15000;
constexpr float kSilence = 0.001f;
constexpr float kVibratoHertz = 5.4f;
constexpr float kVibratoOnset = 0.35f;
constexpr float kDropRate = 45;
constexpr float kFormantWidth = 0.22f;
constexpr float kPopDecay = 0.985f;
constexpr int kSineBits = 13;

/// A phase is a fraction of a turn in 32 bits, so it wraps by itself.
float Sine(std::uint32_t phase) {
    // Built at the first call. The language makes other threads wait for it, which matters as
    // sounds are rendered in parallel.
    static const auto table = [] {
        std::array<float, 1 << kSineBits> values;
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] =
                std::sin(2 * kPi * static_cast<float>(i) / static_cast<float>(values.size()));
        }
        return values;
    }();
    // The top 13 bits pick one of 8192 entries: a quarter turn, 0x40000000, gives 2048, where the
    // sine is 1.
    return table[phase >> (32 - kSineBits)];
}

/// The frequency at each sample.
Samples PitchCurve(const Note& note, std::size_t count) {
    const Instrument& instrument = *note.instrument;
    Samples hertz(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * kTick;
        // The slide is even in semitones, reaches its goal at the note's end and stays there
        // during the release.
        const float slide = (note.endPitch - note.pitch) * std::min(time / note.length, 1.f);
        const float waver = instrument.vibrato * std::min(time / kVibratoOnset, 1.f) *
                            std::sin(2 * kPi * kVibratoHertz * time);
        // The fall slows as it nears the pitch: from 12 semitones, about 4.4 are left after 1/45
        // s. The limit of 20 keeps the exponential from shrinking into denormal numbers.
        const float drop = instrument.drop * std::exp(-std::min(kDropRate * time, 20.f));
        hertz[i] = 440 * std::exp2((note.pitch + slide + waver + drop - 69) / 12);
    }
    return hertz;
}

float VowelGain(const Instrument& instrument, float hertz) {
    if (instrument.formants[0] == 0) return 1;
    // The floor keeps partials far from both resonances faintly audible. Each resonance adds 1 at
    // its centre and half of that at about 1.25 times its frequency.
    float gain = 0.04f;
    for (const float formant : instrument.formants) {
        const float distance = std::log(hertz / formant) / kFormantWidth;
        gain += 1 / (1 + distance * distance);
    }
    return gain;
}

void AddPartials(const Instrument& instrument, const Samples& hertz, float tuning, float gain,
                 Samples& out) {
    const float highest = std::ranges::max(hertz);
    float lateness = 0;
    for (const Instrument::Partial& partial : instrument.partials) {
        // Leaves out this partial and those after it, so they have to be listed by rising ratio.
        if (highest * partial.ratio > kHighestHertz) break;
        const float phasePerHertz = partial.ratio * tuning * kTick * 0x1p32f;
        const float fading = std::exp(-partial.decay * kTick);
        // Later partials open more slowly rather than start late: with a bloom of 0.1, the first
        // is there at once and the third takes 0.2 s.
        const float opening = lateness > 0 ? kTick / lateness : 1;
        float level =
            gain * partial.level * VowelGain(instrument, hertz[hertz.size() / 3] * partial.ratio);
        float openness = 0;
        std::uint32_t phase = 0;
        for (std::size_t i = 0; i < out.size() && level > kSilence / 10; ++i) {
            openness = std::min(openness + opening, 1.f);
            out[i] += Sine(phase) * level * openness;
            phase += static_cast<std::uint32_t>(hertz[i] * phasePerHertz);
            level *= fading;
        }
        lateness += instrument.bloom;
    }
}

/// White noise through a state-variable band-pass filter.
void AddNoise(const Instrument::Noise& noise, const Samples& hertz, unsigned seed, Samples& out) {
    std::mt19937 random(seed);
    const auto chance = [&] { return static_cast<float>(random()) * 0x1p-32f; };
    const float fading = std::exp(-noise.decay * kTick);
    float level = noise.level;
    float pop = noise.crackles > 0 ? 0.5f : 1;
    float bandState = 0;
    float lowState = 0;
    for (std::size_t i = 0; i < out.size() && level > kSilence / 10; ++i, level *= fading) {
        if (noise.crackles > 0) {
            // The chance at each sample is the rate divided by the samples in a second, which
            // gives the wanted number on average. A pop has a random height and halves in about 46
            // samples.
            pop =
                chance() < noise.crackles * kTick ? chance() : std::max(pop * kPopDecay, kSilence);
        }
        const float centre = std::min(noise.hertz > 0 ? noise.hertz : hertz[i], kHighestHertz);
        const float g = std::tan(kPi * centre * kTick);
        const float input = (2 * chance() - 1) * pop;
        const float band =
            (bandState + g * (input - lowState)) / (1 + g * (g + 1 / noise.sharpness));
        bandState = 2 * band - bandState;
        lowState += 2 * g * band;
        // The noise power that passes grows with g and sharpness, so dividing by its root keeps
        // bands of any pitch and width about equally strong.
        out[i] += band * level / std::sqrt(4 * g * noise.sharpness);
    }
}

void ShapeEnvelope(const Note& note, Samples& samples) {
    const Instrument& instrument = *note.instrument;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) * kTick;
        if (instrument.attack < 0) {
            const float swell = std::sin(kPi * std::min(time / note.length, 1.f));
            samples[i] *= swell * swell;
        } else {
            // Stays at 1 until the note's end, then falls to 0 over the release. Squared, it is
            // 0.25 halfway through.
            const float left = std::clamp(1 - (time - note.length) / instrument.release, 0.f, 1.f);
            samples[i] *= std::min(time / instrument.attack, 1.f) * left * left;
        }
    }
}

/// Scales to unit loudness, and drops the silent end.
void Level(Samples& samples) {
    const float gain = 1 / LoudnessOf(samples);
    for (float& sample : samples) sample *= gain;
    while (!samples.empty() && std::abs(samples.back()) < kSilence) samples.pop_back();
}

}  // namespace

float LoudnessOf(const Samples& samples, std::size_t window) {
    double energy = 0;
    // Starting above 0 lets callers divide by the loudness of silence.
    double most = kSilence;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        // Taking out the sample that leaves the window keeps a running sum, so the cost does not
        // depend on the window's size.
        if (i >= window) energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    // Divides by the full window even if the sound is shorter, so a brief sound measures softer
    // and is raised more.
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

Samples Synthesize(const Note& note, unsigned seed) {
    const Instrument& instrument = *note.instrument;
    Samples samples(static_cast<std::size_t>((note.length + instrument.release) * kSampleRate));
    const Samples hertz = PitchCurve(note, samples.size());
    AddPartials(instrument, hertz, 1, 1, samples);
    if (instrument.chorus > 0) {
        // The second copy is tuned up by the chorus and has half the level.
        AddPartials(instrument, hertz, std::exp2(instrument.chorus / 12), 0.5f, samples);
    }
    AddNoise(instrument.noise, hertz, seed, samples);
    ShapeEnvelope(note, samples);
    Level(samples);
    return samples;
}

}  // namespace corvane::bake
