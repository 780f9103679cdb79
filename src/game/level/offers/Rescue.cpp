/*
 * Picks the booster that a loss calls for, judges whether it could still win the level, and
 * settles what the player chooses. A failed sub-goal decides the booster, and `CanRescueWin` sets
 * the target against the score plus the most that the remaining guests could bring. Both outcomes
 * close the offered loss: `SettleLoss` opens an economy step of its own, while `SettlePlayOn`
 * relies on its caller's step.
 */
#include "game/level/offers/Rescue.h"

#include "game/core/states/StateManager.h"

#include <algorithm>

#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/public/Grant.h"
#include "game/level/boosters/BoosterManager.h"
#include "game/level/combo/ComboManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/difficulty/QVDDAManager.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/level/progress/OfferedLoss.h"
#include "game/level/public/LevelEvents.h"
#include "game/level/states/LevelStatusReport.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

using enum BoosterTypes;

REGISTER(ReappearanceLimitPerLevelData);

namespace {

/// The most that one guest can add to the main goal: every dish of the largest order at the
/// dearest price, with a full tip, paid double by a pleased royal guest and again by the price
/// doubler, and the best step of a streak on each dish.
float MostPerCustomer(const LevelData& level) {
    // An empty `serveProb` still counts as an order of one dish.
    const int mostDishes = std::max(1, static_cast<int>(level.serveProb.size()));
    switch (level.mainGoalType) {
        case MainGoalType::Likes: return 1;
        case MainGoalType::Dishes: return static_cast<float>(mostDishes);
        case MainGoalType::Coins: break;
    }
    int dearest = 0;
    for (const Dish& dish : level.dishes) {
        int price = 0;
        for (const std::string& id : dish.IngredientIds())
            price += LevelDataLoader::Me().GetIngredientPrice(id);
        dearest = std::max(dearest, price);
    }
    // One royal among the guest types makes each guest count as royal, which keeps the result an
    // upper bound.
    const bool hasRoyals =
        std::ranges::find(level.customerTypes, CustomerType::Royal) != level.customerTypes.end();
    const auto boosters = BoosterManager::Instance();
    const bool isDoubled = boosters && (boosters->IsBoosterEnabled(PriceDoubler) ||
                                        boosters->IsBoosterEnabled(InfinitePriceDoubler));
    const auto combos = ComboManager::Instance();
    const auto bestStep =
        combos ? combos->TryGetComboStreakData(combos->MaxComboStreak()) : std::nullopt;
    // The leading 2 is the full tip. With a dearest dish of 10, royals, a doubler and a best step
    // of 5 coins, a dish brings 2 * 10 * 2 * 2 + 5 = 85, and an order of three 255. Without a
    // booster or combo manager, its share simply drops out.
    const int perDish =
        2 * dearest * (hasRoyals ? 2 : 1) * (isDoubled ? 2 : 1) + (bestStep ? bestStep->coins : 0);
    return static_cast<float>(mostDishes * perDish);
}

}  // namespace

void SettleLoss() {
    // What the loss costs and counts, with all that the features save of it, is one step.
    economy::Run({.name = "level_lost", .Execute = [] {
                      // The mark goes in the same step that counts the loss, so the next launch
                      // does not find it open and count the loss again.
                      CloseOfferedLoss();
                      QVDDAManager::Instance()->OnLevelLose();
                      ReportLevelStatus(GameLevelStatus::Fail);
                      Fire<LevelLostSignal>();
                      Fire(LevelEndGrantSignal{});
                  }});
}

void SettlePlayOn(BoosterTypes type, int gemsPaid) {
    CloseOfferedLoss();
    Fire<LevelPlayedOnSignal>();
    analytics::ZAVEventsManager::TrackEvent(
        "level_extend", {{"level_id", LevelDataLoader::Me().GetLevelId()},
                         {"restaurant_id", LevelProgressManager::GetCurrentRestaurant()},
                         {"level_extensionType", EnumName(type)},
                         {"level_extensionMethod", gemsPaid > 0 ? "Booster" : "AdWatch"},
                         {"currency_id", "PremiumCurrency"},
                         {"currency_amount", static_cast<float>(gemsPaid)}});
}

void LoseForGood(const Component& from) {
    // The loss is settled before the event can move the game on to another state.
    SettleLoss();
    flow::Raise(from, kLevelLostEvent);
}

bool CanRescueWin() {
    const LevelScoreDataSO& score = *Resources::Only<LevelScoreDataSO>();
    // Without a result there is nothing to measure, so the rescue is not ruled out.
    if (!score.levelMainGoalResultData) return true;
    const LevelMainGoalResultData goal = *score.levelMainGoalResultData;
    // With the main goal reached, it cannot be what stands in the way, and no guests need
    // counting.
    if (goal.IsReached()) return true;
    int guests = std::max(score.totalCustomers - score.totalCustomersExited, 0);
    switch (GetRequiredBooster()) {
        case ExtraCustomerPremium: guests += ExtraCustomersOffered(); break;
        case SecondChance: guests += 1; break;  // the guest who gave up waits again
        // Extra time brings no guests beyond those still to come.
        default: break;
    }
    // Leans towards yes: only a target out of reach at the very best gives false. At a score of
    // 300, a target of 500 and 85 per guest, three guests reach 555 and pass, while two reach 470
    // and do not.
    return goal.score +
               static_cast<float>(guests) * MostPerCustomer(LevelDataLoader::Me().GetData()) >=
           goal.target;
}

BoosterTypes GetRequiredBooster() {
    const auto goals = LevelGoalManager::Instance();
    const auto failed = goals ? goals->TryGetFailedSubGoal() : std::nullopt;
    // No failed sub-goal, or no goal manager, leaves the main goal as the one missed, and more
    // guests can help there. Among sub-goals, a timer calls for time and the others for a second
    // chance.
    if (!failed) return ExtraCustomerPremium;
    return failed->subGoalType == SubGoalType::Timer ? ExtraTimePremium : SecondChance;
}

BoosterTypes AdVariantOf(BoosterTypes type) {
    switch (type) {
        case SecondChance: return SecondChanceAd;
        case ExtraCustomerPremium: return ExtraCustomerPremiumAd;
        case ExtraTimePremium: return ExtraTimePremiumAd;
        // Covers the video twins too: they have no twin of their own.
        default: return None;
    }
}

std::string GetConsumingBoosterName(BoosterTypes type) {
    switch (type) {
        case SecondChance: return "second_chance";
        case ExtraCustomerPremium: return "extra_customer";
        case ExtraTimePremium: return "extra_time";
        default: return "None";
    }
}

}  // namespace corvane::level
