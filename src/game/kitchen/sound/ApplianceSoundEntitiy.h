#pragma once

#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/ui/SoundChannel.h"

namespace corvane::kitchen {
class PreparationAppliance;
}

namespace corvane::kitchen {

/// Sounds the cooking of an appliance's slot or, with no appliance, of the item it is on.
class ApplianceSoundEntitiy : public Component {
    COMPONENT(ApplianceSoundEntitiy, Component, Optional(preparationAppliance), index,
              audioClipsList)

    /// Places in `audioClipsList`.
    enum Stage : std::size_t { kCooking = 0, kDone = 1, kRuined = 3 };

    void OnEnable() override;
    void OnDisable() override { ReleaseChannel(); }

    void OnPreparationStatusChanged(const kitchen::PreparableEntitySignalData& signal);
    void OnRemoved(const kitchen::RemovedEntityFromEntityData& signal);
    bool Watches(Ref<kitchen::PreparableEntity> item) const;
    void Play(Stage stage);
    void ReleaseChannel();

    Ref<kitchen::PreparationAppliance> preparationAppliance;
    std::optional<int> index;  ///< the slot; with none, they all share the one channel
    std::vector<Ref<AudioClip>> audioClipsList;
    Ref<ui::SoundChannel> applianceSoundChannel;
};

}  // namespace corvane::kitchen
