/*
 * Turns one table of achievements into definitions for every restaurant, and into the segments
 * that list them. Both generators walk the restaurants in the given order and number the
 * achievements through IdOf, so a segment's ids match the definitions only if both calls get the
 * same table and the same list. Bad input throws, and no partial result comes back.
 */
#include "Achievements.h"

#include <cstdio>
#include <stdexcept>

namespace corvane::generate {
namespace {

// The room for ids in each restaurant's block. A table may have at most this many rows: row index
// 100 of the first restaurant would get 201, which is the first id of the second.
constexpr int kIdsPerRestaurant = 100;
constexpr int kAndroid = 1;

struct Where {
    int world = 0;
    int restaurant = 0;
};

// Takes the two numbers out of a name: "W2R3" gives world 2, restaurant 3. These go into the
// output as they are, while ids depend on the place in the list.
Where WhereOf(const std::string& restaurant) {
    Where where;
    if (std::sscanf(restaurant.c_str(), "W%dR%d", &where.world, &where.restaurant) != 2) {
        throw std::runtime_error("a restaurant is named like W1R2, not " + restaurant);
    }
    return where;
}

// Both arguments count from 0: restaurant 1, row 2 gives 2 * 100 + 2 + 1 = 203.
int IdOf(std::size_t restaurant, std::size_t row) {
    return static_cast<int>((restaurant + 1) * kIdsPerRestaurant + row + 1);
}

engine::Json Milestones(const AchievementRow& row) {
    // Targets and rewards are paired by index below, so their lengths must agree, and an
    // achievement needs at least one milestone.
    if (row.targets.empty() || row.targets.size() != row.rewards.size()) {
        throw std::runtime_error(row.name + ": one reward for each target");
    }
    engine::Json milestones = engine::Json::Array({});
    for (std::size_t i = 0; i < row.targets.size(); ++i) {
        // Milestone ids count from 1 within their achievement. Only the first one carries a
        // description key; the others have an empty one.
        milestones.Push(engine::Json::Object(
            {{"MilestoneId", static_cast<int>(i) + 1},
             {"MilestoneCondition", row.targets[i]},
             {"RewardID", row.rewards[i]},
             {"MilestoneDescription", ""},
             {"MilestoneDescLocID", i == 0 ? "Ach" + row.name + "Desc" : std::string()}}));
    }
    return milestones;
}

}  // namespace

engine::Json GenerateAchievements(const AchievementTable& table,
                                  const std::vector<std::string>& restaurants) {
    engine::Json all = engine::Json::Array({});
    for (std::size_t r = 0; r < restaurants.size(); ++r) {
        const Where where = WhereOf(restaurants[r]);
        for (std::size_t i = 0; i < table.achievements.size(); ++i) {
            const AchievementRow& row = table.achievements[i];
            all.Push(engine::Json::Object({{"AchievementId", IdOf(r, i)},
                                           {"AchievementName", row.name},
                                           {"AchievementNameLocalizationKey", "Ach" + row.name},
                                           {"AchievementPlatform", kAndroid},
                                           {"ActionTypeString", row.action},
                                           {"PerformedOn", row.performedOn},
                                           {"AchievementTypeString", row.type},
                                           {"WorldIndex", where.world},
                                           {"SubWorldIndex", where.restaurant},
                                           {"milestones", Milestones(row)}}));
        }
    }
    return engine::Json::Object({{"achievements", all}});
}

engine::Json GenerateAchievementSegments(const AchievementTable& table,
                                         const std::vector<std::string>& restaurants) {
    engine::Json segments = engine::Json::Array({});
    for (std::size_t r = 0; r < restaurants.size(); ++r) {
        const Where where = WhereOf(restaurants[r]);
        // Looked up by the whole name, so each restaurant in the list needs its own entry in
        // segmentRewards.
        const auto reward = table.segmentRewards.find(restaurants[r]);
        if (reward == table.segmentRewards.end()) {
            throw std::runtime_error("no segment reward for " + restaurants[r]);
        }
        engine::Json ids = engine::Json::Array({});
        // Derives the ids again instead of reading them from the definitions, so a change to the
        // numbering belongs in IdOf.
        for (std::size_t i = 0; i < table.achievements.size(); ++i) ids.Push(IdOf(r, i));
        segments.Push(engine::Json::Object({{"id", static_cast<int>(r) + 1},
                                            {"AchievementsInThisSegment", ids},
                                            {"SegmentTitle", restaurants[r]},
                                            {"AchievementTitle", table.segmentTitle},
                                            {"AchievementDescription", table.segmentDescription},
                                            {"RewardId", reward->second},
                                            {"WorldId", where.world},
                                            {"RestaurantId", where.restaurant},
                                            {"SegmentIcon", table.segmentIcon},
                                            {"SegmentRewardIcon", table.segmentRewardIcon}}));
    }
    return engine::Json::Object({{"segments", segments}});
}

}  // namespace corvane::generate
