#pragma once

#include "game/core/level/StreetData.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::calendar {

/// Where the mode opens, what it costs and what it gives: remote values with defaults in content.
class KVRCommonData : public persistence::FirebaseAsset {
    ASSET(KVRCommonData, FirebaseAsset, waveRestartCost, restoreProgressCostInGems, triggerLevel,
          triggerWorld, triggerRestaurant, missingDays, initialCost, rateofIncrease, maxWave,
          rewardForTheDay, milestoneNumber, milestoneWiseReward, daysLimitToShowUnlockRestaurant)

public:
    static Ref<KVRCommonData> Get();
    void Check(ContentReport& report) override;

    int waveRestartCost = 0;
    int restoreProgressCostInGems = 0;
    int triggerLevel = 0;  ///< reached in the unlock restaurant
    int triggerWorld = 1;
    int triggerRestaurant = 1;
    int missingDays = 0;  ///< the price of a missed day stops rising after so many steps
    int initialCost = 0;  ///< of the day before today
    int rateofIncrease = 0;
    int maxWave = 7;
    std::string rewardForTheDay;
    std::vector<int> milestoneNumber;  ///< percentages of the 30 days
    std::vector<std::string> milestoneWiseReward;
    /// So long after day 1, only the restaurants the player has opened are drawn.
    int daysLimitToShowUnlockRestaurant = 30;
};

/// One item that may be offered before a wave, and how likely it is.
struct KVRUpgradeItem {
    std::string id;
    int weight = 0;
    FIELDS(id, weight)
};

/// The offer of one wave.
struct KVRUpgrade {
    std::vector<KVRUpgradeItem> upgradeItems;
    FIELDS(upgradeItems)
};

/// A restaurant's waves: one level per wave, the last one the boss's, and what each may offer.
struct KVRLevelData {
    std::vector<level::LevelData> levelsData;
    std::vector<KVRUpgrade> recommendedUpgrades;
    FIELDS(levelsData, recommendedUpgrades)
};

/// The waves of a restaurant, from the mode's configuration; empty for one without.
const KVRLevelData& LevelDataOf(unsigned world, unsigned restaurant);

}  // namespace corvane::calendar
