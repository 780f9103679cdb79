#pragma once

#include "game/core/ui/SoundChannel.h"

namespace corvane::ui {

/// Plays one clip on a channel of a group, when it is enabled or when it is told to.
class AudioComponent : public Component {
    COMPONENT(AudioComponent, Component, audioClip, audioGroup, loop, lockChannel, playOnEnable)

public:
    /// Ends its earlier sound first, if that loops or holds its channel.
    void PlayAudio();
    void StopAudio();

private:
    void OnEnable() override;
    void OnDestroy() override { StopLastingSound(); }
    void StopLastingSound();

    Ref<AudioClip> audioClip;
    std::string audioGroup{kSfxGroup};
    bool loop = false;
    bool lockChannel = false;
    bool playOnEnable = false;
    Ref<SoundChannel> soundChannel;
};

}  // namespace corvane::ui
