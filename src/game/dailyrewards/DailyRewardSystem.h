#pragma once

// The seven-day login calendar: once a calendar day the map offers the next day's reward.

#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/Record.h"
#include "game/persistence/records/DailyReward.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::dailyrewards {

inline constexpr int kTotalDays = 7;
inline const flow::Event kOpenEvent{"OpenDailyRewards"};

/// The remote switch, the reward of each day, where the calendar opens and whether a missed day
/// starts it again.
class DailyRewardConfigData : public persistence::FirebaseAsset {
    ASSET(DailyRewardConfigData, FirebaseAsset, killSwitch, dailyRewardData, unlockCondition,
          canPunish)

public:
    static Ref<DailyRewardConfigData> Me();
    void Check(ContentReport& report) override;

    bool killSwitch = false;  ///< true: off
    std::vector<std::string> dailyRewardData;
    persistence::UnlockCondition unlockCondition;
    bool canPunish = false;
};

inline const persistence::SyncedRecord<persistence::DailyReward> dailyRewardRecord{"DailyReward"};

class DailyRewardSystem : public Singleton<DailyRewardSystem> {
public:
    /// Raised once a run, when the day's reward has been presented and taken.
    Event<> onDailyRewardDistributedEvent;
    /// Raised after each advance to a new day.
    Event<> onDailyRewardDataChangedEvent;

    bool IsEligibleToCollectRewards();
    bool IsDailyLoginRewardActiveAndEnabled();
    bool IsDailyLoginRewardEnabled() const;
    bool IsNextDayRewardAvailable() const;
    /// Calendar days from the last advance to today; negative if the clock went back.
    int GetRemainingTimeSinceLastCollected() const;

    /// Credits what is still owed, then moves on to the next day if one is due.
    void InitRewardData();
    /// Credits the owed reward, and clears it, as one.
    void GiveRewards();
    void CheckForPendingRewardsAndDistribute() { GiveRewards(); }
    /// The presentation is over: counters may refresh, and the calendar shows today as taken.
    void Collect();
    void ResetLoginData();

    int GetCurrentRewardDay() const { return dailyRewardRecord->lastRewardDay; }
    int GetTagIndex(int day);
    int GetCharacterImageIndex(int day);
    /// The reward id of a day, or empty.
    std::string RewardOf(int day) const;

    int DebugDays() const;
    void ForceUpdateDay(int days);

    bool HasShownRewardClaimed = false;
    std::string collectedReward;
    int lastRewardDistributedDay = -1;
    bool ignoreForCurrentSession = false;
    /// The map has opened the calendar in this run.
    bool hasOpenedThisRun = false;

private:
    DateTime GetServerTime() const;
    void CheckDailyRewardState();
    bool UpdateSession();
    int& Drawn(std::optional<std::vector<int>>& list, int day);
};

}  // namespace corvane::dailyrewards
