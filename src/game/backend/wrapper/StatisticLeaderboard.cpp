/*
 * Sends the player's statistics to the backend and reads back values and rankings. Each public
 * method builds one `BackendCall`, attaches its checks and hands over the caller's callbacks; the
 * returned bool is whatever `Send` gives. Two of the answers pass through a lambda first: one
 * notes statistic versions in the shared `LoggedInPlayer()` data, the other decodes the ranking
 * into a struct.
 */
#include "game/backend/wrapper/StatisticLeaderboard.h"

#include <array>

#include "game/backend/public/BackendCall.h"
#include "game/backend/public/PlayFabDataCache.h"

namespace corvane::backend {
namespace {

void RecordVersions(const Json& statistics) {
    for (const Json& statistic : statistics.Items()) {
        const auto version = static_cast<std::uint32_t>(statistic["Version"].AsInt64());
        if (version == 0) continue;
        // Keeps the highest version seen, so an older answer cannot lower it: with 4 known, an
        // answer of 3 leaves 4. Version 0 has been skipped above and leaves no entry.
        auto& known = LoggedInPlayer().statsNVersion[statistic["StatisticName"].AsString()];
        known = std::max(known, version);
    }
}

}  // namespace

bool StatisticLeaderboard::UpdateStatistics(const OrderedMap<std::string, int>& values,
                                            OnSuccess success, OnFailure failure) {
    Json updates = Json::Array();
    for (const auto& [name, value] : values) {
        if (!IsBlank(name)) updates.Push(Json::Object({{"StatisticName", name}, {"Value", value}}));
    }
    // The check counts what is left after blank names are dropped, so a map holding only blank
    // names fails it just as an empty map does.
    return BackendCall("UpdatePlayerStatistics")
        .Require(updates.Size() > 0, "Empty statistics data is now allowed to update.")
        .Send(Json::Object({{"Statistics", updates}}), success, failure);
}

bool StatisticLeaderboard::RetrievePlayersStatistics(const std::vector<std::string>& names,
                                                     OnData success, OnFailure failure) {
    // The versions are recorded before the caller's callback runs, so that callback already finds
    // them in the player's data.
    const auto remember = [success](const Json& statistics) {
        RecordVersions(statistics);
        success(statistics);
    };
    return BackendCall("GetPlayerStatistics")
        .AllowBeforeLogin()
        .Require(!names.empty(), "Empty statistics list now allowed while retrive operation.")
        .Taking("Statistics")
        .Send(Json::Object({{"StatisticNames", ToJson(names)}}), remember, failure);
}

bool StatisticLeaderboard::RetrieveLeaderboard(const LeaderboardRequest& request,
                                               Action<const LeaderboardResult&> success,
                                               OnFailure failure) {
    // Indexed by the value of `PlayerLeaderboardTypes`, so the order must follow that enum: Friend
    // is 2 and picks "GetFriendLeaderboard". A new type needs its entry here, or `at` throws.
    constexpr std::array kCalls{"GetLeaderboard", "GetLeaderboardAroundPlayer",
                                "GetFriendLeaderboard", "GetFriendLeaderboardAroundPlayer"};
    const auto decode = [success](const Json& answer) {
        success(FromJson<LeaderboardResult>(answer));
    };
    return BackendCall(kCalls.at(static_cast<std::size_t>(request.type)))
        .RequireText(request.statisticName, "Empty leaderboard is not allowed.")
        .Send(Json::Object({{"StatisticName", request.statisticName},
                            {"MaxResultsCount", request.maxResult},
                            {"Version", ToJson(request.leaderboardVersion)},
                            {"StartPosition", request.startPoint},
                            {"PlayFabId", request.playerPlayFabId},
                            {"IncludeFacebookFriends", request.includeFacebookFriends}}),
              decode, failure);
}

}  // namespace corvane::backend
