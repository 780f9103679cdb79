// The room in the driver: the way out of it, and its turn in the campaign.

#include "engine/input/Input.h"
#include "game/core/drive/CampaignTurn.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/economy/Wallet.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomPurchases.h"
#include "game/room/RoomScene.h"
#include "game/room/RoomScreens.h"

namespace corvane::drive {

namespace {

const flow::State kPlayerRoomMainState{"PlayerRoomMain"};
const flow::State kRoomConversionState{"RoomConversion"};

using room::RoomProgress;

constexpr double kLongestWayIn = 60;
constexpr double kSecondsToSettle = 1;

std::uint32_t Cash() { return economy::Balance(persistence::CurrencyTypes::CashCurrency); }

/// The room's HUD, with nothing over it, leads back to the map by its close button.
const WayToMap leaveRoom([](Driver& driver) {
    if (!flow::IsStateActive(kPlayerRoomMainState)) return false;
    driver.Tap("PlayerRoomHud/btnClose");
    return true;
});

/// Goes in from the map, through the room's tutorial when it is due, to its HUD.
void GoIn(Driver& driver) {
    driver.Tap("btnPlayerRoom");
    const double deadline = Clock::RealTime() + kLongestWayIn;
    while (!flow::IsStateActive(kPlayerRoomMainState) || !room::roomRecord->isFTUECompleted) {
        if (Clock::RealTime() > deadline) throw Failure("the room did not open");
        if (!FollowTutorial(driver)) driver.Wait(0.25);
    }
    driver.Wait(kSecondsToSettle);
}

std::uint32_t Gems() { return economy::Balance(persistence::CurrencyTypes::PremiumCurrency); }

/// A point of the screen over the room's floor, clear of the HUD while no pins show.
constexpr Vec2 kOpenFloor{0, 250};
constexpr float kWheelNotchesOut = 12;

/// Gems are kept for lives and boosters; what is beyond this may become cash.
constexpr std::uint32_t kGemsKept = 40;

/// What the cheapest item not bought lacks in cash, if the spare gems can make it good.
std::optional<std::uint32_t> Shortfall() {
    const auto item = RoomProgress::CheapestItemNotBought();
    if (!item) return {};
    const std::uint32_t cost = RoomProgress::GetTaskCost(item->first, item->second);
    if (cost <= Cash()) return 0;
    if (Gems() < room::GemsFor(cost - Cash()) + kGemsKept) return {};
    return cost - Cash();
}

/// On the whole room's tab the bar grows to what was bought, and opens the gifts it reaches.
void CollectGifts(Driver& driver) {
    driver.Wait(kSecondsToSettle);
    if (flow::IsStateActive(economy::kRewardsState)) {
        driver.Tap("btnCollect");
        driver.Wait(kSecondsToSettle);
    }
}

/// Buys the cheapest item, by its pin, as a player would, with spare gems for what the cash
/// lacks; false if there is none.
bool BuyCheapest(Driver& driver) {
    const auto item = RoomProgress::CheapestItemNotBought();
    const auto shortfall = Shortfall();
    if (!item || !shortfall) return false;
    const auto [task, variant] = *item;
    const int category = static_cast<int>(RoomProgress::CategoryOf(task));
    // Zoomed all the way out, with no pins yet, every pin of the room is in sight.
    driver.Tap("PlayerRoomHud/tab0");
    CollectGifts(driver);
    Input::InjectPointerMove(kOpenFloor);
    Input::InjectWheel({0, -kWheelNotchesOut});
    driver.Wait(kSecondsToSettle);
    driver.Tap(Format("PlayerRoomHud/tab{0}", category));
    driver.Tap(Format("PlayerRoomHud/pin{0}", task));
    driver.Require([] { return flow::IsStateActive(room::kRoomPurchaseState); },
                   "the purchase did not open");
    driver.Tap(Format("variant{0}", variant));
    driver.Tap("btnBuy");
    // The cash of a gift just collected may land only now: the game, not the plan made before,
    // says whether the gems must make up for what is short.
    driver.Wait(kSecondsToSettle);
    if (flow::IsStateActive(kRoomConversionState)) {
        driver.Tap("btnConvert");
        driver.Require([] { return flow::IsStateActive(room::kRoomPurchaseState); },
                       "the conversion stayed");
        driver.Tap("btnBuy");
    }
    driver.Require([&] { return RoomProgress::IsPurchased(task, variant); },
                   Format("item {0} of task {1} could not be bought", variant, task));
    driver.Tap("RoomPurchasePopup/btnClose");
    driver.Require([] { return !flow::IsStateActive(room::kRoomPurchaseState); },
                   "the popup stayed");
    return true;
}

/// What the player has bought in the room, and the gifts it gave, for `stats`.
void Count(Driver& driver) {
    driver.progress.Count("room_items_bought") =
        static_cast<int>(RoomProgress::ItemsCompletedCount() - room::kDefaultItems);
    driver.progress.Count("room_gifts") =
        static_cast<int>(room::roomRecord->completedMilestone.size());
}

/// On the map, when something in the room can be paid for, the player goes in and buys it.
/// "room seen": a player who has been shown the room and its tutorial, and needs neither again.
void MarkSeen(Driver&, const Arguments&) {
    room::roomRecord->contentUnlockPopupShown = true;
    room::roomRecord->iconUnlockAnimationComplete = true;
    room::roomRecord->ftueIndex = room::kTutorialPurchaseStep;
    room::roomRecord->isFTUECompleted = true;
    room::roomRecord.Save();
}

/// "room furnished [N]": a player who has seen the room and bought N items of it, the first in
/// the configuration's order, or all of them but the last, with the gifts that those purchases
/// reached given.
void MarkFurnished(Driver& driver, const Arguments& arguments) {
    MarkSeen(driver, arguments);
    const room::RoomData* data = RoomProgress::Room();
    if (!data) throw Failure("the room has no tasks");
    const auto own = [] { return RoomProgress::ItemsCompletedCount() - room::kDefaultItems; };
    const auto count = arguments.Count() > 0 ? static_cast<std::uint32_t>(arguments.Number(0))
                                             : RoomProgress::TotalItems() - room::kDefaultItems - 1;
    for (const room::Tasks& task : data->tasks) {
        for (const room::Items& item : task.items) {
            if (own() >= count) break;
            if (!RoomProgress::IsPurchased(task.taskId, item.itemId)) {
                RoomProgress::OnItemPurchase(task.taskId, item.itemId);
                RoomProgress::OnItemSelect(task.taskId, item.itemId);
            }
        }
    }
    RoomProgress::SetRewardsCollected(RoomProgress::ReachedGifts());
}

/// "pinch F [place]": two fingers round the place, or the room's floor, go F times as far apart
/// (closer with F below 1), rest a moment and lift.
void Pinch(Driver& driver, const Arguments& arguments) {
    constexpr float kHalfSpan = 150;
    constexpr int kFrames = 20;
    const Vec2 centre = arguments.Count() > 1 ? driver.PointOf(arguments.Word(1)) : kOpenFloor;
    const auto factor = static_cast<float>(arguments.Number(0));
    const auto finger = [&](int side, float span) { return centre + Vec2{side * span, 0}; };
    Input::InjectPointerDown(finger(-1, kHalfSpan), 1);
    Input::InjectPointerDown(finger(1, kHalfSpan), 2);
    for (int frame = 1; frame <= kFrames; ++frame) {
        driver.Step();
        const float span = kHalfSpan * (1 + (factor - 1) * static_cast<float>(frame) / kFrames);
        Input::InjectPointerMove(finger(-1, span), 1);
        Input::InjectPointerMove(finger(1, span), 2);
    }
    driver.Wait(0.3);
    Input::InjectPointerUp(finger(-1, kHalfSpan * factor), 1);
    Input::InjectPointerUp(finger(1, kHalfSpan * factor), 2);
    driver.Wait(0.1);
}

const Command commands[] = {
    {"room seen", MarkSeen}, {"room furnished", MarkFurnished}, {"pinch", Pinch}};

const CampaignTurn shopInRoom([](Driver& driver) {
    if (!RoomProgress::CanShowIcon() || !RoomProgress::IsFeatureUnlocked()) return;
    if (!room::roomRecord->isFTUECompleted || Shortfall()) {
        GoIn(driver);
        while (BuyCheapest(driver)) {
        }
        driver.Tap("PlayerRoomHud/tab0");
        CollectGifts(driver);
        Command::Run(driver, "map");
    }
    Count(driver);
});

}  // namespace

}  // namespace corvane::drive
