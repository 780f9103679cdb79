/*
 * Fits kitchen objects to the upgrade level of their item. The base class looks the item up by id
 * and hands it to the subclass's Upgrade, once on waking and again at each UpgradeAllSignal. Every
 * Upgrade must therefore bear being run repeatedly on the same object. Some of them also compare
 * the current level number with the item's unlock level, and leave the object closed or unchanged
 * before it.
 */
#include "game/kitchen/upgrades/Upgradeable.h"

#include <algorithm>
#include <limits>

#include "engine/render/Sprite.h"
#include "game/core/level/LevelData.h"
#include "game/core/level/LevelMode.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/LevelSettings.h"
#include "game/upgrades/public/UpgradeSignals.h"

namespace corvane::kitchen {

REGISTER(Upgradeable);
REGISTER(CapacityUpgradeable);
REGISTER(DispenserMachineUpgradeable);
REGISTER(LockableEntityUpgradeable);
REGISTER(LockedUpgradeable);
REGISTER(PreparableEntityUpgradeable);
REGISTER(SpriteUpgradeable);

namespace {

using level::LevelProgressManager;
using upgrades::UpgradeItem;

/// A level of another mode brings what its own number opens.
int LevelNumber() {
    if (const level::LevelData* level = level::ModeLevelSource::Current()) return level->levelNo;
    return static_cast<int>(LevelProgressManager::GetLevel());
}

bool IsAvailable(const UpgradeItem& item) { return LevelNumber() >= item.unlockLevel; }

/// The first levels of a restaurant forgive everything.
bool IsNoBurnLevel() {
    using persistence::DataController, persistence::GameDataVariables;
    const auto variables =
        DataController<GameDataVariables>::Data()->TryGetRestaurantSpecificVariables(
            LevelProgressManager::GetCurrentWorld(), LevelProgressManager::GetCurrentRestaurant());
    // The limit itself still counts: with noBurnLevel 3, level 3 is forgiven and level 4 is not. A
    // restaurant without variables forgives nothing.
    return variables && LevelNumber() <= variables->noBurnLevel;
}

}  // namespace

void Upgradeable::OnEnable() { Subscribe<upgrades::UpgradeAllSignal>(&Upgradeable::UpgradeAll); }

void Upgradeable::UpgradeAll() {
    // An unknown id leaves the object untouched.
    if (const auto item = upgrades::FindUpgradeItem(id)) Upgrade(*item);
}

void CapacityUpgradeable::Upgrade(const UpgradeItem& item) {
    // Setting it again would forget what the appliance filled itself with at the start.
    if (preparationAppliance->Capacity() == item.LastUpgradeCapacity()) return;
    preparationAppliance->SetCapacity(item.LastUpgradeCapacity());
}

void DispenserMachineUpgradeable::Upgrade(const UpgradeItem& item) {
    if (!IsAvailable(item)) return;
    // The capacity has to be in the load input before the prefab is instantiated from it.
    prefabInstantiator->prefabLoadInput.capacity = item.LastUpgradeCapacity();
    prefabInstantiator->InstantiateValidPrefab();
}

void LockableEntityUpgradeable::Upgrade(const UpgradeItem& item) {
    const bool isOpen = item.lastUpgrade >= unlockAtUpgrade && IsAvailable(item);
    // Locked and open are opposites, so equal values mean that the lock is in the wrong state.
    // SetLock is thus called only for a real change.
    if (lockableEntity->Locked() == isOpen) lockableEntity->SetLock(!isOpen);
}

void LockedUpgradeable::Upgrade(const UpgradeItem& item) {
    // Counts down once per entity, in the order the search returns them. With capacity 2 and four
    // entities it is compared as 2, 1, 0 and -1, so the first two open and the rest are locked.
    // Before the unlock level it starts at 0 and all are locked.
    int stillOpen = IsAvailable(item) ? item.LastUpgradeCapacity() : 0;
    for (const auto& entity : GetComponentsInChildren<LockableEntity>(true))
        entity->SetLock(stillOpen-- <= 0);
}

void PreparableEntityUpgradeable::Upgrade(const UpgradeItem& item) {
    // The details need an entry for lastUpgrade, since at() throws for a missing one.
    const upgrades::UpgradeItemDetails& details = item.details.at(item.lastUpgrade);
    preparableEntity->preparationTime = details.zivoduvTime;
    if (IsNoBurnLevel()) {
        // The largest float puts burning out of reach of any game, and canRuin stays as it was.
        preparableEntity->ruinTime = std::numeric_limits<float>::max();
        return;
    }
    // The booster only takes burning away, and food that never burns must not burn at time 0.
    const bool isBurnProof = level::IsBoosterEnabled(persistence::BoosterTypes::BurnProof);
    // With the booster on, canRuin can turn false here but never true. A burn time of 8 then keeps
    // the earlier value, while a burn time of 0 gives false with or without the booster.
    preparableEntity->canRuin = details.burnTime > 0 && (!isBurnProof || preparableEntity->canRuin);
    preparableEntity->ruinTime = details.burnTime;
}

void SpriteUpgradeable::Upgrade(const UpgradeItem& item) {
    // Remembered on the first run only. Later the renderer may already show "pan-1", and building
    // on that path would ask for "pan-1-1".
    if (basePath.empty()) basePath = spriteRenderer->GetSprite()->Path();
    Ref<Sprite> sprite;
    // Goes down until a picture loads: level 3 tries "pan-3", "pan-2" and "pan-1", and if none
    // exists the plain "pan" is set below.
    for (int level = item.lastUpgrade; level > 0 && !sprite; --level) {
        sprite = Resources::Load<Sprite>(Format("{0}-{1}", basePath, level));
    }
    spriteRenderer->SetSprite(sprite ? sprite : Resources::Load<Sprite>(basePath));
}

}  // namespace corvane::kitchen
