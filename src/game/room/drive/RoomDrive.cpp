// The room in the driver: the way out of it, and its turn in the campaign.

#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/drive/WayToMap.h"
#include "game/economy/public/CurrencyManager.h"
#include "game/flow/public/StateEvent.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomScene.h"

namespace corvane::drive {

namespace {

using room::RoomProgress;

constexpr double kLongestWayIn = 60;
constexpr double kSecondsToSettle = 1;

std::uint32_t Cash() {
    return economy::CurrencyManager::Get(persistence::CurrencyTypes::CashCurrency);
}

/// The room's HUD, with nothing over it, leads back to the map by its close button.
const WayToMap leaveRoom([](Driver& driver) {
    if (!flow::IsStateActive("PlayerRoomMain")) return false;
    driver.Tap("PlayerRoomHud/btnClose");
    return true;
});

/// Goes in from the map, through the room's tutorial when it is due, to its HUD.
void GoIn(Driver& driver) {
    driver.Tap("btnPlayerRoom");
    const double deadline = Clock::RealTime() + kLongestWayIn;
    while (!flow::IsStateActive("PlayerRoomMain") || !room::roomRecord->isFTUECompleted) {
        if (Clock::RealTime() > deadline) throw Failure("the room did not open");
        if (!FollowTutorial(driver)) driver.Wait(0.25);
    }
    driver.Wait(kSecondsToSettle);
}

/// Buys the cheapest item the cash pays for, by its pin, as a player would; false if none.
bool BuyCheapest(Driver& driver) {
    const auto item = RoomProgress::CheapestItemNotBought();
    if (!item || RoomProgress::GetTaskCost(item->first, item->second) > Cash()) return false;
    const auto [task, variant] = *item;
    const int category = static_cast<int>(RoomProgress::CategoryOf(task));
    driver.Tap(Format("PlayerRoomHud/tab{0}", category));
    driver.Tap(Format("PlayerRoomHud/pin{0}", task));
    driver.Require([] { return flow::IsStateActive("RoomPurchase"); }, "the purchase did not open");
    driver.Tap(Format("variant{0}", variant));
    driver.Tap("btnBuy");
    driver.Require([&] { return RoomProgress::IsPurchased(task, variant); },
                   Format("item {0} of task {1} could not be bought", variant, task));
    ++driver.progress.counts["room_items_bought"];
    driver.Tap("RoomPurchasePopup/btnClose");
    driver.Require([] { return !flow::IsStateActive("RoomPurchase"); }, "the popup stayed");
    // A gift that the purchase reached opens its popup.
    driver.Wait(kSecondsToSettle);
    if (flow::IsStateActive("Rewards")) {
        driver.Tap("btnCollect");
        ++driver.progress.counts["room_gifts"];
        driver.Wait(kSecondsToSettle);
    }
    return true;
}

/// On the map, with cash for an item, the player goes in and spends it.
const CampaignTurn shopInRoom([](Driver& driver) {
    if (!RoomProgress::CanShowIcon() || !RoomProgress::IsFeatureUnlocked()) return;
    if (room::roomRecord->isFTUECompleted && !RoomProgress::CanPlaceAnyItem(Cash())) return;
    GoIn(driver);
    if (!room::roomRecord->isFTUECompleted) return;
    while (BuyCheapest(driver)) {
    }
    Command::Run(driver, "map");
});

}  // namespace

}  // namespace corvane::drive
