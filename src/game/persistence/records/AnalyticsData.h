#pragma once

#include <string>

#include "engine/reflect/Fields.h"
#include "engine/scene/Callback.h"

namespace corvane::persistence {

/// The lifetime counters that analytics reports.
struct AnalyticsData {
    AnalyticsData();

    /// Raised when a launch is the first of its calendar day.
    static engine::Event<>& GetSessionDataEvent();

    /// Counts a launch.
    void SetSessionData();
    /// Counts a won level, and folds its fails into the totals.
    void AggregateLevelPlayCounts();

    std::string str_InstallDate;
    std::string str_PreviouslyPlayed;
    int sessionCount = 0;
    int totalPlayedDaysCount = 1;
    int installDaysCount = 1;
    int totalPurchaseCompleted = 0;
    float totalPurchaseAmountInDollars = 0;
    int playonCountForCurrentLevel = 0;
    int levelFailedTimes = 0;
    int levelAbandonedTimes = 0;
    int levelFailedTimesTotal = 0;
    int levelSuccessTimesTotal = 0;
    int totalRewardedVideoWatched = 0;
    int totalLevelsWonToday = 0;
    int firstSession = 0;
    bool firstLaunchEventTriggered = false;
    bool d1LaunchEventTriggered = false;
    int totalGemsSpent = 0;
    int kvrWinCountTotal = 0;
    int kvrDaysPlayedLifetime = 0;
    int totalEarnedTrophiesInKVR = 0;
    FIELDS(str_InstallDate, str_PreviouslyPlayed, sessionCount, totalPlayedDaysCount,
           installDaysCount, totalPurchaseCompleted, totalPurchaseAmountInDollars,
           playonCountForCurrentLevel, levelFailedTimes, levelAbandonedTimes, levelFailedTimesTotal,
           levelSuccessTimesTotal, totalRewardedVideoWatched, totalLevelsWonToday, firstSession,
           firstLaunchEventTriggered, d1LaunchEventTriggered, totalGemsSpent, kvrWinCountTotal,
           kvrDaysPlayedLifetime, totalEarnedTrophiesInKVR)
};

}  // namespace corvane::persistence
