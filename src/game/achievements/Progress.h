#pragma once

// What the player has achieved, in the form in which it is saved: one entry per achievement that
// has seen progress, with its milestones.

#include <functional>

#include "game/achievements/Definitions.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::achievements {

struct MilestoneProgress {
    int milestoneId = 0;
    int progress = 0;
    int target = 0;
    bool isComplete = false;
    bool isRewardCollected = false;
    FIELDS(milestoneId, progress, target, isComplete, isRewardCollected)
};

/// The progress of one achievement. Whether it is complete is worked out, never stored.
struct ProgressJson {
    int achievementID = 0;
    int achievementType = 0;
    int currentMilestoneId = 1;
    int rewardsReceivedCount = 0;
    std::vector<MilestoneProgress> milestones;
    FIELDS(achievementID, achievementType, currentMilestoneId, rewardsReceivedCount, milestones)

    AchievementType Type() const { return static_cast<AchievementType>(achievementType); }
    bool IsInfinite() const { return Type() == AchievementType::Infinite; }
    MilestoneProgress* Milestone(int id);
    const MilestoneProgress* Milestone(int id) const;
    /// Infinite achievements run on their first milestone only.
    const MilestoneProgress& CurrentMilestone() const;
    int Target() const;
    bool IsComplete() const;
    bool CanProgress() const { return !IsComplete() || IsInfinite(); }
    bool IsRewardsPending() const;
    /// The milestone whose reward is claimed next, or else the current one.
    const MilestoneProgress& GetFirstPendingMilestoneOrCurrentMilestone() const;
};

struct ProgressionJson {
    std::vector<ProgressJson> achivements;
    FIELDS(achivements)
};

struct SegmentProgress {
    int ID = 0;
    bool Rewarded = false;
    FIELDS(ID, Rewarded)
};

/// The saved record.
struct AchievementData : persistence::SyncableData {
    achievements::ProgressionJson ProgressionJson;
    std::vector<SegmentProgress> Segments;
    FIELDS_WITH_BASE(SyncableData, ProgressionJson, Segments)

    ProgressJson* Find(int achievementId);
    const ProgressJson* Find(int achievementId) const;
    bool IsSegmentRewarded(int segmentId) const;
};

/// A fresh entry for an achievement, with targets from its definition.
ProgressJson NewProgress(const AchievementDataObject& definition);

/// Told of each milestone that completes: (achievement, milestone).
using MilestoneCompleted = std::function<void(int, int)>;
/// Told of an achievement that completes as a whole: its last milestone, or an Infinite one's
/// first completion.
using AchievementCompleted = std::function<void(int)>;

/// Adds to the current milestone, carrying what is left over into the next ones. An Infinite
/// achievement completes again and again on its first milestone. Never below 0. Of one step, the
/// achievement's completion is told first, then its milestones, the later ones first.
void Progress(ProgressJson& entry, int amount, const MilestoneCompleted& completed,
              const AchievementCompleted& achieved = {});
/// The current milestone starts again from 0.
void MilestoneReset(ProgressJson& entry);
/// Raises a milestone's target, unless its reward is claimed. The progress that had carried over
/// into the milestones after it flows back in order, up to each target, so no progress is lost or
/// counted twice. False if refused: no such milestone, its reward claimed, or no raise. Nothing in
/// play raises a target yet: definitions that change are reconciled on load instead.
bool RaiseTarget(ProgressJson& entry, int milestoneId, int target);
/// Marks one pending reward as claimed; false if none was pending.
bool RewardCollected(ProgressJson& entry);
/// The milestone whose reward the next claim pays: milestone 1 for an Infinite achievement.
int PendingRewardMilestone(const ProgressJson& entry);

/// Brings saved targets in line with definitions that changed since. A saved milestone that the
/// definition no longer has is dropped, logged, and the rest goes on.
void SyncTargetDataWithConfig(ProgressionJson& progression, const AchievementsHolder& definitions);

}  // namespace corvane::achievements
