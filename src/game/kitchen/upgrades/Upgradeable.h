#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/entities/LockableEntity.h"
#include "game/kitchen/entities/PreparationAppliance.h"
#include "game/kitchen/looks/PrefabLoader.h"

namespace corvane::upgrades {
struct UpgradeItem;
}

namespace corvane::kitchen {

/// Applies an upgrade item, at the level frozen for this game, to its object. Without such an item
/// the object stays as it was authored.
class Upgradeable : public Component {
    COMPONENT(Upgradeable, Component, id)

protected:
    virtual void Upgrade(const upgrades::UpgradeItem& item) = 0;
    /// Before any slot is filled or picture drawn.
    void Awake() override { UpgradeAll(); }

private:
    void OnEnable() override;
    void UpgradeAll();

    std::string id;
};

/// Sets the number of an appliance's slots.
class CapacityUpgradeable : public Upgradeable {
    COMPONENT(CapacityUpgradeable, Upgradeable, preparationAppliance)
    void Upgrade(const upgrades::UpgradeItem& item) override;

    Ref<PreparationAppliance> preparationAppliance;
};

/// Shows the dispenser's look for its capacity.
class DispenserMachineUpgradeable : public Upgradeable {
    COMPONENT(DispenserMachineUpgradeable, Upgradeable, prefabInstantiator)
    void Upgrade(const upgrades::UpgradeItem& item) override;

    Ref<PrefabInstantiator> prefabInstantiator;
};

/// Opens an entity from its item's unlock level and from `unlockAtUpgrade` on.
class LockableEntityUpgradeable : public Upgradeable {
    COMPONENT(LockableEntityUpgradeable, Upgradeable, unlockAtUpgrade, lockableEntity)
    void Upgrade(const upgrades::UpgradeItem& item) override;

    int unlockAtUpgrade = 0;
    Ref<LockableEntity> lockableEntity;
};

/// Opens as many of the lockable entities below it as the item's capacity.
class LockedUpgradeable : public Upgradeable {
    COMPONENT(LockedUpgradeable, Upgradeable)
    void Upgrade(const upgrades::UpgradeItem& item) override;
};

/// Gives an item the cooking and burning times of its appliance.
class PreparableEntityUpgradeable : public Upgradeable {
    COMPONENT(PreparableEntityUpgradeable, Upgradeable, preparableEntity)
    void Upgrade(const upgrades::UpgradeItem& item) override;

    Ref<PreparableEntity> preparableEntity;
};

/// Swaps the picture "pan" for "pan-1" at upgrade level 1, and so on. A level without a picture
/// shows that of the level before.
class SpriteUpgradeable : public Upgradeable {
    COMPONENT(SpriteUpgradeable, Upgradeable, spriteRenderer)
    void Upgrade(const upgrades::UpgradeItem& item) override;

    Ref<SpriteRenderer> spriteRenderer;
    std::string basePath;
};

}  // namespace corvane::kitchen
