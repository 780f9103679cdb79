/*
 * Answers questions about the clan league from its settings: which league an id names, which
 * reward a rank earns, which zone a rank falls in and whether the league is open to the player.
 * Lookups scan the settings' lists in order and give pointers into them, or null when nothing
 * fits, so callers test the result and do not keep it past a change of those lists. The content
 * check uses the same rank lookup as the claims, so a gap in the reward table shows there first.
 */
#include "game/clans/league/ClanLeaderboardLiveOps.h"

#include <algorithm>

#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::clans::league {

REGISTER(ClanLeaderboardLiveOps);

// Null covers both a board without a list and a list without this participant. The pointer aims
// into the held vector, so it dies when that list is replaced.
const LeaderboardParticipant* LeaderboardData::GetUserEntry(
    const std::string& participantId) const {
    if (!leaderboard) return nullptr;
    const auto found = std::ranges::find(*leaderboard, participantId, &LeaderboardParticipant::id);
    return found == leaderboard->end() ? nullptr : &*found;
}

// Ranks count from 1. With 50 places, 10 promoted and 5 demoted, ranks 1 to 10 promote, 46 to 50
// demote and 11 to 45 stay. Promotion is tested first and wins an overlap.
PromotionStates ZoneOf(const League& league, int rank) {
    if (rank <= league.topPromoteCount) return PromotionStates::PROMOTE;
    if (rank > league.leaderboardSize - league.bottomDemoteCount) return PromotionStates::DEMOTE;
    return PromotionStates::SAME;
}

Ref<ClanLeaderboardLiveOps> ClanLeaderboardLiveOps::Me() {
    return persistence::DataController<ClanLeaderboardLiveOps>::Data();
}

bool ClanLeaderboardLiveOps::IsUnlocked() const {
    return isActive && level::IsConditionMet(unlockCondition);
}

const League* ClanLeaderboardLiveOps::GetLeagueById(int id) const {
    const auto found = std::ranges::find(leagues.leagues, id, [](const League& l) { return l.id; });
    return found == leagues.leagues.end() ? nullptr : &*found;
}

std::vector<LeagueRewardEntry> ClanLeaderboardLiveOps::GetRewardsForLeague(int leagueId) const {
    std::vector<LeagueRewardEntry> found;
    for (const auto& entry : leagueRewards.rewards)
        if (entry.leagueId == leagueId) found.push_back(entry);
    return found;
}

const LeagueRewardEntry* ClanLeaderboardLiveOps::GetRewardEntryOfRankForLeague(int leagueId,
                                                                               int rank) const {
    // Both ends belong to the range: an entry from 4 to 10 covers 4 and 10. Where ranges overlap,
    // the earlier entry wins.
    for (const auto& entry : leagueRewards.rewards) {
        if (entry.leagueId == leagueId && rank >= entry.rankFrom && rank <= entry.rankTo)
            return &entry;
    }
    return nullptr;
}

std::string ClanLeaderboardLiveOps::GetRewardOfRankForLeague(int leagueId, int rank) const {
    const LeagueRewardEntry* entry = GetRewardEntryOfRankForLeague(leagueId, rank);
    return entry ? entry->reward : std::string();
}

void ClanLeaderboardLiveOps::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    report.Require(featureId != 0 && dbIndex != 0, "featureId and dbIndex must not be 0");
    report.Require(_boosterTimeInSeconds > 0 && _boosterTimeInSeconds < 24 * 3600,
                   "the trophy booster lasts more than nothing and less than a day");
    // Every league has a chest for every rank, so that the standings and the tables are whole.
    for (const League& each : leagues.leagues) {
        for (int rank = 1; rank <= each.leaderboardSize; ++rank) {
            const LeagueRewardEntry* entry = GetRewardEntryOfRankForLeague(each.id, rank);
            report.Require(entry && economy::IsKnownReward(entry->reward),
                           Format("league {0} has no known reward for rank {1}", each.id, rank));
        }
        report.Require(each.topPromoteCount + each.bottomDemoteCount <= each.leaderboardSize,
                       Format("league {0} moves more clans than it holds", each.id));
        report.Require(!each.isPromotionAllow || GetLeagueById(each.promoteTo),
                       Format("league {0} promotes to no league", each.id));
        report.Require(!each.isDemoteAllow || GetLeagueById(each.demoteTo),
                       Format("league {0} demotes to no league", each.id));
    }
    report.Require(GetLeagueById(int(leagueIdForNewClan)) != nullptr,
                   "leagueIdForNewClan names no league");
}

// Cooldowns must be positive, since an elapsed-time test against zero would pass on each tick. A
// multiplier of at least 1 keeps the booster from lowering trophies.
bool ClanLeaderboardLiveOps::AreValuesUsable() const {
    return featureId != 0 && dbIndex != 0 && statusFetchCooldown > 0 &&
           leaderboardFetchCooldown > 0 && rewardDataFetchCooldown > 0 &&
           _boosterTrophyMultiplier >= 1 && _boosterTimeInSeconds > 0 && _canSendMaxTrophies > 0;
}

}  // namespace corvane::clans::league
