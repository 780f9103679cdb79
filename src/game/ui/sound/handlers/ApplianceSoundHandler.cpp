/*
 * Turns kitchen and level signals into calls on the whole `kKitchenGroup`, so it holds no channels
 * itself. The gameplay timer pauses the group when it stops and resumes it when it starts, and the
 * end of gameplay stops it.
 */
#include "game/ui/sound/handlers/ApplianceSoundHandler.h"

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/ui/SoundChannel.h"

namespace corvane::ui {

REGISTER(ApplianceSoundHandler);

void ApplianceSoundHandler::OnEnable() {
    Subscribe(ApplianceSoundPauseSignal::Get(), &ApplianceSoundHandler::PauseApplianceSound);
    Subscribe(ApplianceSoundMuteSignal::Get(), &ApplianceSoundHandler::MuteApplianceSound);
    // The appliance signal and the game-wide one share a handler and keep no separate state, so
    // the latest of the two decides.
    Subscribe(MuteGameSoundSignal::Get(), &ApplianceSoundHandler::MuteApplianceSound);
    Subscribe<kitchen::FoodDetail>(&ApplianceSoundHandler::OnFoodPlated);
    Subscribe<level::GameplayTimerStoppedSignal>(
        [] { SoundChannel::PauseSound(kKitchenGroup, true); });
    Subscribe<level::GameplayTimerStartedSignal>(
        [] { SoundChannel::PauseSound(kKitchenGroup, false); });
    Subscribe<level::GameplayEndSignal>([] { SoundChannel::StopSound(kKitchenGroup); });
}

void ApplianceSoundHandler::PauseApplianceSound(const PauseSoundDetail& detail) {
    SoundChannel::PauseSound(kKitchenGroup, detail.isPause);
}

void ApplianceSoundHandler::MuteApplianceSound(const MuteSoundDetail& detail) {
    SoundChannel::MuteChannelGroup(kKitchenGroup, detail.isMute);
}

// Takes no detail from the signal: all plated food gets the same `PattyAddedToPlate` clip.
void ApplianceSoundHandler::OnFoodPlated() {
    SoundChannel::PlaySound(kKitchenGroup,
                            appliancesClipsSO->ClipOf(ApplianceSoundID::PattyAddedToPlate));
}

}  // namespace corvane::ui
