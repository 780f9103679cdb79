/*
 * Decides whether the shop opens by itself over the world map, and holds input to a single touch
 * while the shop's state is on top. The popup step needs a pending openUpgradeMart request and an
 * upgrade still left; inside the configured zone the last result counts too, and a win withdraws
 * the request.
 */
#include "engine/input/Input.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/GameplayResult.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/UpgradeMartSettings.h"
#include "game/upgrades/UpgradeSystemManager.h"

namespace corvane::upgrades {

namespace {

using flow::WorldMapStateManager;

/// Past the first levels, the shop opens by itself only after a loss.
bool IsInAutoPopupZone() {
    using Progress = level::LevelProgressManager;
    const auto zone =
        persistence::DataController<persistence::UpgradeMartAutoPopupConditions>::Data();
    const int world = Progress::GetLastUnlockedWorld();
    const int restaurant = Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
    const int level = Progress::GetLevel(zone->worldIndex, zone->resturantIndex);
    // The zone starts after levelNumber: with 5 configured, 6 is the first level inside it.
    return !zone->killSwitch && world >= zone->worldIndex && restaurant >= zone->resturantIndex &&
           zone->levelNumber < level;
}

bool CanShowUpgradeMart() {
    const bool isWorthOpening = UpgradeSystemManager::Me().IsAnyUpgradeLeft();
    if (!IsInAutoPopupZone()) return isWorthOpening;
    // Reading the result also clears it, so one win holds the shop back for one check only.
    const bool wasWon =
        std::exchange(flow::GameplayResultHandler::Me().IsLevelProgressedInAllLevelType, false);
    // The answer is stored as well as returned, so a refused request does not linger until the
    // next pass.
    return WorldMapStateManager::openUpgradeMart = isWorthOpening && !wasWon;
}

const flow::AutoPopupStep step("UpgradeMart", [](WorldMapStateManager& map) {
    // The request is tested first, because CanShowUpgradeMart may use up the stored win.
    if (!WorldMapStateManager::openUpgradeMart || !CanShowUpgradeMart()) {
        return flow::AutoPopupResult::Pass;
    }
    WorldMapStateManager::openUpgradeMart = false;
    map.Raise(kOpenUpgradeMartEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// The shop takes one finger at a time, so that two cannot buy and close at once.
class UpgradeMartInitialStateManager : public flow::StateManager {
    COMPONENT(UpgradeMartInitialStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        Input::SetMultiTouchEnabled(false);
        StateManager::Enter(event);
    }

    void Pause() override {
        StateManager::Pause();
        // Whatever now covers the shop gets multi-touch back until Resume.
        Input::SetMultiTouchEnabled(true);
    }

    void Resume() override {
        StateManager::Resume();
        Input::SetMultiTouchEnabled(false);
        // Something may have arrived while another popup was on top.
        Fire<DeliveryPopupOpenOnUpgradeSignal>();
    }

    void Exit() override {
        Input::SetMultiTouchEnabled(true);
        StateManager::Exit();
    }
};
REGISTER(UpgradeMartInitialStateManager);

}  // namespace corvane::upgrades
