/*
 * Finds a restaurant's level by number, fitting a repeating entry to its pass once the story is
 * over.
 */
#include "game/core/level/StreetData.h"

#include <algorithm>

#include "engine/support/Format.h"

namespace corvane::level {

const LevelData* StreetData::Level(int levelNumber) {
    const int storyCount = static_cast<int>(levelsData.size());
    const int repeatingCount = static_cast<int>(infinteLevelsData.size());
    if (levelNumber < 1) return nullptr;
    if (levelNumber <= storyCount) return &levelsData[levelNumber - 1];
    if (repeatingCount == 0) return nullptr;

    const int beyondStory = levelNumber - storyCount - 1;
    LevelData& level = infinteLevelsData[beyondStory % repeatingCount];
    // With 40 story and 10 repeating levels, level 63 is 22 beyond: entry 2, pass 2. A start of
    // 100 and a multiplier of 20 give 140.
    const int grown =
        level.goalAmountStartRange + level.rangeMultiplier * (beyondStory / repeatingCount);
    level.levelNo = levelNumber;
    level.mainGoalAmount = grown < level.goalAmountStartRange
                               ? level.goalAmountStartRange
                               : std::min(grown, level.goalAmountEndRange);
    // Levels 53 and 63 share this entry, so the later call rewrites what the earlier pointer
    // shows.
    return &level;
}

std::string RestaurantKey(int world, int restaurant) {
    return engine::Format("W{0}R{1}", world, restaurant);
}

}  // namespace corvane::level
