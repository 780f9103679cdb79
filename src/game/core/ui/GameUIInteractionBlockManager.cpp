#include "game/core/ui/GameUIInteractionBlockManager.h"

namespace corvane::ui {

REGISTER(GameUIInteractionBlockManager);

void GameUIInteractionBlockManager::BlockUnblockInteraction(bool block) {
    if (const auto manager = Instance()) manager->interactionBlocker->SetActive(block);
    Log::Debug("UI", Format("[Interaction blocker] Blocked interaction: {0}", block));
}

bool GameUIInteractionBlockManager::IsUiBlockerOn() {
    const auto manager = Instance();
    return manager && manager->interactionBlocker->IsActiveSelf();
}

}  // namespace corvane::ui
