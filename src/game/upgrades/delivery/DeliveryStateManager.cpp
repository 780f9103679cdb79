#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/Transaction.h"
#include "game/upgrades/UpgradeSystemManager.h"

namespace corvane::upgrades {

namespace {

bool HasFinishedDelivery() { return !UpgradeSystemManager::Me().DeliveryItemDatas().empty(); }

/// The flow decides where the drone may come: over the map and over the shop.
void CallDrone(const Component& from) {
    if (HasFinishedDelivery()) flow::Raise(from, kOpenDeliveryEvent);
}

const flow::AutoPopupStep step("Delivery", [](flow::WorldMapStateManager& map) {
    if (!HasFinishedDelivery()) return flow::AutoPopupResult::Pass;
    map.WhenPanelsClear([] {
        if (const auto map = flow::WorldMapStateManager::Instance()) CallDrone(*map);
    });
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// Calls the drone whenever a delivery may have finished.
class DeliverySystemHandler : public Component {
    COMPONENT(DeliverySystemHandler, Component)

    void OnEnable() override {
        Subscribe<DeliveryPopupOpenOnUpgradeSignal>([this] { CallDrone(*this); });
        // The drone shows an upgrade once its arrival is on the disk.
        Subscribe<UpgradeCompletedSignalData>([this] {
            persistence::OnceSaved([self = Ref(this)] {
                if (self) CallDrone(*self);
            });
        });
        Subscribe<DeliveredUpgradesSignal>([this] { CallDrone(*this); });
    }
};
REGISTER(DeliverySystemHandler);

/// What the drone has shown is not shown again.
class DeliveryStateManager : public flow::StateManager {
    COMPONENT(DeliveryStateManager, StateManager)

    void Exit() override {
        Fire<ClearDeliveryListSignal>();
        StateManager::Exit();
    }
};
REGISTER(DeliveryStateManager);

}  // namespace corvane::upgrades
