#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace corvane::engine {

/// Plays one clip at a time, and any number of one-shots beside it. It follows real time, not the
/// game's pause, and stops when it is disabled. Changes to its fields are heard within a frame.
class AudioSource : public Component {
    COMPONENT(AudioSource, Component, Optional(clip), loop, mute, volume, pitch, playOnEnable)

public:
    /// From the start. With no clip it only stops.
    void Play();
    void PlayOneShot(Ref<AudioClip> shot, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    /// False while paused.
    bool IsPlaying() const { return !isPaused && !sounds.empty(); }

    Ref<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    float pitch = 1;
    bool playOnEnable = false;

private:
    struct Sound {
        std::uint64_t voice = 0;
        float length = 0;
        float time = 0;
        float volumeScale = 1;
        bool isOneShot = false;
    };

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

    void Begin(const Ref<AudioClip>& what, float volumeScale, bool isOneShot);
    void TellMixer() const;

    std::vector<Sound> sounds;
    bool isPaused = false;
};

}  // namespace corvane::engine
