/*
 * Keeps two separate tallies for story levels. Attempts sit in one preference that holds a single
 * level, so starting another level replaces them. Losses sit in a saved record with an entry for
 * each level lost, which a win sets back to zero.
 */
#include "game/level/progress/LevelAttemptsCounter.h"

#include <algorithm>

#include "engine/support/Preferences.h"
#include "game/core/level/LevelMode.h"
#include "game/level/public/LevelAttempts.h"
#include "game/persistence/Record.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "platform/http/Network.h"

namespace corvane::level {

namespace {

using Progress = LevelProgressManager;

constexpr char kAttemptKey[] = "LevelAttemptData";

struct LevelAttemptData {
    unsigned world = 0;
    unsigned restaurant = 0;
    unsigned level = 0;
    unsigned attempt = 0;
    unsigned onlineAttempt = 0;
    FIELDS(world, restaurant, level, attempt, onlineAttempt)
};

/// With no attempts, unless this is the level that is stored.
LevelAttemptData AttemptsAt(unsigned world, unsigned restaurant, unsigned level) {
    const auto stored = TryFromJsonText<LevelAttemptData>(Preferences::GetString(kAttemptKey));
    // All three numbers must match. After two starts of level 5, starting level 6 stores level 6
    // with one attempt, and level 5 then reads as zero again.
    const bool isSame = stored && stored->world == world && stored->restaurant == restaurant &&
                        stored->level == level;
    return isSame ? *stored : LevelAttemptData{world, restaurant, level};
}

struct LevelLoseCountHolder {
    std::string id;
    unsigned level = 0;
    unsigned count = 0;
    FIELDS(id, level, count)
};

struct LevelLoseCounts {
    std::vector<LevelLoseCountHolder> levelLoseCounts;
    FIELDS(levelLoseCounts)
};

const persistence::Record<LevelLoseCounts> loseCountRecord{"LEVEL_LOSE_COUNTER"};

// The id takes the world and restaurant current at the time of the call, so level 5 of another
// restaurant has its own count, and callers can only reach the restaurant being played.
std::string LoseCountId(unsigned level) {
    return Format("{0}_{1}_{2}", Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant(),
                  level);
}

// Points into the record's vector: adding an entry can move the elements, so the pointer must not
// be kept across a `push_back`.
LevelLoseCountHolder* FindLosses(unsigned level) {
    auto& holders = loseCountRecord->levelLoseCounts;
    const auto found = std::ranges::find(holders, LoseCountId(level), &LevelLoseCountHolder::id);
    return found == holders.end() ? nullptr : &*found;
}

}  // namespace

void LevelAttemptsCounter::OnLevelStarted() {
    // A calendar's wave or a merge level is played at no level of the story.
    if (CurrentLevelMode() != LevelMode::Normal) return;
    LevelAttemptData data = AttemptsAt(Progress::GetCurrentWorld(),
                                       Progress::GetCurrentRestaurant(), Progress::GetLevel());
    ++data.attempt;
    // Rises only together with `attempt`, so it cannot exceed it.
    if (platform::Network::IsReachable()) ++data.onlineAttempt;
    Preferences::SetString(kAttemptKey, ToJson(data).Dump());
}

unsigned LevelAttemptsCounter::GetLevelAttemptNumber(unsigned world, unsigned restaurant,
                                                     unsigned level) {
    // The stored count already includes the attempt being played: after two starts this gives 3,
    // and for a level that is not stored 1.
    return AttemptsAt(world, restaurant, level).attempt + 1;
}

unsigned LevelAttemptsCounter::GetOnlineLevelAttemptNumber(unsigned world, unsigned restaurant,
                                                           unsigned level) {
    return AttemptsAt(world, restaurant, level).onlineAttempt + 1;
}

unsigned OnlineAttemptNumber(unsigned world, unsigned restaurant, unsigned level) {
    return LevelAttemptsCounter::GetOnlineLevelAttemptNumber(world, restaurant, level);
}

int QVLevelLoseCountTracker::GetCountForLevel(unsigned level) {
    const auto* losses = FindLosses(level);
    return losses ? static_cast<int>(losses->count) : 0;
}

void QVLevelLoseCountTracker::OnLevelLost(unsigned level) {
    if (!FindLosses(level)) loseCountRecord->levelLoseCounts.push_back({LoseCountId(level), level});
    // Looked up again because the line above may have added the entry, with a count of 0 that
    // becomes 1 here.
    ++FindLosses(level)->count;
    loseCountRecord.Save();
}

void QVLevelLoseCountTracker::OnLevelWon(unsigned level) {
    // The entry stays with a count of 0, which reads the same as having none.
    if (auto* losses = FindLosses(level)) losses->count = 0;
    loseCountRecord.Save();
}

}  // namespace corvane::level
