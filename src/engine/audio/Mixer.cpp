#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/Waveform.h"

namespace corvane::engine {

namespace {

constexpr float kGainStep = 1 / (0.008f * Mixer::kSampleRate);
constexpr float kLimiterRecovery = 1 / (0.4f * Mixer::kSampleRate);
constexpr float kFullScale = 32768;

}  // namespace

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

std::uint64_t Mixer::Start(std::shared_ptr<const Waveform> waveform, Controls controls) {
    // Decoding and opening the file happen here, on the game's thread, not on the device's. A
    // sound of a second or less is decoded at once. A longer one, a jingle or a short loop, takes
    // more than a frame's time to decode, so the first time it plays it is streamed while another
    // thread decodes it.
    const auto second = static_cast<std::size_t>(waveform->SampleRate());
    if (!waveform->IsStreamed() && waveform->FrameCount() <= second) waveform->Samples();
    const bool isStreamed = waveform->IsStreamed() || !waveform->IsDecoded();
    if (isStreamed) Waveform::DecodeAside(waveform);
    auto stream = isStreamed ? std::make_unique<WaveformStream>(waveform) : nullptr;
    const std::scoped_lock lock(mutex);
    std::erase_if(voices, [](const Voice& voice) { return voice.hasEnded; });
    voices.push_back(
        {++lastNumber, std::move(waveform), std::move(stream), controls, 0, controls.volume});
    return lastNumber;
}

void Mixer::Steer(std::uint64_t voice, Controls controls) {
    const std::scoped_lock lock(mutex);
    const auto found = std::ranges::find(voices, voice, &Voice::number);
    if (found != voices.end()) found->controls = controls;
}

void Mixer::Stop(std::uint64_t voice) {
    const std::scoped_lock lock(mutex);
    const auto found = std::ranges::find(voices, voice, &Voice::number);
    if (found != voices.end()) found->isStopping = true;
}

void Mixer::Mix(std::span<float> out) {
    std::ranges::fill(out, 0.f);
    const std::scoped_lock lock(mutex);
    for (Voice& voice : voices) {
        if (!voice.hasEnded) MixVoice(voice, out);
    }
    for (float& sample : out) {
        limiterGain = std::min(limiterGain + kLimiterRecovery, 1 / std::max(std::abs(sample), 1.f));
        sample *= limiterGain;
    }
}

void Mixer::MixVoice(Voice& voice, std::span<float> out) {
    // A voice that streams a sound that is being decoded aside must not wait for it.
    const auto samples = voice.stream ? std::span<const std::int16_t>() : voice.waveform->Samples();
    const std::size_t frames = voice.waveform->FrameCount();
    const int channels = voice.waveform->Channels();
    // Two sides of a frame; the stream may move its window for the next, so they are copied out.
    auto frameAt = [&](std::size_t frame) {
        const std::int16_t* at =
            voice.stream ? voice.stream->Frame(frame) : &samples[frame * channels];
        return std::array{static_cast<float>(at[0]), static_cast<float>(at[channels - 1])};
    };
    const double step =
        std::max<double>(voice.controls.pitch, 0) * voice.waveform->SampleRate() / kSampleRate;
    const bool isHeld = voice.isStopping || voice.controls.isPaused;
    const float wantedGain = isHeld ? 0 : voice.controls.volume;

    for (std::size_t at = 0; at + 1 < out.size(); at += 2) {
        const bool isPastEnd = voice.position >= static_cast<double>(frames);
        voice.hasEnded =
            (isPastEnd && !voice.controls.loops) || (voice.isStopping && voice.gain == 0);
        if (voice.hasEnded || (isHeld && voice.gain == 0)) return;
        if (isPastEnd) voice.position = std::fmod(voice.position, frames);

        const auto frame = static_cast<std::size_t>(voice.position);
        const std::size_t next = frame + 1 < frames ? frame + 1 : voice.controls.loops ? 0 : frame;
        voice.gain += std::clamp(wantedGain - voice.gain, -kGainStep, kGainStep);
        const auto blend = static_cast<float>(voice.position - static_cast<double>(frame));
        const auto from = frameAt(frame);
        const auto to = frameAt(next);
        for (int side = 0; side < 2; ++side) {
            out[at + side] +=
                (from[side] + (to[side] - from[side]) * blend) * voice.gain / kFullScale;
        }
        voice.position += step;
    }
}

}  // namespace corvane::engine
