/*
 * Shows music at the treat spot of each servable customer when the boom box booster starts, and
 * hides it when the booster ends. The list of shown objects links the two handlers: it fixes who
 * got music at the start, so customers who arrive later are not touched at the end.
 */
#include "game/kitchen/visuals/DazzlerCounterVisualController.h"

#include "engine/input/EventSystem.h"
#include "game/core/customers/Customers.h"
#include "game/kitchen/visuals/ObjectLists.h"

namespace corvane::kitchen {

REGISTER(DazzlerCounterVisualController);

void DazzlerCounterVisualController::OnEnable() {
    Subscribe(&DazzlerCounterVisualController::OnActivated);
    Subscribe(&DazzlerCounterVisualController::OnDeactivated);
}

void DazzlerCounterVisualController::OnActivated(const level::ActivatedBoosterSignal& signal) {
    if (signal.BoosterType != level::BoosterTypes::BoomBox) return;
    const auto buttons = FindObjectsWithTag(kButtonTag);
    for (const auto& container : customers::ServableCustomers()) {
        const Ref<GameObject> music = customers::TreatSpot(container);
        music->SetActive(true);
        dazzlerCounterObjectList.push_back(music);
        // Without a button there is no starting point for the flight, but the music is already
        // shown and listed for hiding.
        if (buttons.empty()) continue;
        const Vec2 onScreen =
            EventSystem::ToScreen(buttons[0]->GetTransform()->WorldPosition(), buttons[0]);
        customers::FlyTreat(customerBubbleVfxContoller, onScreen, boosterHudAnimationTargetOffset,
                            music, Object());
    }
}

void DazzlerCounterVisualController::OnDeactivated(const level::DeactivatedBoosterSignal& signal) {
    if (signal.BoosterType != level::BoosterTypes::BoomBox) return;
    // The exchange empties the list as it hands over the old one, so the next activation starts
    // afresh.
    SetAllActive(std::exchange(dazzlerCounterObjectList, {}), false);
}

}  // namespace corvane::kitchen
