#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Waveform.h"
#include "engine/video/VideoPlayer.h"
#include "support/Scene.h"

namespace corvane::test {

namespace {

float PeakOf(Mixer& mixer, float seconds) {
    std::vector<float> samples(2 * static_cast<std::size_t>(seconds * Mixer::kSampleRate));
    mixer.Mix(samples);
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

}  // namespace

TEST(AudioSource, KeepsTimeWithNoDevice) {
    const auto source =
        Spawn<AudioSource>(R"(<AudioSource clip="frying" pitch="2" playOnEnable="true"/>)");
    const float half = source->clip->Length() / 2;
    source->Pause();
    RunFor(half * 2);
    source->UnPause();
    RunFor(half - 0.1);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Mixer, LoopsPausesStopsAndNeverClips) {
    const auto clip = AudioClip::LoadByName("frying");
    Mixer mixer;
    const auto voice = mixer.Start(clip->waveform, {.volume = 50, .loops = true});
    EXPECT_NEAR(PeakOf(mixer, clip->Length() + 1), 1, 0.001);
    EXPECT_GT(PeakOf(mixer, 0.1f), 0.1);

    mixer.Steer(voice, {.loops = true, .isPaused = true});
    PeakOf(mixer, 0.5f);
    EXPECT_EQ(PeakOf(mixer, 0.1f), 0);
    mixer.Steer(voice, {.loops = true});
    EXPECT_GT(PeakOf(mixer, 0.1f), 0);
    mixer.Stop(voice);
    PeakOf(mixer, 0.1f);
    EXPECT_EQ(PeakOf(mixer, 0.1f), 0);
}

TEST(Mixer, DecodesALongTuneWhileItPlaysAndHoldsUntilItsSamplesAreThere) {
    const auto tune = AudioClip::LoadByName("map-1");
    ASSERT_TRUE(tune && tune->waveform);
    const Waveform& waveform = *tune->waveform;
    EXPECT_EQ(waveform.ReadyFrames(), 0u);
    EXPECT_NEAR(tune->Length(), static_cast<float>(waveform.FrameCount()) / 44100, 1e-3);
    Mixer mixer;
    mixer.Start(tune->waveform, {.loops = true});
    for (int i = 0; i < 1000 && waveform.ReadyFrames() < waveform.FrameCount(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(waveform.ReadyFrames(), waveform.FrameCount());
    const auto last = waveform.Samples().last(44100 * waveform.Channels());
    EXPECT_TRUE(std::ranges::any_of(last, [](std::int16_t sample) { return sample != 0; }));
    EXPECT_GT(PeakOf(mixer, 0.5f), 0.01);
}

TEST(VideoPlayer, EndsAfterItsLengthOrAtOnceForAMissingFile) {
    for (const auto& [file, length] : {std::pair{"QV_IntroVideo.mp4", 10.5}, {"missing.mp4", 0}}) {
        const auto player = Spawn<VideoPlayer>();
        player->prepared.Add(player, &VideoPlayer::Play);
        bool hasFinished = false;
        player->finished.Add([&] { hasFinished = true; });
        const double start = Clock::Time();
        player->Prepare(file);
        EXPECT_TRUE(RunUntil([&] { return hasFinished; }, 20));
        EXPECT_NEAR(Clock::Time() - start, length, 0.1);
    }
}

}  // namespace corvane::test
