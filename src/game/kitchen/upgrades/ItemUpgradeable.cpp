/*
 * Plays the entrance that matches the upgrade level, then shows the component object.
 */
#include "game/kitchen/upgrades/ItemUpgradeable.h"

#include "engine/animation/Animator.h"
#include "game/core/upgrades/IUpgradeItems.h"

namespace corvane::kitchen {

REGISTER(ItemUpgradeable);

void ItemUpgradeable::OnEnable() {
    const auto item = upgrades::FindUpgradeItem(id);
    // Levels index animObjects from 0, so with two objects level 2 has no entrance and the end is
    // handled at once.
    if (!item || item->lastUpgrade >= std::ssize(animObjects)) return OnAnimationEnd();
    const Ref<GameObject> entrance = animObjects[item->lastUpgrade];
    if (const auto animator = entrance->GetComponent<Animator>()) {
        // Hooked up before activation, so that the end cannot be missed.
        animator->completed.Add(this, &ItemUpgradeable::OnAnimationEnd);
    }
    entrance->SetActive(true);
}

void ItemUpgradeable::OnAnimationEnd() {
    if (componentObj) componentObj->SetActive(true);
}

}  // namespace corvane::kitchen
