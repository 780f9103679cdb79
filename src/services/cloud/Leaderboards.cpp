// Friends, statistics, and the rankings made of both. Statistics are never reset, so there is only
// their version 0.

#include <algorithm>
#include <climits>

#include "services/cloud/Players.h"

namespace corvane::services {
namespace {

constexpr int kDefaultRows = 10;
constexpr int kMostRows = 100;

// GetLeaderboard breaks ties by the rowid of statistics, so that table must keep its rowids. Its
// key starts with the name, which lets one ranking be read without scanning the others.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS friends (player TEXT, friend TEXT, PRIMARY KEY (player, friend));
    CREATE TABLE IF NOT EXISTS statistics (player TEXT, name TEXT, value INTEGER, PRIMARY KEY (name, player));)");

// Friendship runs one way: the row says that the caller has the friend, and the friend gets no row
// of their own. Adding the same friend again is ignored by the key and answers Created as false.
Json AddFriend(const Call& call) {
    const std::string other = FindPlayer(call, "Friend");
    if (other == call.player) Refuse(Code::InvalidParams, "A player cannot befriend themselves.");
    return Json::Object(
        {{"Created", call.database.Run("INSERT OR IGNORE INTO friends VALUES (?1, ?2)",
                                       {call.player, other}) > 0}});
}

Json RemoveFriend(const Call& call) {
    if (!call.database.Run("DELETE FROM friends WHERE player = ?1 AND friend = ?2",
                           {call.player, call.Text("FriendPlayFabId")})) {
        Refuse(Code::AccountNotFound, "There is no such friend.");
    }
    return {};
}

Json GetFriends(const Call& call) {
    auto friends =
        call.database.Rows(R"(SELECT id AS FriendPlayFabId, displayName AS TitleDisplayName
                                         FROM friends JOIN players ON id = friend WHERE player = ?1)",
                           {call.player});
    // A friend is never the caller, since AddFriend refuses that, so these profiles come without
    // linked accounts.
    for (Json& row : friends) row["Profile"] = ProfileOf(call, row["FriendPlayFabId"].AsString());
    return Json::Object({{"Friends", ArrayOf(friends)}});
}

Json FindSocialUsers(const Call& call) {
    Json pairs = Json::Array();
    for (const std::string& id : call.Texts("FacebookIDs")) {
        // This matches the plain id because StoredId leaves the ids of token providers unhashed.
        // An id that nobody has linked still gets its pair, with a null player.
        const Json player = call.database.Value(
            "SELECT player FROM identities WHERE provider = 'Facebook' AND userId = ?1", {id});
        pairs.Push(Json::Object({{"FacebookId", id}, {"PlayFabId", player}}));
    }
    return Json::Object({{"Data", pairs}});
}

Json UpdateStatistics(const Call& call) {
    const Json& updates = call.body["Statistics"];
    if (!updates.IsArray() || updates.Size() > Call::kLongestList)
        Refuse(Code::InvalidParams, "Statistics must be a short list.");
    for (const Json& item : updates.Items()) {
        // The copy reads its inputs from this one list item, so the same checks serve items and
        // whole requests.
        const Call update = call.With(item);
        // REPLACE deletes the old row and inserts a new one with a higher rowid. That puts the
        // player behind everyone who already holds the same value.
        call.database.Run(
            "REPLACE INTO statistics VALUES (?1, ?2, ?3)",
            {call.player, update.Text("StatisticName"), update.Number("Value", INT_MIN)});
    }
    return {};
}

Json GetStatistics(const Call& call) {
    // The wanted names travel as one JSON array in a single parameter. A name without a stored
    // value is left out of the answer, and an empty list matches nothing.
    const auto rows = call.database.Rows(
        R"(SELECT name AS StatisticName, value AS Value, 0 AS Version FROM statistics
                                            WHERE player = ?1 AND name IN (SELECT value FROM json_each(?2)))",
        {call.player, ArrayOf(call.Texts("StatisticNames"))});
    return Json::Object({{"Statistics", ArrayOf(rows)}});
}

enum class Among { Everyone, Friends };
enum class From { StartPosition, AroundPlayer };

// The query ranks all matching players, and the page is cut from that list afterwards. With
// Among::Friends the caller is ranked too, and positions count only within that circle. Any
// version but 0 gives an empty ranking.
Json GetLeaderboard(Among among, From from, const Call& call) {
    // Of two equal values, the one reached first ranks higher.
    const auto ranking = call.database.Rows(
        R"(SELECT player AS PlayFabId, displayName AS DisplayName, value AS StatValue
           FROM statistics JOIN players ON id = player
           WHERE name = ?1 AND ?4 = 0 AND (?2 OR player = ?3 OR player IN (SELECT friend FROM friends WHERE friends.player = ?3))
           ORDER BY value DESC, statistics.rowid)",
        {call.Text("StatisticName"), among == Among::Everyone, call.player,
         call.Number("Version", 0, 0)});

    const std::int64_t count = std::min(call.Number("MaxResultsCount", 1, kDefaultRows), kMostRows);
    std::int64_t start = call.Number("StartPosition", 0, 0);
    if (from == From::AroundPlayer) {
        const std::string subject = call.Subject();
        // A subject without this statistic is not found, and own is then the end of the ranking,
        // so the page shows the last rows.
        const auto own = std::ranges::find(
            ranking, subject, [](const Json& row) { return row["PlayFabId"].AsString(); });
        // The subject is put in the middle and the page is then kept inside the ranking. With 200
        // players and 10 rows, index 50 starts at 45, index 2 gives -3 and starts at 0, and index
        // 198 starts at 190. The outer max also covers a ranking shorter than the page, where the
        // size less the count is negative.
        start = std::max<std::int64_t>(
            0, std::min(own - ranking.begin() - count / 2, std::ssize(ranking) - count));
    }
    Json rows = Json::Array();
    // Positions count from 0. A start past the end gives an empty list.
    for (std::int64_t position = start; position < std::min(start + count, std::ssize(ranking));
         ++position) {
        Json row = ranking[position];
        row["Position"] = position;
        rows.Push(row);
    }
    return Json::Object({{"Leaderboard", rows}, {"Version", 0}});
}

const ClientCall calls[] = {
    {"AddFriend", &AddFriend},
    {"RemoveFriend", &RemoveFriend},
    {"GetFriendsList", &GetFriends},
    {"GetPlayFabIDsFromFacebookIDs", &FindSocialUsers},
    {"UpdatePlayerStatistics", &UpdateStatistics},
    {"GetPlayerStatistics", &GetStatistics},
    {"GetLeaderboard", std::bind_front(&GetLeaderboard, Among::Everyone, From::StartPosition)},
    {"GetLeaderboardAroundPlayer",
     std::bind_front(&GetLeaderboard, Among::Everyone, From::AroundPlayer)},
    {"GetFriendLeaderboard", std::bind_front(&GetLeaderboard, Among::Friends, From::StartPosition)},
    {"GetFriendLeaderboardAroundPlayer",
     std::bind_front(&GetLeaderboard, Among::Friends, From::AroundPlayer)},
};

}  // namespace
}  // namespace corvane::services
