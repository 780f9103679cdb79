#pragma once

#include "game/core/Core.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::kitchen {

/// Remembers the upgrades that no kitchen has shown off yet, also across runs.
class UpgradeVFXManager : public SceneSingleton<UpgradeVFXManager> {
    COMPONENT(UpgradeVFXManager, SceneSingleton<UpgradeVFXManager>, vfxDuration)

public:
    /// True once for each completed upgrade of this item.
    bool TakeID(std::string_view id);

    float vfxDuration = 0;

private:
    void OnEnable() override { Subscribe(&UpgradeVFXManager::OnUpgradeComplete); }
    void OnUpgradeComplete(const upgrades::UpgradeCompletedSignalData& signal);
};

/// Plays an effect on the first game after its item was upgraded: at as many of `vfxParent` as
/// the item's capacity, and at least at one.
class VFXUpgradeable : public Component {
    COMPONENT(VFXUpgradeable, Component, id, vfx, vfxParent)

    void OnEnable() override;
    void CheckNewUpgrade();

    std::string id;
    Template<> vfx;
    std::vector<Ref<GameObject>> vfxParent;  ///< its own children if left empty
};

}  // namespace corvane::kitchen
