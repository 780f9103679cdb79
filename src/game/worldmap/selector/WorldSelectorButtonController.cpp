#include "game/worldmap/selector/WorldSelectorButtonController.h"

#include "game/worldmap/public/MapProgress.h"

namespace corvane::worldmap {

REGISTER(WorldSelectorButtonController);

void WorldSelectorButtonController::Initialize(const WorldMapData& data, unsigned shownWorld) {
    worldId = data.worldId;
    isLocked = worldId != shownWorld && !CanSeeWorld(worldId);
    Object()->SetName(Format("btnWorld{0}", worldId));
    picture->SetSprite(data.WorldUnlockedImage);
    picture->isGrey = isLocked;
    worldText->SetText(data.GetLocalizedWorldName());
    lockedAnimator->SetActive(isLocked);
    shownMark->SetActive(worldId == shownWorld);
    worldButton->onClick.Add(this, &WorldSelectorButtonController::OnClick);
}

void WorldSelectorButtonController::OnTracked(const WorldDownloadTrackerSignal& signal) {
    if (signal.tracker.worldId != worldId) return;
    worldButton->SetInteractable(!signal.tracker.IsRunning());
    downloadingMark->SetActive(signal.tracker.IsRunning());
}

void WorldSelectorButtonController::OnClick() {
    if (isLocked) {
        lockedAnimator->SetTrigger("Pressed");
    } else {
        TryChangeWorldSignal::Get()->Invoke({worldId});
    }
}

}  // namespace corvane::worldmap
