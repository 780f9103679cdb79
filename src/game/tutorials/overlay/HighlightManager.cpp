/*
 * Resolves authored highlights to targets on living entities, and builds the overlay that lights
 * them from a template. The timed variant goes through the same open and close calls.
 */
#include "game/tutorials/overlay/HighlightManager.h"

#include "game/tutorials/overlay/HighlightScreenUIController.h"
#include "game/tutorials/sequences/FTUEEntity.h"

namespace corvane::tutorials {

REGISTER(HighlightManager);

// Of several entities that share an id, only the oldest is lit. The result can be shorter than
// `authored`, so the indices of the two need not match.
Highlights OnEntities(const std::vector<FTUEHighlightInfo>& authored) {
    Highlights found;
    for (const FTUEHighlightInfo& info : authored) {
        const auto entity = FTUEEntityRegistry::TryGetFTUEEntity(info.ftueEntityID);
        if (entity) found.push_back(info.On(entity->Position()));
    }
    return found;
}

void HighlightManager::ShowHighlight(const Highlights& highlights) {
    CloseHighlight();
    overlay = Template<>("HighlightOverlay").Instantiate(this);
    overlay->GetComponent<HighlightScreenUIController>()->SetData(highlights);
}

void HighlightManager::ShowHighlightForDuration(const Highlights& highlights, float duration,
                                                Action<> onClosed) {
    if (IsOpen()) return;
    ShowHighlight(highlights);
    // An overlay that was closed before the time is up stays closed, and `onClosed` is not called.
    After(duration, [this, onClosed] {
        if (!IsOpen()) return;
        CloseHighlight();
        onClosed();
    });
}

void HighlightManager::CloseHighlight() {
    if (overlay) DestroyImmediate(overlay);
}

}  // namespace corvane::tutorials
