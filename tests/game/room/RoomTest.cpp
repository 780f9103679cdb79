#include "engine/reflect/Serialize.h"
#include "engine/support/Json.h"
#include "game/analytics/public/Analytics.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/CurrencySignals.h"
#include "game/room/PlayerRoomConfig.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomPurchases.h"
#include "game/room/RoomSignals.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace room;
using economy::CurrencyManager;
using persistence::CurrencyTypes;
using testing::ElementsAre;

std::uint32_t Cash() { return CurrencyManager::Get(CurrencyTypes::CashCurrency); }
std::uint32_t GemCount() { return CurrencyManager::Get(CurrencyTypes::PremiumCurrency); }

/// A wallet to pay with.
class WithWallet : public testing::Test {
protected:
    void SetUp() override { CurrencyManager::Me(); }
};
using RoomPurchases = WithWallet;
using RoomGifts = WithWallet;

void GiveCash(std::uint32_t amount) {
    Fire(economy::CollectCurrencySignalData{economy::Cash(amount)});
}

TEST(RoomSheets, BlankCellsRepeatTheOneAboveAndEachRoomTakesItsOwnGifts) {
    const std::string rooms = R"({"rooms": [
        {"Task": [{"TaskId": "1", "TaskCategory": "Decor", "ItemId": "1", "Cost": 0},
                  {"TaskId": "", "TaskCategory": "", "ItemId": "2", "Cost": 300},
                  {"TaskId": "3", "TaskCategory": " Furniture ", "ItemId": "1", "Cost": 150},
                  {"TaskId": "", "TaskCategory": "", "ItemId": "2", "Cost": 250},
                  {"TaskId": "4", "TaskCategory": "", "ItemId": "1", "Cost": 120}]},
        {"Task": [{"TaskId": "1", "TaskCategory": "3", "ItemId": "1", "Cost": 90}]}]})";
    const std::string gifts = R"([
        {"RoomId": "1", "TaskNumber": 2, "RewardId": "cash_100", "GiftBoxId": "bronze"},
        {"RoomId": "", "TaskNumber": 5, "RewardId": "gems_25", "GiftBoxId": "silver"},
        {"RoomId": "2", "TaskNumber": 1, "RewardId": "box_gold", "GiftBoxId": "gold"}])";
    const auto config = engine::FromJson<PlayerRoomConfigData>(
        engine::Json::Parse(PlayerRoomDataConverter::ConvertJson(rooms, gifts)));
    ASSERT_EQ(config.roomData.size(), 2u);
    const RoomData& first = config.roomData[0];
    EXPECT_EQ(first.roomId, 1u);
    ASSERT_EQ(first.milestoneGifts.size(), 2u);
    EXPECT_EQ(first.milestoneGifts[1].rewardId, "gems_25");
    ASSERT_EQ(first.tasks.size(), 3u);
    EXPECT_EQ(first.tasks[0].taskCategory, TaskCategory::Decor);
    EXPECT_EQ(first.tasks[0].items.size(), 2u);
    EXPECT_EQ(first.tasks[0].items[1].cost, 300u);
    // A new id starts a task; a blank category goes on from the last one given.
    EXPECT_EQ(first.tasks[2].taskId, 4u);
    EXPECT_EQ(first.tasks[2].taskCategory, TaskCategory::Furniture);
    const RoomData& second = config.roomData[1];
    EXPECT_EQ(second.roomId, 2u);
    EXPECT_EQ(second.tasks[0].taskCategory, TaskCategory::StudioEquipments);
    EXPECT_EQ(second.milestoneGifts[0].giftBoxId, "gold");

    EXPECT_THROW(PlayerRoomDataConverter::ConvertJson(
                     R"({"rooms": [{"Task": [{"TaskId": "x", "TaskCategory": "Decor",
                        "ItemId": "1", "Cost": 1}]}]})",
                     "[]"),
                 std::invalid_argument);
}

TEST(RoomProgress, ANewRoomHoldsItsWallAndFloorAndPurchasesAddUp) {
    EXPECT_EQ(RoomProgress::ItemsCompletedCount(), 2u);
    EXPECT_EQ(RoomProgress::TasksCompletedCount(), 2u);
    EXPECT_TRUE(RoomProgress::IsEquipped(1, 1));
    EXPECT_TRUE(RoomProgress::IsEquipped(2, 1));
    EXPECT_TRUE(RoomProgress::ReachedGifts().empty());

    RoomProgress::OnItemSelect(9, 2);  // never bought: nothing is kept
    EXPECT_EQ(RoomProgress::GetSelectedItem(9), 0u);
    RoomProgress::OnItemPurchase(5, 3);
    RoomProgress::OnItemSelect(5, 3);
    EXPECT_TRUE(RoomProgress::IsPurchased(5, 3));
    EXPECT_EQ(RoomProgress::GetSelectedItem(5), 3u);
    EXPECT_EQ(RoomProgress::ItemsCompletedCount(), 3u);
    EXPECT_EQ(RoomProgress::TasksCompletedCount(), 3u);
}

TEST_F(RoomPurchases, AnItemIsPaidForOnceAndAShortfallSpendsNothing) {
    const std::uint32_t cost = RoomProgress::GetTaskCost(3, 2);
    ASSERT_GT(cost, 0u);
    GiveCash(cost - 1);
    EXPECT_FALSE(BuyItem(3, 2, "Sofa"));
    EXPECT_FALSE(RoomProgress::IsPurchased(3, 2));
    EXPECT_EQ(Cash(), cost - 1);

    GiveCash(cost);
    EXPECT_TRUE(BuyItem(3, 2, "Sofa"));
    EXPECT_TRUE(RoomProgress::IsEquipped(3, 2));
    EXPECT_EQ(Cash(), cost - 1);
    EXPECT_FALSE(BuyItem(3, 2, "Sofa"));  // a second tap buys nothing
    EXPECT_EQ(Cash(), cost - 1);
}

TEST_F(RoomPurchases, TheTutorialsIslandIsBoughtOnceAndLeadsToItsClosingStep) {
    GiveCash(RoomProgress::GetTaskCost(kKitchenIslandTask, 1) * 2);
    ASSERT_TRUE(BuyItem(kKitchenIslandTask, 1, "KitchenIsland"));
    EXPECT_EQ(roomRecord->ftueIndex, kTutorialPurchaseStep);
    EXPECT_FALSE(BuyItem(kKitchenIslandTask, 1, "KitchenIsland"));
}

/// The names of the events sent while it lives.
struct SentEvents : engine::Tracked {
    SentEvents() {
        analytics::SendAnalyticsSignal::Get()->Register(
            {this, [this](const analytics::AnalyticsSignalDetails& details) {
                 for (const auto& event : details.providerAndDetails)
                     names.push_back(event.eventName);
             }});
    }
    long Count(std::string_view name) const { return std::ranges::count(names, name); }
    std::vector<std::string> names;
};

TEST_F(RoomPurchases, GemsBuyJustEnoughCashAndAFailedConversionSpendsAndReportsNothing) {
    const SentEvents sent;
    const auto perGem = static_cast<std::uint32_t>(PlayerRoomCoreConfig::Get()->cashPerGem);
    ASSERT_GT(perGem, 0u);
    EXPECT_EQ(GemsFor(perGem * 2 + 1), 3u);
    EXPECT_EQ(GemsFor(perGem * 3), 3u);

    const std::uint32_t gems = GemCount();
    const std::uint32_t cash = Cash();
    EXPECT_FALSE(ConvertGemsToCash(perGem * (gems + 1)));
    EXPECT_EQ(GemCount(), gems);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(sent.Count("gems_sunk") + sent.Count("cash_sourced"), 0);

    Fire(economy::CollectCurrencySignalData{economy::Gems(5)});
    EXPECT_TRUE(ConvertGemsToCash(perGem * 2 + 1));
    EXPECT_EQ(GemCount(), gems + 2);
    EXPECT_EQ(Cash(), cash + perGem * 3);
    EXPECT_EQ(sent.Count("gems_sunk"), 1);
    EXPECT_EQ(sent.Count("cash_sourced"), 1);
}

TEST_F(RoomGifts, EveryGiftReachedIsMarkedGivenWithItsClaim) {
    const RoomData* room = RoomProgress::Room();
    ASSERT_TRUE(room);
    ASSERT_GE(room->milestoneGifts.size(), 2u);
    const std::uint32_t second = room->milestoneGifts[1].taskNumber;
    // Enough own purchases to reach the first two gifts at once.
    for (const Tasks& task : room->tasks) {
        for (const Items& item : task.items) {
            if (RoomProgress::ItemsCompletedCount() - kDefaultItems >= second) break;
            if (!RoomProgress::IsPurchased(task.taskId, item.itemId)) {
                RoomProgress::OnItemPurchase(task.taskId, item.itemId);
            }
        }
    }
    ASSERT_EQ(RoomProgress::ReachedGifts().size(), 2u);
    EXPECT_TRUE(ClaimReachedGifts());
    EXPECT_THAT(roomRecord->completedMilestone,
                ElementsAre(room->milestoneGifts[0].taskNumber, second));
    EXPECT_TRUE(RoomProgress::ReachedGifts().empty());
    EXPECT_FALSE(ClaimReachedGifts());
}

TEST_F(RoomGifts, TheStartingCashComesOnce) {
    const std::uint32_t cash = Cash();
    GrantStartingCash();
    GrantStartingCash();
    EXPECT_EQ(Cash(),
              cash + static_cast<std::uint32_t>(PlayerRoomCoreConfig::Get()->initialCashAmount));
    EXPECT_TRUE(roomRecord->defaultCashGranted);
}

struct Listener : engine::Tracked {
    void First(const OnNavigationMenuSelected&) {
        calls.push_back(1);
        // Re-entered from inside a delivery: the inner one sees the same listeners.
        if (calls.size() == 1) {
            PlayerRoomSignalManager::Me().RemoveListener<OnNavigationMenuSelected>(
                {this, &Listener::Second});
            PlayerRoomSignalManager::Me().SendSignal(OnNavigationMenuSelected{2});
        }
    }
    void Second(const OnNavigationMenuSelected&) { calls.push_back(2); }
    std::vector<int> calls;
};

TEST(RoomSignals, TheLastListenerAddedHearsFirstAndADeliveryKeepsItsList) {
    Listener listener;
    auto& hub = PlayerRoomSignalManager::Me();
    hub.AddListener<OnNavigationMenuSelected>({&listener, &Listener::Second});
    hub.AddListener<OnNavigationMenuSelected>({&listener, &Listener::First});
    hub.SendSignal(OnNavigationMenuSelected{1});
    // First, whose inner send reaches only First again; then Second, removed but still listed.
    EXPECT_THAT(listener.calls, ElementsAre(1, 1, 2));
    hub.RemoveListener<OnNavigationMenuSelected>({&listener, &Listener::First});
}

}  // namespace
}  // namespace corvane::test
