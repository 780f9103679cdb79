#pragma once

#include "game/core/Core.h"
#include "game/core/upgrades/UpgradeItem.h"

namespace corvane::upgrades {

/// Picks the upgrade that would have helped in the level just lost.
class PostLevelRecommendationController : public Singleton<PostLevelRecommendationController> {
public:
    PostLevelRecommendationController();

    /// Sets `RecommendedUpgradeItem`, from the level's lists.
    void RecommendItemToUpgrade();
    /// Whether the player is far enough to be advised.
    static bool IsUnlockConditionReached();
    void SetMainGoalLevelScore(float score) { mainGoalLevelScore = score; }

    Shared<UpgradeItem> RecommendedUpgradeItem;  ///< null for none

private:
    std::vector<std::string> Candidates() const;

    /// The appliance to put first if the level is lost by burning or throwing away.
    std::string id;
    float mainGoalLevelScore = 0;
};

}  // namespace corvane::upgrades
