#pragma once

#include "game/core/ui/SoundSignals.h"
#include "game/ui/sound/ClipTables.h"

namespace corvane::ui {

/// Pauses, stops and mutes the kitchen's channels together, and sounds food going onto a plate.
class ApplianceSoundHandler : public Component {
    COMPONENT(ApplianceSoundHandler, Component, appliancesClipsSO)

    void OnEnable() override;

    void PauseApplianceSound(const PauseSoundDetail& detail);
    void MuteApplianceSound(const MuteSoundDetail& detail);
    void OnFoodPlated();

    Ref<AppliancesClipsSO> appliancesClipsSO;
};

}  // namespace corvane::ui
