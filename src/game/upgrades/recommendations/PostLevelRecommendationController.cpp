/*
 * Remembers the last wasted plate during play and, after a loss, turns it and the level's lists
 * into one item to advise. Candidates() orders the ids by how the level was lost;
 * RecommendItemToUpgrade() takes the first that can still be upgraded. The main goal's score must
 * be set before that call.
 */
#include "game/upgrades/recommendations/PostLevelRecommendationController.h"
#include "game/upgrades/public/UpgradeSignals.h"

#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/level/Levels.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/UpgradeMartSettings.h"

namespace corvane::upgrades {

namespace {

/// World, restaurant and level.
constexpr std::tuple kUnlockCondition{1u, 1u, 2u};

// Resolving the singleton runs its constructor, and without those subscriptions no wasted plate
// would be noted.
const persistence::GameModule module({
    .name = "UpgradesAdvice",
    .forceResolve = [] { PostLevelRecommendationController::Me(); },
});

}  // namespace

PostLevelRecommendationController::PostLevelRecommendationController() {
    SignalManager::Subscribe<kitchen::WastedFoodPlateSignal>(
        this, [this](const auto& waste) { id = waste.plateId; });
    SignalManager::Subscribe<kitchen::CacheUpgradeValuesSignal>(this, [this] { id.clear(); });
}

void PostLevelRecommendationController::RecommendItemToUpgrade() {
    // Cleared first, so a search that finds nothing does not leave the previous advice.
    RecommendedUpgradeItem = {};
    for (const std::string& candidate : Candidates()) {
        // An empty id ends the search; ids after it are not tried.
        if (candidate.empty()) return;
        const auto item = FindUpgradeItem(candidate);
        // Unknown and fully upgraded items are passed over for the next candidate.
        if (!item || item->IsMaxLevel()) continue;
        RecommendedUpgradeItem = item;
        return;
    }
}

std::vector<std::string> PostLevelRecommendationController::Candidates() const {
    using enum level::SubGoalType;
    const level::LevelData& data = level::Levels().GetData();
    // A copy, so the insertion below does not alter the level's data.
    auto appliances = data.recommendedAppliance;

    const auto goals = level::LevelGoals();
    if (const auto failed = goals ? goals->TryGetFailedSubGoal() : std::nullopt) {
        const bool wasWasted = failed->subGoalType == DontTrash || failed->subGoalType == DontBurn;
        // Goes in front to be tried first. If the list holds it as well, the repeat does no harm.
        if (wasWasted && !id.empty()) appliances.insert(appliances.begin(), id);
        return appliances;
    }
    const float threshold =
        persistence::DataController<persistence::InstantIAPRecommendationVariable>::Data()
            ->coinsGoalThresholdPercent;
    // The threshold is a percentage: at 80 with a goal of 500 coins, a score of 400 is enough, as
    // 40000 >= 40000.
    const bool wasCloseOnCoins = data.mainGoalType == level::MainGoalType::Coins &&
                                 mainGoalLevelScore * 100 >= threshold * data.mainGoalAmount;
    return wasCloseOnCoins ? data.recommendedDishIngredient : appliances;
}

bool PostLevelRecommendationController::IsUnlockConditionReached() {
    using Progress = level::LevelProgressManager;
    const unsigned world = Progress::GetLastUnlockedWorld();
    const unsigned restaurant = Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
    // Tuples compare from the left, so the level matters only in the first restaurant: (1, 1, 1)
    // fails, while (1, 1, 2) and (1, 2, 1) pass.
    return std::tuple(world, restaurant, Progress::GetLevel(world, restaurant)) >= kUnlockCondition;
}

Shared<UpgradeItem> PostLevelRecommendation() {
    return PostLevelRecommendationController::Me().RecommendedUpgradeItem;
}

}  // namespace corvane::upgrades
