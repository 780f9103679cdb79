/*
 * Carries out the room's purchases, gem conversions, gifts and starting cash, each as one call to
 * economy::Run. The condition goes in as Query, the change to the record or the money as Execute,
 * and the analytics or the popup event as Tell or Report. The functions that return a bool give
 * true only when Run answers Done. Conditions are read from RoomProgress and roomRecord, so a mark
 * that blocks a repeat has to be written in the same Execute as the thing it guards.
 */
#include "game/room/RoomPurchases.h"

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/PlayerRoomAnalytics.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/room/PlayerRoomSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/room/RoomProgress.h"

namespace corvane::room {

namespace {

using persistence::CurrencyTypes;

constexpr char kSource[] = "player_room";

// A gift along the bar is told once it is credited, when its popup closes.
const economy::RewardSource gifts(kSource, "decor_reward", [](const std::string& rewardId) {
    analytics::PlayerRoomAnalytics::TriggerDecorRewardsAnalytics(
        rewardId, RoomProgress::ItemsCompletedCount());
});

// The task "Sofa" with item 2 gives "TaskName_Sofa_Item_2".
std::string ItemText(const std::string& taskName, std::uint32_t itemId) {
    return Format("TaskName_{0}_Item_{1}", taskName, itemId);
}

/// Tells once per run that every task is furnished, and each time that all is bought.
void ReportCompletion() {
    static bool isDecorSetComplete = false;
    // One variant is enough to furnish a task, so this can come true well before the item count
    // below reaches its total.
    if (!isDecorSetComplete && RoomProgress::TasksCompletedCount() >= RoomProgress::TotalTasks()) {
        isDecorSetComplete = true;
        analytics::PlayerRoomAnalytics::SendDecorComplete("decor_Complete");
    }
    if (RoomProgress::ItemsCompletedCount() >= RoomProgress::TotalItems()) {
        analytics::PlayerRoomAnalytics::SendDecorComplete("all_decor_purchased");
    }
}

}  // namespace

// Query turns down a variant already owned, which keeps purchasedItems free of repeats. Query and
// Execute refer to this call's locals and so must run before it returns, while Tell holds copies
// of all it uses. The tutorial flag is worked out once, ahead of Run, so that the price, the
// change and the report agree on it.
bool BuyItem(std::uint32_t taskId, std::uint32_t itemId, const std::string& taskName) {
    const std::uint32_t cost = RoomProgress::GetTaskCost(taskId, itemId);
    const std::string category(EnumName(RoomProgress::CategoryOf(taskId)));
    // The tutorial's purchase is reported by the wallet as any spend is, and counts for no quest.
    const bool isTutorial = taskId == kKitchenIslandTask && !roomRecord->isFTUECompleted;
    const auto bought = economy::Run({
        .name = "room_item",
        .price = {.currencies = {economy::Cash(cost)},
                  .source = isTutorial ? "PlayerRoom" : kSource,
                  .itemPurchased = isTutorial ? "" : ItemText(taskName, itemId),
                  .itemMeta = isTutorial ? "" : category,
                  .openStoreOnFailure = false,
                  .canSendAnalytics = isTutorial},
        .Query = [&] { return !RoomProgress::IsPurchased(taskId, itemId); },
        .Execute =
            [&] {
                // The order matters: OnItemSelect ignores a task without an entry, and for a
                // task's first purchase it is OnItemPurchase that creates one.
                RoomProgress::OnItemPurchase(taskId, itemId);
                RoomProgress::OnItemSelect(taskId, itemId);
                if (isTutorial) {
                    // Taking the larger value keeps a tutorial that is already further on from
                    // being set back.
                    roomRecord->ftueIndex = std::max(roomRecord->ftueIndex, kTutorialPurchaseStep);
                    roomRecord.Save();
                } else {
                    Fire<PlayerRoomItemPurchasedSignal>();  // the quests' progress, with it
                }
            },
        .Tell =
            [isTutorial, category, taskId, cost, item = ItemText(taskName, itemId)] {
                // Compares the record's counts with the totals, so it has to come after Execute
                // has added this purchase.
                if (!isTutorial) ReportCompletion();
                const auto here = analytics::Whereabouts::Current();
                // World and restaurant are packed into one number: world 2 with restaurant 3 is
                // sent as 1203.
                analytics::SendFirebaseEvent(
                    "DecorBuy", {{"ItemType", category}},
                    {{"ItemID", taskId},
                     {"AmountOfCashSpent", cost},
                     {"Restaurant", 1000 + 100 * here.world + here.restaurant},
                     {"Level", here.level},
                     {"CashBalance", economy::Balance(CurrencyTypes::CashCurrency)}});
                if (!isTutorial) {
                    analytics::PlayerRoomAnalytics::SendCashSunk(item, category, cost);
                    analytics::PlayerRoomAnalytics::SendFurnitureAddForZAV(item, cost);
                }
            },
    });
    return bought == economy::GrantResult::Done;
}

void EquipItem(std::uint32_t taskId, std::uint32_t itemId) {
    // A variant not owned is ignored without a word to the caller. OnItemSelect checks only that
    // the task has an entry, so the test for the variant itself has to be here.
    if (RoomProgress::IsPurchased(taskId, itemId)) RoomProgress::OnItemSelect(taskId, itemId);
}

// Rounds up, so that the gems always cover the need: at 10 cash per gem, 25 cash gives (25 + 9) /
// 10 = 3 gems, and 30 cash gives 3 as well. Needing 0 gives 0 gems.
std::uint32_t GemsFor(std::uint32_t cashNeeded) {
    const auto perGem =
        static_cast<std::uint32_t>(std::max(PlayerRoomCoreConfig::Get()->cashPerGem, 1));
    return (cashNeeded + perGem - 1) / perGem;
}

// The player receives the full worth of the gems, not just the sum asked for: for 25 cash at 10
// per gem, 3 gems are spent and 30 cash is credited. When nothing is needed the gems come to 0 and
// Query turns the conversion down.
bool ConvertGemsToCash(std::uint32_t cashNeeded) {
    const std::uint32_t gems = GemsFor(cashNeeded);
    const std::uint32_t cash =
        gems * static_cast<std::uint32_t>(PlayerRoomCoreConfig::Get()->cashPerGem);
    const auto converted = economy::Run({
        .name = "room_cash",
        .price = {.currencies = {economy::Gems(gems)},
                  .source = "not_enough_cash",
                  .openStoreOnFailure = true,
                  .canSendAnalytics = false},
        .Query = [gems] { return gems > 0; },
        .Execute =
            [cash] {
                Fire(economy::CollectCurrencySignalData{economy::Cash(cash), kSource});
            },
        // Only a conversion that happened is reported.
        .Tell =
            [gems, cash] {
                Log::Info("Room", Format("{0} cash given to user.", cash));
                analytics::PlayerRoomAnalytics::SendGemsSunkOnConversion(gems, cash);
                analytics::PlayerRoomAnalytics::SendCashSourced(kSource, gems, cash, true);
                const auto here = analytics::Whereabouts::Current();
                analytics::SendFirebaseEvent(
                    "CashPurchase", {{"SourceFrom", "ConversionValue"}},
                    {{"AmountOfCashPurchased", cash},
                     {"AmountOfGemsSpent", gems},
                     {"Restaurant", 1000 + 100 * here.world + here.restaurant},
                     {"Level", here.level},
                     {"CashBalance", economy::Balance(CurrencyTypes::CashCurrency)}});
            },
    });
    return converted == economy::GrantResult::Done;
}

bool ClaimReachedGifts(const Component& from) {
    // This local list hides the file's RewardSource of the same name. It is read once, so the
    // rewards claimed and the marks written come from the same gifts.
    const std::vector<MilestoneGifts> gifts = RoomProgress::ReachedGifts();
    economy::CurrentReward claim{.source = kSource};
    for (const MilestoneGifts& gift : gifts) {
        claim.rewardIds.push_back(gift.rewardId);
        // All the reward ids are gathered into one claim, but it has a single box, so the last
        // gift's box is the one used.
        claim.rewardBoxId = gift.giftBoxId;
    }
    // The gifts wait on the pending list, granted when the popup closes or at the next visit to
    // the map; the mark that they were given is written with them.
    const auto claimed = economy::Run({
        .name = "room_gifts",
        .Query = [&] { return !gifts.empty(); },
        .Execute =
            [&] {
                economy::ClaimRewards(claim);
                RoomProgress::SetRewardsCollected(gifts);
            },
        .Report =
            [screen = Ref<GameObject>(from.Object())] {
                // The reference is tested because the screen's object may be gone by then; the
                // claim itself does not depend on the popup.
                if (screen) flow::Raise(*screen->GetTransform(), economy::kShowRewardsEvent);
            },
    });
    return claimed == economy::GrantResult::Done;
}

void GrantStartingCash() {
    // A negative setting becomes 0 before the cast, which would otherwise turn -5 into more than
    // four billion.
    const auto amount =
        static_cast<std::uint32_t>(std::max(PlayerRoomCoreConfig::Get()->initialCashAmount, 0));
    economy::Run({
        .name = "room_starting_cash",
        .Query = [] { return !roomRecord->defaultCashGranted; },
        .Execute =
            [amount] {
                Fire(economy::CollectCurrencySignalData{economy::Cash(amount), "player_room_ftue"});
                // This flag is what Query tests, so a later call grants nothing. It is set even
                // when the amount is 0.
                roomRecord->defaultCashGranted = true;
                roomRecord.Save();
            },
        .Tell =
            [amount] {
                analytics::PlayerRoomAnalytics::SendCashSourced("player_room_ftue", 0, amount,
                                                                false);
            },
    });
}

}  // namespace corvane::room
