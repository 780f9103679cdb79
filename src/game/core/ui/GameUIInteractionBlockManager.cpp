#include "game/core/ui/GameUIInteractionBlockManager.h"

#include <algorithm>

#include "game/core/states/StateEvent.h"

namespace corvane::ui {

REGISTER(GameUIInteractionBlockManager);

void GameUIInteractionBlockManager::BlockUnblockInteraction(bool block) {
    if (const auto manager = Instance()) {
        manager->isBlocking = block;
        manager->owner = block ? flow::TopStateName() : std::string();
        manager->interactionBlocker->SetActive(IsUiBlockerOn());
    }
    Log::Debug("UI", Format("[Interaction blocker] Blocked interaction: {0}", block));
}

void GameUIInteractionBlockManager::LiftBlockOf(std::string_view state) {
    if (Owner() == state) BlockUnblockInteraction(false);
}

bool GameUIInteractionBlockManager::IsUiBlockerOn() {
    const auto manager = Instance();
    return manager && manager->isBlocking && !manager->IsOwnerCovered();
}

std::string GameUIInteractionBlockManager::Owner() {
    const auto manager = Instance();
    return manager && manager->isBlocking ? manager->owner : std::string();
}

bool GameUIInteractionBlockManager::IsOwnerCovered() const {
    if (owner.empty()) return false;
    // A block whose state has gone stays as it was made: what the flow did meanwhile (a scene
    // load behind the loading screen) is not a cover.
    return flow::IsStateQueued(owner) && !flow::IsStateActive(owner);
}

}  // namespace corvane::ui
