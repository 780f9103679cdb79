#pragma once

// The win streak's rules over its record: which event window runs, how level results move the
// streak, the milestones of the current event and the reports of its end. Every change is saved.

#include "engine/support/DateTime.h"
#include "game/events/streak/StreakConfig.h"
#include "game/events/streak/StreakRecords.h"

namespace corvane::level {
struct UpdateLevelStatusSignal;
}

namespace corvane::streak {

class SEDataSystem : public Singleton<SEDataSystem> {
public:
    SEDataSystem();

    /// The game's clock in the device's time zone.
    static DateTime SystemTime();
    static std::int64_t Now();
    static SEProgressData& Data() { return *streakRecord; }
    static void SaveData() { streakRecord.Save(); }
    static const SERemoteConfig& Config();

    /// The current event's milestones; empty until chosen.
    const std::vector<MilestoneData>& Milestones() const { return milestones; }
    /// The level of the final milestone; 0 with none.
    std::uint32_t FinalLevel() const;
    /// The first milestone above the streak shown, or null.
    const MilestoneData* NextMilestone() const;
    /// The milestone at this level, or null.
    const MilestoneData* MilestoneAt(std::uint32_t level) const;

    void UpdateStreakStatus(StreakLevelProgressStatus status);
    /// The pending change has been shown: it becomes the streak.
    void OnDisplayingStreakSequence();
    bool IsEventActive() const;
    /// Chooses the next event window when none runs.
    void CheckAndActivateEvent();
    void SetRewardClaimTime(std::int64_t claimTime);
    /// From 1 on the window's first day; 0 when no event runs.
    int GetDayOfEvent() const;
    void SendEventEndAnalytics(bool isMilestoneComplete);
    /// Gives back the streak that the lost level broke.
    void RestoreStreakToCurrent();
    /// The lost level would have reached a milestone.
    bool IsNextLevelMilestone() const;
    /// Settles what the last run left behind; at start-up.
    void OnGameDataReady();
    void SetMilestonesData();

    /// The unlock was presented in this run and the screen has not yet played its first intro.
    bool isFirstIntroPending = false;

private:
    void OnLevelStatus(const level::UpdateLevelStatusSignal& signal);

    std::vector<MilestoneData> milestones;
};

}  // namespace corvane::streak
