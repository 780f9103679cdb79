/*
 * Wraps one audio source with a state and an optional lifetime. `Setup` must come before `Play`.
 * `Update` counts the lifetime down and destroys the object at its end; signals can mute, pause or
 * resume it by id.
 */
#include "game/ui/sound/players/AudioPlayer.h"

namespace corvane::ui {

REGISTER(AudioPlayer);

template <class Signal>
void AudioPlayer::Obey(void (AudioPlayer::*command)()) {
    Subscribe<Signal>([this, command](const Signal& signal) {
        if (signal.id == AudioSignal::kEveryPlayer || signal.id == id) (this->*command)();
    });
}

void AudioPlayer::OnEnable() {
    Obey<MuteAudiosSignal>(&AudioPlayer::Mute);
    Obey<UnmuteAudiosSignal>(&AudioPlayer::Unmute);
    Obey<PauseAudiosSignal>(&AudioPlayer::Pause);
    Obey<ResumeAudiosSignal>(&AudioPlayer::Resume);
}

void AudioPlayer::Setup(std::int64_t playerId, const SoundInfo& info, std::uint8_t type) {
    id = playerId;
    audioType = type;
    audioSource->clip = info.clip;
    audioSource->volume = info.volume;
    audioSource->pitch = info.pitch;
    audioSource->loop = info.shouldContinuePlay;
    // Left empty for 0 or less, and `Update` then never removes the player.
    if (info.destroyAfterSec > 0) timeRemain = info.destroyAfterSec;
}

void AudioPlayer::Play() {
    state = AudioState::Playing;
    audioSource->Play();
}

void AudioPlayer::Pause() {
    state = AudioState::Paused;
    audioSource->Pause();
}

void AudioPlayer::Resume() {
    // The state is `Stopped` only until the first `Play` or `Pause`.
    if (state == AudioState::Stopped) return Play();
    state = AudioState::Playing;
    audioSource->UnPause();
}

void AudioPlayer::Update() {
    // Paused time doesn't count: with 2 seconds set, a pause after 1.5 leaves 0.5 to play.
    if (state != AudioState::Playing || !timeRemain) return;
    *timeRemain -= Clock::DeltaTime();
    if (*timeRemain <= 0) DestroyImmediate(Object());
}

}  // namespace corvane::ui
