#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/core/Core.h"

namespace corvane::ui {

enum class AudioState { Stopped, Playing, Paused };

/// How one sound is to be played.
struct SoundInfo {
    std::string id;
    Ref<AudioClip> clip;
    bool shouldContinuePlay = false;
    float destroyAfterSec = 2;  ///< of playing time, also for a loop; 0 keeps the player
    float volume = 1;
    float pitch = 1;
    FIELDS(id, clip, shouldContinuePlay, destroyAfterSec, volume, pitch)
};

/// Addresses one player, or all.
struct AudioSignal {
    static constexpr std::int64_t kEveryPlayer = -1;

    std::int64_t id = kEveryPlayer;
};
struct MuteAudiosSignal : AudioSignal {};
struct UnmuteAudiosSignal : AudioSignal {};
struct PauseAudiosSignal : AudioSignal {};
struct ResumeAudiosSignal : AudioSignal {};

/// One sound of the `AudioManager`, on an object of its own.
class AudioPlayer : public Component {
    COMPONENT(AudioPlayer, Component, audioSource)

public:
    void Setup(std::int64_t playerId, const SoundInfo& info, std::uint8_t type);
    void Play();
    void Pause();
    /// Goes on if paused, starts over if stopped.
    void Resume();
    void Mute() { audioSource->mute = true; }
    void Unmute() { audioSource->mute = false; }

    std::int64_t Id() const { return id; }
    std::uint8_t AudioType() const { return audioType; }

private:
    void OnEnable() override;
    void Update() override;
    template <class Signal>
    void Obey(void (AudioPlayer::*command)());

    Ref<AudioSource> audioSource;
    std::int64_t id = 0;
    std::uint8_t audioType = 0;
    AudioState state = AudioState::Stopped;
    std::optional<float> timeRemain;
};

}  // namespace corvane::ui
