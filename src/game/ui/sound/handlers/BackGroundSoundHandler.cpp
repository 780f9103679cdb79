/*
 * Drives the one music channel from signals. `PlayBGSound` starts a tune and then sets its
 * audibility from the player's music switch; a change of world goes the same way with a looping
 * tune. The other handlers only pause or mute what the channel already has.
 */
#include "game/ui/sound/handlers/BackGroundSoundHandler.h"

#include "game/ui/public/BGSoundIdHandler.h"
#include "game/ui/sound/SoundChannelManager.h"
#include "game/ui/sound/players/AudioManager.h"

namespace corvane::ui {

REGISTER(BackGroundSoundHandler);

void BackGroundSoundHandler::OnEnable() {
    Subscribe(BGSoundPlaySignal::Get(), &BackGroundSoundHandler::PlayBGSound);
    Subscribe(BGSoundPauseSignal::Get(), &BackGroundSoundHandler::PauseBGSound);
    Subscribe(MuteGameMusicSignal::Get(), &BackGroundSoundHandler::MuteBGSound);
    // For these two the signal type follows from the handler's parameter.
    Subscribe(&BackGroundSoundHandler::OnToggleBGMusic);
    Subscribe(&BackGroundSoundHandler::OnChangeWorld);
}

void BackGroundSoundHandler::PlayBGSound(const BGSoundSignalDetail& detail) {
    const Ref<AudioClip> clip = bGSoundSO->ClipOf(detail.id);
    // An id without a clip leaves the present tune alone.
    if (!clip) return;
    bGSoundChannel->PlaySound(clip, detail.isLoop);

    const bool isOn = SoundChannelManager::IsMusicON();
    // The tune is started even with music switched off, only muted, so that a later unmute needs
    // no new play request.
    isOn ? bGSoundChannel->FadeInOutSound(false) : bGSoundChannel->MuteChannel(true);
    // Brings the `AudioManager`'s music players in line with the same switch, if there is a
    // manager.
    if (const auto players = AudioManager::Instance()) {
        players->SetAudioMuteOption(AudioManager::kMusic, !isOn);
    }
}

void BackGroundSoundHandler::PauseBGSound(const PauseSoundDetail& detail) {
    bGSoundChannel->PauseSound(detail.isPause);
}

void BackGroundSoundHandler::MuteBGSound(const MuteSoundDetail& detail) {
    // Only unmuting asks for a fade, and it does so before the channel is unmuted.
    if (!detail.isMute) bGSoundChannel->FadeInOutSound(false);
    bGSoundChannel->MuteChannel(detail.isMute);
}

void BackGroundSoundHandler::OnToggleBGMusic(const ToggleBGMusicSignal& signal) {
    Log::Debug("Sound", Format("[Sound Test] OntoggleBGMusic obj.mute-> {0}", signal.mute));
    // The end of an ad must not switch on music that the player has switched off.
    bGSoundChannel->MuteChannel(signal.mute || !SoundChannelManager::IsMusicON());
}

void BackGroundSoundHandler::OnChangeWorld(const ChangeWorldBGMSignal& signal) {
    PlayBGSound({BGSoundIdHandler::GetLandingScreenBGSoundID(signal.requestedWorldId), true});
}

}  // namespace corvane::ui
