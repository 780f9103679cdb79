/*
 * Fills one world's button, then answers its taps and the signals of its download. Initialize
 * settles whether the world is locked, shown or neither, and OnClick later picks its answer from
 * those stored flags: a message, closing the selector, or a request to change worlds. They are not
 * worked out again on a tap, so a change of progress shows only after another Initialize.
 */
#include "game/worldmap/selector/WorldSelectorButtonController.h"

#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/ui/UI.h"
#include "game/persistence/worldmap/MapProgress.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::worldmap {

REGISTER(WorldSelectorButtonController);

void WorldSelectorButtonController::Initialize(const WorldMapData& data, unsigned shownWorld,
                                               std::string previousWorld) {
    worldId = data.worldId;
    isShown = worldId == shownWorld;
    // The shown world never counts as locked, so a tap on it closes the selector instead of giving
    // the locked message.
    isLocked = !isShown && !CanSeeWorld(worldId);
    name = data.GetLocalizedWorldName();
    this->previousWorld = std::move(previousWorld);
    Object()->SetName(Format("btnWorld{0}", worldId));
    picture->SetSprite(data.WorldUnlockedImage);
    picture->isGrey = isLocked;
    worldText->SetText(name);
    lockedAnimator->SetActive(isLocked);
    shownMark->SetActive(worldId == shownWorld);
    ui::HearTaps(*this, {this, &WorldSelectorButtonController::OnTap});
}

void WorldSelectorButtonController::OnTracked(const WorldDownloadTrackerSignal& signal) {
    if (signal.tracker.worldId != worldId) return;
    // A signal from a tracker that no longer runs makes the button tappable again, however the
    // download ended.
    worldButton->SetInteractable(!signal.tracker.IsRunning());
    downloadingMark->SetActive(signal.tracker.IsRunning());
}

void WorldSelectorButtonController::OnTap(Ref<ui::UIWidget> widget) {
    if (widget->Is(worldButton)) OnClick();
}

void WorldSelectorButtonController::OnClick() {
    if (isLocked) {
        lockedAnimator->SetTrigger("Pressed");
        // The texts are localized here because they take world names as arguments, so the popup
        // must not treat them as keys.
        ui::ShowMessage({.title = Localize("MapWorldLockedTitle", name),
                         .message = Localize("MapWorldLocked", previousWorld, name),
                         .isLocalizationKey = false});
    } else if (isShown) {
        // The player is there already: the map behind is the answer.
        flow::Close(kWorldSelectorState);
    } else {
        TryChangeWorldSignal::Get()->Invoke({worldId});
    }
}

}  // namespace corvane::worldmap
