#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/core/Core.h"

namespace corvane::ui {

inline constexpr std::string_view kKitchenGroup = "KitchenGroup";
inline constexpr std::string_view kSfxGroup = "SFXGroup";

/// Plays one clip at a time. Channels come in groups, which grow when all of theirs are busy.
class SoundChannel : public Component {
    COMPONENT(SoundChannel, Component, groupName, channelGroupName, maxVol)

public:
    /// A free channel of the group, or a new copy of its first. Empty for an unknown group.
    static Ref<SoundChannel> GetAvailableChannel(std::string_view group);
    /// A locked channel is the caller's until it sets `isAvailable` again.
    static Ref<SoundChannel> PlaySound(std::string_view group, Ref<AudioClip> clip,
                                       bool isLoop = false, bool lockChannel = false);
    /// The copy is free, and muted if the model is.
    static Ref<SoundChannel> CreateNewChannel(Ref<SoundChannel> model);
    static void PauseSound(std::string_view group, bool isPause);
    static void StopSound(std::string_view group);
    static void MuteChannelGroup(std::string_view group, bool isMute);
    /// The channels that the sound manager keeps, and the copies made of them.
    static std::vector<Ref<SoundChannel>>& Channels();

    void PlaySound(Ref<AudioClip> clip, bool isLoop);
    void StopSound();
    void PauseSound(bool isPause);
    void MuteChannel(bool isMute) { audioSource->mute = isMute; }
    void FadeInOutSound(bool fadeOut) { StartRoutine(fadeOut ? FadeOut() : FadeIn()); }

    bool IsPlaying() const { return audioSource->IsPlaying(); }
    bool IsPaused() const { return isPaused; }
    Ref<AudioSource> Source() const { return audioSource; }

    std::string groupName;         ///< for pausing, stopping and muting together
    std::string channelGroupName;  ///< for finding a free channel
    float maxVol = 1;
    bool isAvailable = true;

private:
    void Awake() override { audioSource = Object()->GetOrAddComponent<AudioSource>(); }
    Routine FadeIn();
    Routine FadeOut();

    Ref<AudioSource> audioSource;
    bool isPaused = false;
};

}  // namespace corvane::ui
