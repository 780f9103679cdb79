#pragma once

// Which booster rescues a lost level, and what goes by that choice.

#include "game/core/Core.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::level {

/// The post-game booster that the loss of the running level calls for.
BoosterTypes GetRequiredBooster();
/// Whether playing on with the booster that the loss calls for could still reach the main goal:
/// the guests still to come, and those the booster adds, each bringing the most they could.
bool CanRescueWin();
/// Saves what the loss of the running attempt costs and counts, as one step.
void SettleLoss();
/// What playing the running level on with `type` saves and tells, inside the step that pays for it
/// (a booster from stock, gems or a video): the offered loss does not stand, and `level_extend`.
void SettlePlayOn(BoosterTypes type, int gemsPaid);
/// Ends the attempt as a loss, with no more offers, for the state that this part belongs to.
void LoseForGood(const Component& from);
/// The most guests that a bought or watched rescue of extra guests brings. Defined with the
/// boosters.
int ExtraCustomersOffered();
/// The twin of a post-game booster that a video pays for.
BoosterTypes AdVariantOf(BoosterTypes type);
/// A post-game booster's name in analytics.
std::string GetConsumingBoosterName(BoosterTypes type);

/// Part of the level's scene: how often this attempt has been lost.
class ReappearanceLimitPerLevelData : public SceneSingleton<ReappearanceLimitPerLevelData> {
    COMPONENT(ReappearanceLimitPerLevelData, SceneSingleton<ReappearanceLimitPerLevelData>)

public:
    int LevelFailCount = 0;
};

}  // namespace corvane::level
