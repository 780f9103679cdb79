#pragma once

#include "game/persistence/Record.h"
#include "game/persistence/records/AnalyticsData.h"
#include "game/persistence/records/Boosters.h"
#include "game/persistence/records/Currency.h"
#include "game/persistence/records/Progress.h"

namespace corvane::persistence {

ENUM(PreRegisterStatuses, PreGlobalReleaseUser, PostGlobalReleaseUser,
     PreGlobalOrRegisterRewardGiven);

/// The player's main record: wallet, progress, boosters, one-time flags and counters.
struct GameData : SyncableData {
    CurrencyInfos currency;
    Progress progress;
    Boosters boosters;
    LevelProgressData levelProgressData;
    PreRegisterStatuses preRegisterRewardStatus = PreRegisterStatuses::PreGlobalReleaseUser;
    std::int64_t lastBackupTimestamp = 0;
    bool didUseDefaultData = false;  ///< a new player's starting stock was given
    int selectedLanguage = -1;
    int kvrFtueIndex = 0;  ///< the last calendar-mode tutorial step shown
    bool hasGivenFbLoginReward = false;
    bool hasGivenCvLoginReward = false;
    int unsyncedLeaderboardTrophies = 0;
    bool wasGlobalWalletEnabled = false;   ///< the worlds' coins are merged into one wallet
    bool isWalletSwitchTriggered = false;  ///< that wallet was copied to every unlocked world
    bool hasShownIntroVideo = false;
    bool IsKvrPopupShown = false;
    bool IsKvrInfoPopupShown = false;
    AnalyticsData analyticsData;
    FIELDS_WITH_BASE(SyncableData, currency, progress, boosters, levelProgressData,
                     preRegisterRewardStatus, lastBackupTimestamp, didUseDefaultData,
                     selectedLanguage, kvrFtueIndex, hasGivenFbLoginReward, hasGivenCvLoginReward,
                     unsyncedLeaderboardTrophies, wasGlobalWalletEnabled, isWalletSwitchTriggered,
                     hasShownIntroVideo, IsKvrPopupShown, IsKvrInfoPopupShown, analyticsData,
                     Named("UnsynedLeaderboardTrophies", unsyncedLeaderboardTrophies))
};

extern const SyncedRecord<GameData> gameDataRecord;

}  // namespace corvane::persistence
