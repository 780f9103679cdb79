#pragma once

#include "game/achievements/Progress.h"
#include "game/achievements/Tracking.h"
#include "game/core/services/Singleton.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/persistence/Record.h"

namespace corvane::achievements {

inline const persistence::SyncedRecord<AchievementData> achievementRecord{"AchievementData",
                                                                          {.shouldEncrypt = false}};

/// Owns the definitions, the segments and the way from play to progress for the whole run, and
/// pays claims.
class AchievementDataManager : public core::SingletonAuto<AchievementDataManager> {
    COMPONENT(AchievementDataManager, SingletonAuto)

public:
    /// Reads both files and reconciles the saved record with them. False, logged, when either is
    /// unreadable: then nothing is saved over the record.
    bool Load();
    bool IsLoaded() const { return isLoaded; }
    /// Brings a record that cloud save has just put in place in line with the definitions.
    void ReconcileRestored();

    const AchievementsHolder& Definitions() const { return definitions; }
    const SegmentToAchievementMap& SegmentMap() const { return segments; }
    const ProgressJson* ProgressOf(int achievementId) const;

    void ProgressAchievements(const std::vector<int>& ids, int amount);
    void ResetAchievements(const std::vector<int>& ids);

    /// Pays the next pending reward of the achievement and marks it, as one. False if nothing was
    /// pending or the reward failed.
    bool Claim(int achievementId);
    /// The same for a finished segment's own reward, once.
    bool ClaimSegment(int segmentId);

    bool GetCompletionStatus(int achievementId) const;
    int GetProgressOfSegment(const SegmentDataObject& segment) const;
    bool IsSegmentClaimable(const SegmentDataObject& segment) const;
    bool IsSegmentRewarded(int segmentId) const {
        return achievementRecord->IsSegmentRewarded(segmentId);
    }
    bool HasPendingRewards(const SegmentDataObject& segment) const;
    bool HasAnyPendingReward() const;
    /// Between two restaurant ids, both included.
    bool HasPendingRewardsInRange(unsigned fromId, unsigned toId) const;

    void Save() const;
    /// Runs the queued events now.
    void Flush() {
        if (pipeline) pipeline->Flush();
    }

    /// Milestones reached since the last toast.
    int CompletedAchievementCount = 0;
    /// The count that the toast on its way shows.
    int toastCount = 0;
    /// The map's taps wait while the toast plays; the toast lifts it as it ends.
    ui::TapBlock toastHold;

private:
    void Awake() override;
    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationQuit() override { Save(); }
    void OnAchievementComplete(int achievementId);
    void OnMilestoneComplete(int achievementId, int milestoneId);

    AchievementsHolder definitions;
    SegmentToAchievementMap segments;
    std::unique_ptr<Pipeline> pipeline;
    bool isLoaded = false;
};

}  // namespace corvane::achievements
