/*
 * Tests the player's room from its data to its camera. Spreadsheet cells become a room
 * configuration, RoomProgress counts what is bought and which gifts that reaches, and the purchase
 * functions move cash and gems through CurrencyManager. A separate group checks the order in which
 * room signals are delivered, and the last one moves the camera with injected pointers, frame by
 * frame. Progress is kept in the shared roomRecord, and wallet balances are mostly compared with
 * the values read before a step instead of fixed totals.
 */
#include "engine/reflect/Serialize.h"
#include "engine/support/Json.h"
#include "game/analytics/public/Analytics.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/room/PlayerRoomConfig.h"
#include "game/room/RoomProgress.h"
#include "game/room/RoomPurchases.h"
#include "game/room/RoomScene.h"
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

// Pays in through the collect signal, so CurrencyManager has to exist already; the wallet fixture
// wakes it in SetUp.
void GiveCash(std::uint32_t amount) {
    Fire(economy::CollectCurrencySignalData{economy::Cash(amount)});
}

TEST(RoomSheets, BlankCellsRepeatTheOneAboveAndEachRoomTakesItsOwnGifts) {
    // The blank TaskId in the second row keeps it in task 1 as item 2, so five rows make three
    // tasks. The padded " Furniture " must still be recognised.
    const std::string rooms = R"({"rooms": [
        {"Task": [{"TaskId": "1", "TaskCategory": "Decor", "ItemId": "1", "Cost": 0},
                  {"TaskId": "", "TaskCategory": "", "ItemId": "2", "Cost": 300},
                  {"TaskId": "3", "TaskCategory": " Furniture ", "ItemId": "1", "Cost": 150},
                  {"TaskId": "", "TaskCategory": "", "ItemId": "2", "Cost": 250},
                  {"TaskId": "4", "TaskCategory": "", "ItemId": "1", "Cost": 120}]},
        {"Task": [{"TaskId": "1", "TaskCategory": "3", "ItemId": "1", "Cost": 90}]}]})";
    // The blank RoomId repeats the 1 above it, which gives room 1 two gifts and room 2 one.
    const std::string gifts = R"([
        {"RoomId": "1", "TaskNumber": 2, "RewardId": "cash_100", "GiftBoxId": "bronze"},
        {"RoomId": "", "TaskNumber": 5, "RewardId": "gems_25", "GiftBoxId": "silver"},
        {"RoomId": "2", "TaskNumber": 1, "RewardId": "box_gold", "GiftBoxId": "gold"}])";
    const auto config = engine::FromJson<PlayerRoomConfigData>(
        engine::Json::Parse(PlayerRoomDataConverter::ConvertJson(rooms, gifts)));
    ASSERT_EQ(config.roomData.size(), 2u);
    const RoomData& first = config.roomData[0];
    // The sheets give rooms no number of their own; it comes from their place in the list,
    // starting at 1.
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
    // The sheet gave this category as the number 3 instead of a name, and both spellings have to
    // be understood.
    EXPECT_EQ(second.tasks[0].taskCategory, TaskCategory::StudioEquipments);
    EXPECT_EQ(second.milestoneGifts[0].giftBoxId, "gold");

    // A task id that is no number stops the conversion with an exception instead of yielding a
    // half-read room.
    EXPECT_THROW(PlayerRoomDataConverter::ConvertJson(
                     R"({"rooms": [{"Task": [{"TaskId": "x", "TaskCategory": "Decor",
                        "ItemId": "1", "Cost": 1}]}]})",
                     "[]"),
                 std::invalid_argument);
}

TEST(RoomProgress, ANewRoomHoldsItsWallAndFloorAndPurchasesAddUp) {
    // The wall and floor count as bought from the start, yet they must not bring any gift closer.
    EXPECT_EQ(RoomProgress::ItemsCompletedCount(), 2u);
    EXPECT_EQ(RoomProgress::TasksCompletedCount(), 2u);
    EXPECT_TRUE(RoomProgress::IsEquipped(1, 1));
    EXPECT_TRUE(RoomProgress::IsEquipped(2, 1));
    EXPECT_TRUE(RoomProgress::ReachedGifts().empty());

    RoomProgress::OnItemSelect(9, 2);  // never bought: nothing is kept
    EXPECT_EQ(RoomProgress::GetSelectedItem(9), 0u);
    // Purchase has to come before selection, since selecting an item that is not owned is ignored.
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
    // One short of the price, to test the boundary: the refusal must leave both the record and the
    // cash untouched.
    GiveCash(cost - 1);
    EXPECT_FALSE(BuyItem(3, 2, "Sofa"));
    EXPECT_FALSE(RoomProgress::IsPurchased(3, 2));
    EXPECT_EQ(Cash(), cost - 1);

    // The wallet now holds twice the cost less one, so a single payment leaves cost - 1.
    GiveCash(cost);
    EXPECT_TRUE(BuyItem(3, 2, "Sofa"));
    EXPECT_TRUE(RoomProgress::IsEquipped(3, 2));
    EXPECT_EQ(Cash(), cost - 1);
    EXPECT_FALSE(BuyItem(3, 2, "Sofa"));  // a second tap buys nothing
    EXPECT_EQ(Cash(), cost - 1);
}

TEST_F(RoomPurchases, TheTutorialsIslandIsBoughtOnceAndLeadsToItsClosingStep) {
    // Enough for two, so the second refusal below cannot be for want of cash.
    GiveCash(RoomProgress::GetTaskCost(kKitchenIslandTask, 1) * 2);
    ASSERT_TRUE(BuyItem(kKitchenIslandTask, 1, "KitchenIsland"));
    EXPECT_EQ(roomRecord->ftueIndex, kTutorialPurchaseStep);
    EXPECT_FALSE(BuyItem(kKitchenIslandTask, 1, "KitchenIsland"));
}

/// The names of the events sent while it lives.
struct SentEvents : engine::Tracked {
    SentEvents() {
        // One signal can carry several entries, and a name is kept for each, so Count tells
        // entries and not signals.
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
    // A started gem counts whole: one unit of cash beyond two gems' worth costs a third, while
    // exactly three gems' worth costs three.
    EXPECT_EQ(GemsFor(perGem * 2 + 1), 3u);
    EXPECT_EQ(GemsFor(perGem * 3), 3u);

    const std::uint32_t gems = GemCount();
    const std::uint32_t cash = Cash();
    // Asks for one gem more than the wallet holds. Neither balance may move, and neither half of
    // the exchange may be reported.
    EXPECT_FALSE(ConvertGemsToCash(perGem * (gems + 1)));
    EXPECT_EQ(GemCount(), gems);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(sent.Count("gems_sunk") + sent.Count("cash_sourced"), 0);

    Fire(economy::CollectCurrencySignalData{economy::Gems(5)});
    EXPECT_TRUE(ConvertGemsToCash(perGem * 2 + 1));
    // Five gems came in and three were spent. The cash is the full worth of those three, not
    // merely the amount asked for.
    EXPECT_EQ(GemCount(), gems + 2);
    EXPECT_EQ(Cash(), cash + perGem * 3);
    EXPECT_EQ(sent.Count("gems_sunk"), 1);
    EXPECT_EQ(sent.Count("cash_sourced"), 1);
}

TEST_F(RoomGifts, EveryGiftReachedIsMarkedGivenWithItsClaim) {
    const RoomData* room = RoomProgress::Room();
    ASSERT_TRUE(room);
    ASSERT_GE(room->milestoneGifts.size(), 2u);
    // The gift's threshold counts the player's own items, without the wall and floor that each
    // room starts with.
    const std::uint32_t second = room->milestoneGifts[1].taskNumber;
    // Enough own purchases to reach the first two gifts at once.
    for (const Tasks& task : room->tasks) {
        for (const Items& item : task.items) {
            // Leaves only the inner loop, but the count stays reached, so the remaining tasks stop
            // at their first item.
            if (RoomProgress::ItemsCompletedCount() - kDefaultItems >= second) break;
            // The wall and floor are owned already; buying them again would not stand for a new
            // purchase.
            if (!RoomProgress::IsPurchased(task.taskId, item.itemId)) {
                RoomProgress::OnItemPurchase(task.taskId, item.itemId);
            }
        }
    }
    ASSERT_EQ(RoomProgress::ReachedGifts().size(), 2u);
    const auto screen = test::Spawn("<Object/>");
    // One claim has to cover both gifts and record them in order. A second claim finds nothing
    // left and says so by returning false.
    EXPECT_TRUE(ClaimReachedGifts(*screen->GetTransform()));
    EXPECT_THAT(roomRecord->completedMilestone,
                ElementsAre(room->milestoneGifts[0].taskNumber, second));
    EXPECT_TRUE(RoomProgress::ReachedGifts().empty());
    EXPECT_FALSE(ClaimReachedGifts(*screen->GetTransform()));
}

TEST_F(RoomGifts, TheStartingCashComesOnce) {
    const std::uint32_t cash = Cash();
    GrantStartingCash();
    // The repeat must add nothing, because the record remembers that the cash was granted.
    GrantStartingCash();
    EXPECT_EQ(Cash(),
              cash + static_cast<std::uint32_t>(PlayerRoomCoreConfig::Get()->initialCashAmount));
    EXPECT_TRUE(roomRecord->defaultCashGranted);
}

struct Listener : engine::Tracked {
    void First(const OnNavigationMenuSelected&) {
        // Recorded before the size is tested, so only the very first call sends again. Otherwise
        // the inner send would call itself without end.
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
    // Second is added before First on purpose: the latest addition is served first, so First can
    // remove Second before its turn.
    hub.AddListener<OnNavigationMenuSelected>({&listener, &Listener::Second});
    hub.AddListener<OnNavigationMenuSelected>({&listener, &Listener::First});
    hub.SendSignal(OnNavigationMenuSelected{1});
    // First, whose inner send reaches only First again; then Second, removed but still listed.
    EXPECT_THAT(listener.calls, ElementsAre(1, 1, 2));
    // Second was removed during the delivery, so only First is left to take off the shared hub.
    hub.RemoveListener<OnNavigationMenuSelected>({&listener, &Listener::First});
}

/// The room's camera, after its tutorial, at its default zoom in the middle of the room.
class RoomCameraTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the camera is spawned, so that it starts in the state that follows the
        // tutorial.
        roomRecord->isFTUECompleted = true;
        camera = Spawn<RoomCamera>(R"(<Object with="Camera RoomCamera" roomSize="2600 1500"
            zoomMin="0.7" zoomMax="1.8" zoomDefault="0.9"/>)");
        Step();
    }
    Vec2 Position() const { return camera->GetTransform()->Position(); }
    /// A finger from one point to another, a step a frame.
    static void Move(int id, Vec2 from, Vec2 to, int frames) {
        // Counts from 1 so that the last frame lands exactly on the target: 0 to 60 in six frames
        // gives 10, 20 and so on up to 60. Each move is injected before its Step, which lets the
        // camera see every point.
        for (int frame = 1; frame <= frames; ++frame) {
            Input::InjectPointerMove(from + (to - from) * (static_cast<float>(frame) / frames), id);
            Step();
        }
    }
    Ref<RoomCamera> camera;
};

TEST_F(RoomCameraTest, APinchZoomsPastItsLimitOnlyWhileHeldAndSpringsBack) {
    Input::InjectPointerDown({-100, 0}, 1);
    Input::InjectPointerDown({100, 0}, 2);
    Step();
    // The fingers go from 200 apart to 1000, evenly on both sides of the centre, so the view may
    // zoom but must not shift.
    for (int frame = 1; frame <= 20; ++frame) {
        Input::InjectPointerMove({-100.f - 20 * frame, 0}, 1);
        Input::InjectPointerMove({100.f + 20 * frame, 0}, 2);
        Step();
    }
    RunFor(0.5);
    EXPECT_TRUE(camera->IsPinching());
    // While held, the zoom may pass its limit of 1.8 by 0.2 and no more, however wide the fingers
    // go.
    EXPECT_NEAR(camera->Zoom(), 1.8f + 0.2f, 1e-3f);  // three times as wide, held at the margin
    EXPECT_EQ(Position(), Vec2(0, 0));
    Input::InjectPointerUp({-500, 0}, 1);
    Input::InjectPointerUp({500, 0}, 2);
    // Two frames after release the zoom is still above the limit: it has to spring back over time
    // and not jump.
    Step(2);
    EXPECT_FALSE(camera->IsPinching());
    EXPECT_GT(camera->Zoom(), 1.8f);
    RunFor(1);
    EXPECT_FLOAT_EQ(camera->Zoom(), 1.8f);
}

TEST_F(RoomCameraTest, ASmallMoveIsNoDragAndALongOneGlidesOnUntilTouched) {
    Input::InjectPointerDown({0, 0});
    Move(Input::kMouse, {0, 0}, {60, 0}, 6);  // 60 of 1920: a tap that trembled
    EXPECT_FALSE(camera->IsDragging());
    EXPECT_EQ(Position(), Vec2(0, 0));
    // The same finger goes on without lifting, so the trembling tap turns into a drag once it has
    // travelled far enough.
    Move(Input::kMouse, {60, 0}, {-140, 0}, 8);
    EXPECT_TRUE(camera->IsDragging());
    Input::InjectPointerUp({-140, 0});
    Step(2);
    const float glide = camera->Momentum().x;
    EXPECT_GT(glide, 0);  // the finger went left, the view goes on to the right
    // The glide's speed is capped, so that a quick flick cannot throw the view across the room.
    EXPECT_LE(glide, 3000);
    RunFor(0.1);
    EXPECT_LT(camera->Momentum().x, glide);
    // A touch alone must stop the glide, without any movement of the finger.
    Input::InjectPointerDown({0, 0});
    Step(2);
    EXPECT_EQ(camera->Momentum(), Vec2(0, 0));
    Input::InjectPointerUp({0, 0});
    Step();
}

TEST_F(RoomCameraTest, ADragPastTheWallGoesOnlyToTheMarginAndIsPulledBack) {
    // The furthest the view's centre may rest to the right. Held by a finger it can go 120 beyond,
    // and it returns here on release.
    const float wall = camera->Bounds().Right();
    Input::InjectPointerDown({600, 0});
    Move(Input::kMouse, {600, 0}, {-900, 0}, 10);
    RunFor(0.5);
    EXPECT_NEAR(Position().x, wall + 120, 1);
    Input::InjectPointerUp({-900, 0});
    RunFor(1.5);
    EXPECT_NEAR(Position().x, wall, 1);
    EXPECT_EQ(camera->Momentum(), Vec2(0, 0));
}

TEST(RoomCameraDamp, FastGlidesSlowHardAndSlowOnesLinger) {
    // The weight falls gently from 1 at 0 to 0.9 at 0.7, then steeply to 0.01 at 1. The value at
    // 0.35 lies on the gentle stretch.
    EXPECT_FLOAT_EQ(RoomCamera::DampWeight(0), 1);
    EXPECT_FLOAT_EQ(RoomCamera::DampWeight(0.7f), 0.9f);
    EXPECT_FLOAT_EQ(RoomCamera::DampWeight(1), 0.01f);
    EXPECT_GT(RoomCamera::DampWeight(0.35f), 0.9f);
}

}  // namespace
}  // namespace corvane::test
