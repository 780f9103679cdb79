// The content check's rules for a restaurant's levels.

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "game/core/level/StreetData.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::level {

namespace {

/// As many as a bubble has slots.
constexpr std::size_t kMostDishesPerCustomer = 3;

// Gathers every fault instead of stopping at the first. The texts begin with a verb because the
// caller puts "Level N" before them, as in "Level 12 has a bad waitTime".
std::vector<std::string> FaultsOf(const LevelData& level, const StreetData& street) {
    std::vector<std::string> faults;
    const auto require = [&](bool holds, std::string fault) {
        if (!holds) faults.push_back(std::move(fault));
    };
    // An empty list sums to 0, so a level without special customers passes the check below.
    const auto sum = [](const std::vector<int>& values) {
        return std::reduce(values.begin(), values.end());
    };
    require(level.custCount > 0 && level.mainGoalAmount > 0, "needs customers and a target");
    // The shortest wait may equal the longest, but must be above zero.
    require(level.waitTime.Min > 0 && level.waitTime.Min <= level.waitTime.Max,
            "has a bad waitTime");
    require(!level.dishes.empty() && level.orderProb.size() == level.dishes.size(),
            "needs one orderProb per dish");
    // Three entries pass; a fourth is reported.
    require(level.serveProb.size() <= kMostDishesPerCustomer, "has orders that no bubble holds");
    require(level.subGoalType.size() == level.subGoalAmount.size(),
            "needs one amount per sub-goal");
    // The two lists pair up by position, and special customers are part of custCount, not extra to
    // it. With custCount 10, counts of 4 and 5 pass, while 4 and 7 make 11 and are reported.
    require(level.customerTypes.size() == level.customerTypesCount.size() &&
                sum(level.customerTypesCount) <= level.custCount,
            "has special customers that do not add up");
    // A Likes target is bounded by the customers and other bounded targets by the dishes. Coins
    // have no such bound, so the check below lets them through.
    const int most =
        level.mainGoalType == MainGoalType::Likes ? level.custCount : level.maxDishCount;
    // The larger end of the goal's range has to fit. A Likes level with 20 customers,
    // mainGoalAmount 18 and goalAmountEndRange 22 is reported.
    require(level.mainGoalType == MainGoalType::Coins ||
                std::max(level.mainGoalAmount, level.goalAmountEndRange) <= most,
            "has a target that cannot be reached");
    for (const Dish& dish : level.dishes) {
        for (const std::string& id : dish.IngredientIds()) {
            const auto found = std::ranges::find(street.streetIngredientCodes, id, &StreetItem::id);
            // The test for end() must come first, since it guards the dereference after it. An
            // ingredient that unlocks at level 5 may be ordered from level 5 on, but not at level
            // 4.
            require(
                found != street.streetIngredientCodes.end() && found->unlockLevel <= level.levelNo,
                "orders " + id + ", which is unknown or still locked");
        }
    }
    return faults;
}

const ContentRule rule(
    [](ContentReport& report) {
        for (const auto& config : Resources::LoadAll<persistence::ConfigDataAsset>("WorldData")) {
            const ContentPlace place{config->Path() + ".json"};
            for (const StreetData& street : config->GetObject<GameplayData>().streetsData) {
                if (street.infinteLevelsData.empty())
                    report.Error(place, "There are no repeating levels");
                // Repeating levels are held to the same rules as the numbered ones.
                for (const auto* levels : {&street.levelsData, &street.infinteLevelsData}) {
                    for (const LevelData& level : *levels) {
                        for (const std::string& fault : FaultsOf(level, street)) {
                            report.Error(place, Format("Level {0} {1}", level.levelNo, fault));
                        }
                    }
                }
            }
        }
    },
    {"WorldData"});

}  // namespace

}  // namespace corvane::level
