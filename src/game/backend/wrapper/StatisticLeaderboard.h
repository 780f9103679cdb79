#pragma once

#include <optional>

#include "engine/Engine.h"
#include "game/backend/public/BackendTypes.h"

namespace corvane::backend {

ENUM(PlayerLeaderboardTypes, Regular, RegularAroundPlayer, Friend, FriendAroundPlayer);

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::string DisplayName;
    int Position = 0;
    int StatValue = 0;
    FIELDS(PlayFabId, DisplayName, Position, StatValue)
};

struct LeaderboardResult {
    std::optional<DateTime> NextReset;
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    FIELDS(NextReset, Leaderboard)
};

/// Which rows of which ranking to read.
struct LeaderboardRequest {
    PlayerLeaderboardTypes type = PlayerLeaderboardTypes::Regular;
    std::string statisticName;
    int maxResult = 10;
    std::optional<int> leaderboardVersion;
    int startPoint = 0;           ///< unless it is around a player
    std::string playerPlayFabId;  ///< if it is; empty: the player who is logged in
    bool includeFacebookFriends = true;
};

/// The player's statistics, and the rankings made of them. See `BackendCall`.
class StatisticLeaderboard {
public:
    /// Blank names are skipped.
    static bool UpdateStatistics(const OrderedMap<std::string, int>& values, OnSuccess success,
                                 OnFailure failure);
    static bool RetrievePlayersStatistics(const std::vector<std::string>& names, OnData success,
                                          OnFailure failure);
    static bool RetrieveLeaderboard(const LeaderboardRequest& request,
                                    Action<const LeaderboardResult&> success, OnFailure failure);
};

}  // namespace corvane::backend
