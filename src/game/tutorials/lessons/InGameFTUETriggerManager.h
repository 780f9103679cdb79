#pragma once

#include "game/core/Core.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/states/StateEvent.h"

namespace corvane::tutorials {

/// Watches a level for the first burnt food, trashing, sad customer and restless loyal customer,
/// and interrupts it with their lessons. A moment that finds the level covered (paused, a store
/// over it) is taught once the level is on top again.
class InGameFTUETriggerManager : public SceneSingleton<InGameFTUETriggerManager> {
    COMPONENT(InGameFTUETriggerManager, SceneSingleton<InGameFTUETriggerManager>, delay,
              customerProgressThreshold, loyalCustomerLevelPref)

public:
    /// What the latest lesson is about: the burnt item, the plate or the loyal customer.
    Ref<GameObject> Subject() const { return subject; }

private:
    void OnEnable() override;
    void OnRuined(const kitchen::PreparationRuinedSignal& signal);
    void OnTrashing();
    void OnPlateTrashRequest(kitchen::PlateTrashRequest& request);
    void OnEmotionChange(const customers::CustomerEmotionChangeSignal& signal);
    void OnCustomerArrived(const customers::OnReachOrderPositionCallback& signal);
    Routine WatchLoyalCustomer(Ref<customers::CustomerContainer> customer);
    /// Starts a lesson now, or as soon as nothing lies over the level if it is still due then;
    /// dropped if the level ends first.
    void Interrupt(
        const flow::Event& lesson, Ref<GameObject> about = {},
        std::function<bool()> isDue = [] { return true; });
    Routine TeachWhenUncovered(const flow::Event* lesson, Ref<GameObject> about,
                               std::function<bool()> isDue);

    float delay = 1;  ///< after a trashing, or a customer turning sad
    float customerProgressThreshold = 0.5f;
    std::string loyalCustomerLevelPref;  ///< of the level that introduces loyal customers
    Ref<GameObject> subject;
    RoutineHandle trashLesson;
    RoutineHandle chocoberryLesson;
    RoutineHandle loyalWatch;
    bool hasShownLoyalCustomer = false;
};

}  // namespace corvane::tutorials
