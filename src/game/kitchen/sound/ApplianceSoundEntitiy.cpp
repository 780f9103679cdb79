/*
 * Plays a sound for each stage of cooking, using the item's status to choose the clip. Cooking
 * loops on a channel that is locked and kept, and later stages use that same channel until removal
 * or disabling gives it back.
 */
#include "game/kitchen/sound/ApplianceSoundEntitiy.h"

#include "game/kitchen/entities/PreparableEntity.h"
#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

using kitchen::PreparationStatus;

REGISTER(ApplianceSoundEntitiy);

void ApplianceSoundEntitiy::OnEnable() {
    // One handler serves all three signals, as it reads the item's status and not the signal's
    // type.
    const auto changed = &ApplianceSoundEntitiy::OnPreparationStatusChanged;
    Subscribe<kitchen::PreparationStartedSignal>(changed);
    Subscribe<kitchen::PreparationCompleteSignal>(changed);
    Subscribe<kitchen::PreparationRuinedSignal>(changed);
    Subscribe(&ApplianceSoundEntitiy::OnRemoved);
}

void ApplianceSoundEntitiy::OnPreparationStatusChanged(
    const kitchen::PreparableEntitySignalData& signal) {
    const auto watched = signal.preparableEntity;
    if (!watched || !Watches(watched)) return;

    if (watched->Status() == PreparationStatus::Preparing) Play(kCooking);
    if (watched->Status() == PreparationStatus::Prepared) Play(kDone);
    // Without an appliance, a ruined item makes no sound of its own.
    if (watched->Status() == PreparationStatus::Ruined && preparationAppliance) Play(kRuined);
}

bool ApplianceSoundEntitiy::Watches(Ref<kitchen::PreparableEntity> item) const {
    if (!preparationAppliance) return item->Object() == Object();
    const std::optional<int> slot = preparationAppliance->SlotOf(item);
    // With no index, any slot of the appliance will do; an item in none of them is ignored.
    return slot && (!index || slot == index);
}

void ApplianceSoundEntitiy::Play(Stage stage) {
    // A list too short for the stage yields a null clip; kRuined is 3, so it needs at least four
    // entries.
    const Ref<AudioClip> clip = stage < audioClipsList.size() ? audioClipsList[stage] : nullptr;
    const bool isLoop = stage == kCooking;
    if (applianceSoundChannel) return applianceSoundChannel->PlaySound(clip, isLoop);

    // A channel that is not locked may go to anyone next, so it is not kept.
    const auto channel = ui::SoundChannel::PlaySound(ui::kKitchenGroup, clip, isLoop, isLoop);
    if (isLoop) applianceSoundChannel = channel;
}

void ApplianceSoundEntitiy::OnRemoved(const kitchen::RemovedEntityFromEntityData& signal) {
    const bool isFromAppliance =
        preparationAppliance && signal.entityRemovedFrom == preparationAppliance->Object();
    if (!applianceSoundChannel || (!isFromAppliance && signal.entityRemoved != Object())) return;
    // A looping source means cooking was cut short, so it has to be stopped or it would go on.
    if (applianceSoundChannel->Source()->loop) return ReleaseChannel();

    // "Done" rings out: a toaster hands its toast on in the very frame it pops.
    std::exchange(applianceSoundChannel, nullptr)->isAvailable = true;
}

void ApplianceSoundEntitiy::ReleaseChannel() {
    // Emptying the field first makes a repeated call harmless.
    const Ref<ui::SoundChannel> channel = std::exchange(applianceSoundChannel, nullptr);
    if (!channel) return;
    channel->isAvailable = true;
    channel->StopSound();
}

}  // namespace corvane::kitchen
