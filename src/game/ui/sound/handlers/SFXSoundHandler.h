#pragma once

#include "game/core/ui/SoundChannel.h"
#include "game/core/ui/SoundSignals.h"
#include "game/ui/sound/ClipTables.h"

namespace corvane::ui {

/// Plays effects on a pool of channels, and the sound of a served dish on one of its own.
class SFXSoundHandler : public Component {
    COMPONENT(SFXSoundHandler, Component, sFXSoundSO, sFXSoundChannel, sFXSoundChannelList)

    void OnEnable() override;
    void Check(ContentReport& report) override;

    void PlaySFXSound(const SFXSoundDetail& detail);
    void PauseSFXSound(const PauseSoundDetail& detail);
    void MuteSFXSound(const MuteSoundDetail& detail);
    void OnServed();
    Ref<SoundChannel> FreeChannel();

    Ref<SFXClipsSO> sFXSoundSO;
    Ref<SoundChannel> sFXSoundChannel;
    std::vector<Ref<SoundChannel>> sFXSoundChannelList;
};

}  // namespace corvane::ui
