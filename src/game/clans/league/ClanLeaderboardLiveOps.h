#pragma once

#include <optional>

#include "game/clans/league/LeagueRecords.h"
#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::clans::league {

/// The league's settings: when it opens, how often it asks the services, its ladder and rewards,
/// and the trophy booster.
class ClanLeaderboardLiveOps : public persistence::FirebaseAsset {
    ASSET(ClanLeaderboardLiveOps, FirebaseAsset, isActive, shouldSendAnalytic, unlockCondition,
          featureId, dbIndex, statusFetchCooldown, leaderboardFetchCooldown,
          rewardDataFetchCooldown, leaderboardRewardKey, shouldAutoAddNewClan,
          thresholdToRemainTime, leagueIdForNewClan, shortType, leagues, leagueRewards,
          _activateBoosterCostInGems, _boosterTrophyMultiplier, _boosterTimeInSeconds,
          _canSendMaxTrophies)

public:
    static Ref<ClanLeaderboardLiveOps> Me();
    void Check(ContentReport& report) override;

    /// Switched on, and the player has come far enough.
    bool IsUnlocked() const;

    const League* GetLeagueById(int id) const;
    std::vector<LeagueRewardEntry> GetRewardsForLeague(int leagueId) const;
    /// The first entry of the league whose ranks hold `rank` (from 1).
    const LeagueRewardEntry* GetRewardEntryOfRankForLeague(int leagueId, int rank) const;
    std::string GetRewardOfRankForLeague(int leagueId, int rank) const;

    bool isActive = false;
    bool shouldSendAnalytic = false;
    persistence::UnlockCondition unlockCondition;
    std::int32_t featureId = 0;
    std::int32_t dbIndex = 0;
    std::int64_t statusFetchCooldown = 60;
    std::int64_t leaderboardFetchCooldown = 60;
    std::int64_t rewardDataFetchCooldown = 60;
    std::string leaderboardRewardKey = "LeaderboardReward";
    bool shouldAutoAddNewClan = true;
    std::int64_t thresholdToRemainTime = 0;  ///< minutes
    std::int64_t leagueIdForNewClan = 1;
    LeagueSortTypes shortType = LeagueSortTypes::LowerFirst;
    Leagues leagues;
    LeagueRewards leagueRewards;
    std::uint32_t _activateBoosterCostInGems = 0;
    float _boosterTrophyMultiplier = 1;
    float _boosterTimeInSeconds = 0;
    std::int32_t _canSendMaxTrophies = 1000;

protected:
    bool AreValuesUsable() const override;
};

}  // namespace corvane::clans::league
