/*
 * Plays each requested effect on a channel that is neither playing nor paused, and copies a new
 * one when the pool has none. Served dishes bypass the pool and use `sFXSoundChannel`. Pausing and
 * muting therefore have to reach both that channel and the whole list.
 */
#include "game/ui/sound/handlers/SFXSoundHandler.h"

#include "game/core/kitchen/ServeSignals.h"
#include "game/ui/sound/SoundChannelManager.h"

namespace corvane::ui {

REGISTER(SFXSoundHandler);

void SFXSoundHandler::OnEnable() {
    Subscribe(SFXSoundPlaySignal::Get(), &SFXSoundHandler::PlaySFXSound);
    Subscribe(SFXSoundPauseSignal::Get(), &SFXSoundHandler::PauseSFXSound);
    Subscribe(MuteGameSoundSignal::Get(), &SFXSoundHandler::MuteSFXSound);
    Subscribe<kitchen::SuccessfulFoodItemServeResultData>(&SFXSoundHandler::OnServed);
}

void SFXSoundHandler::Check(ContentReport& report) {
    // `FreeChannel` copies the last entry with `back()`, which is undefined on an empty list.
    report.Require(!sFXSoundChannelList.empty(), "The pool needs a channel to copy");
}

void SFXSoundHandler::PlaySFXSound(const SFXSoundDetail& detail) {
    // Asked before `FreeChannel`, so the pool doesn't grow while sound is off.
    if (SoundChannelManager::IsSoundON())
        FreeChannel()->PlaySound(sFXSoundSO->ClipOf(detail.id), false);
}

Ref<SoundChannel> SFXSoundHandler::FreeChannel() {
    for (const auto& channel : sFXSoundChannelList) {
        // A paused channel counts as taken, since a new clip on it would replace the sound that is
        // waiting to resume.
        if (!channel->IsPlaying() && !channel->IsPaused()) return channel;
    }
    const auto channel = SoundChannel::CreateNewChannel(sFXSoundChannelList.back());
    sFXSoundChannelList.push_back(channel);
    // Named after the list has grown: the copy added to three channels becomes `SFXSoundChannel4`.
    channel->Object()->SetName(Format("SFXSoundChannel{0}", sFXSoundChannelList.size()));
    channel->isAvailable = false;
    return channel;
}

void SFXSoundHandler::PauseSFXSound(const PauseSoundDetail& detail) {
    sFXSoundChannel->PauseSound(detail.isPause);
    for (const auto& channel : sFXSoundChannelList) channel->PauseSound(detail.isPause);
}

void SFXSoundHandler::MuteSFXSound(const MuteSoundDetail& detail) {
    sFXSoundChannel->MuteChannel(detail.isMute);
    for (const auto& channel : sFXSoundChannelList) channel->MuteChannel(detail.isMute);
    // Customers and audio components play on channels that are in no handler's list.
    SoundChannel::MuteChannelGroup(kSfxGroup, detail.isMute);
}

void SFXSoundHandler::OnServed() {
    sFXSoundChannel->PlaySound(sFXSoundSO->ClipOf(SFXSoundID::CustomerServed), false);
}

}  // namespace corvane::ui
