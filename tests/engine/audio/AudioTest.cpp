/*
 * Mixes real clips into memory and times sources and videos by the game's clock, so no sound
 * device is needed. The source and video tests let frames pass and look at when playing ends. The
 * mixer tests drive a Mixer by hand: each Mix fills a buffer and moves the voices on by its
 * length, so the order of the calls is the passage of time.
 */
#include <chrono>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Waveform.h"
#include "engine/video/VideoPlayer.h"
#include "support/Scene.h"

namespace corvane::test {

namespace {

// Mixes that much sound, two samples to a frame, and returns its loudest. The projection finds the
// sample of greatest magnitude but yields it with its sign, hence the outer abs. Some callers
// ignore the result and only want the time to pass.
float PeakOf(Mixer& mixer, float seconds) {
    std::vector<float> samples(2 * static_cast<std::size_t>(seconds * Mixer::kSampleRate));
    mixer.Mix(samples);
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

}  // namespace

TEST(AudioSource, KeepsTimeWithNoDevice) {
    const auto source =
        Spawn<AudioSource>(R"(<AudioSource clip="frying" pitch="2" playOnEnable="true"/>)");
    // At a pitch of 2 the clip takes half its length. The pause lasts twice that, so a source that
    // kept counting while paused would be over before the first check.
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
    // At volume 50 the sum would go far beyond full scale, yet the peak must stay at 1. The extra
    // second runs into the second round, where the voice must still be heard.
    EXPECT_NEAR(PeakOf(mixer, clip->Length() + 1), 1, 0.001);
    EXPECT_GT(PeakOf(mixer, 0.1f), 0.1);

    mixer.Steer(voice, {.loops = true, .isPaused = true});
    // A voice need not fall silent at once, so the sound right after a pause or a stop is dropped
    // and only what follows must be exactly zero.
    PeakOf(mixer, 0.5f);
    EXPECT_EQ(PeakOf(mixer, 0.1f), 0);
    mixer.Steer(voice, {.loops = true});
    EXPECT_GT(PeakOf(mixer, 0.1f), 0);
    mixer.Stop(voice);
    PeakOf(mixer, 0.1f);
    EXPECT_EQ(PeakOf(mixer, 0.1f), 0);
}

TEST(Mixer, StreamsALongTuneToItsEndAndLoopsItSeamlessly) {
    const auto tune = AudioClip::LoadByName("map-1");
    ASSERT_TRUE(tune && tune->waveform);
    ASSERT_TRUE(tune->waveform->IsStreamed());
    EXPECT_TRUE(tune->waveform->Samples().empty());
    // Offsets in the output are counted in the tune's own frames, so `frames` is where the second
    // pass begins. The buffer holds one pass and half a second of the next.
    const std::size_t frames = tune->waveform->FrameCount();
    const std::size_t more = Mixer::kSampleRate / 2;
    Mixer mixer;
    mixer.Start(tune->waveform, {.loops = true});
    std::vector<float> out(2 * (frames + more));
    mixer.Mix(out);
    // The last second is heard, and the second pass begins as the first did.
    const std::span<const float> last(out.data() + 2 * (frames - Mixer::kSampleRate),
                                      2 * Mixer::kSampleRate);
    EXPECT_TRUE(std::ranges::any_of(last, [](float sample) { return std::abs(sample) > 0.01; }));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 2 * more, out.begin() + 2 * frames));
}

TEST(Mixer, StreamsALongerSoundWhileItIsDecodedAsideAndThenPlaysTheSame) {
    // No other test plays it, so this is its first play.
    const auto jingle = AudioClip::LoadByName("level-complete");
    ASSERT_TRUE(jingle && jingle->waveform);
    const auto& waveform = jingle->waveform;
    ASSERT_FALSE(waveform->IsStreamed());
    // Longer than a second and not yet decoded, though not of the kind that is always streamed:
    // the first play has to stream it while it is decoded elsewhere. The last check would be
    // hollow if it were decoded already.
    ASSERT_GT(waveform->FrameCount(), static_cast<std::size_t>(waveform->SampleRate()));
    ASSERT_FALSE(waveform->IsDecoded());

    // A new mixer each time, so that both plays start from the same state and can be compared
    // sample by sample. The extra tenth of a second takes in the end.
    auto play = [&] {
        Mixer mixer;
        mixer.Start(waveform, {});
        std::vector<float> out(2 * (waveform->FrameCount() + Mixer::kSampleRate / 10));
        mixer.Mix(out);
        return out;
    };
    const std::vector<float> streamed = play();
    // Decoding runs in real time, not on the game's clock, so this sleeps, for 5 s at most.
    for (int tries = 0; tries < 500 && !waveform->IsDecoded(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(waveform->IsDecoded());
    EXPECT_EQ(waveform->Samples().size(), waveform->FrameCount() * waveform->Channels());
    EXPECT_TRUE(
        std::ranges::any_of(streamed, [](float sample) { return std::abs(sample) > 0.01; }));
    EXPECT_EQ(play(), streamed);
}

TEST(VideoPlayer, EndsAfterItsLengthOrAtOnceForAMissingFile) {
    for (const auto& [file, length] : {std::pair{"QV_IntroVideo.mp4", 10.5}, {"missing.mp4", 0}}) {
        const auto player = Spawn<VideoPlayer>();
        // Play is called by the `prepared` event, so the test only has to call Prepare. A missing
        // file must still raise `finished`, at once, or whatever waits for the video would never
        // go on.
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
