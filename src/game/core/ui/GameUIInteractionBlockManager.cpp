#include "game/core/ui/GameUIInteractionBlockManager.h"

#include <algorithm>

#include "game/core/flow/RunningFlow.h"

namespace corvane::ui {

REGISTER(GameUIInteractionBlockManager);

void GameUIInteractionBlockManager::BlockUnblockInteraction(bool block) {
    if (const auto manager = Instance()) {
        const auto flow = flow::RunningFlow();
        const auto stack = flow ? flow->StateStack() : std::vector<std::string>{};
        manager->isBlocking = block;
        manager->owner = block && !stack.empty() ? stack.back() : std::string();
        manager->interactionBlocker->SetActive(IsUiBlockerOn());
    }
    Log::Debug("UI", Format("[Interaction blocker] Blocked interaction: {0}", block));
}

bool GameUIInteractionBlockManager::IsUiBlockerOn() {
    const auto manager = Instance();
    return manager && manager->isBlocking && !manager->IsOwnerCovered();
}

bool GameUIInteractionBlockManager::IsOwnerCovered() const {
    const auto flow = flow::RunningFlow();
    if (owner.empty() || !flow) return false;
    // A block whose state has gone stays as it was made: what the flow did meanwhile (a scene
    // load behind the loading screen) is not a cover.
    const auto stack = flow->StateStack();
    return std::ranges::count(stack, owner) > 0 && !flow->IsActive(owner);
}

}  // namespace corvane::ui
