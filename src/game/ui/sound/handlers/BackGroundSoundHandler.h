/*
 * Declares the component that stands between the music signals and a single channel. Its handlers
 * are private and are reached through the subscriptions that `OnEnable` makes.
 */
#pragma once

#include "game/core/ui/SoundChannel.h"
#include "game/core/ui/SoundSignals.h"
#include "game/ui/sound/ClipTables.h"

namespace corvane::ui {

/// Plays the music: one tune at a time, faded in.
class BackGroundSoundHandler : public Component {
    COMPONENT(BackGroundSoundHandler, Component, bGSoundSO, bGSoundChannel)

    void OnEnable() override;

    void PlayBGSound(const BGSoundSignalDetail& detail);
    void PauseBGSound(const PauseSoundDetail& detail);
    void MuteBGSound(const MuteSoundDetail& detail);
    void OnToggleBGMusic(const ToggleBGMusicSignal& signal);
    void OnChangeWorld(const ChangeWorldBGMSignal& signal);

    Ref<BackgroundSoundClipSO> bGSoundSO;
    // Used without a null check, as is `bGSoundSO`, so both must be assigned.
    Ref<SoundChannel> bGSoundChannel;
};

}  // namespace corvane::ui
