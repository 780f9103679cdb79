/*
 * Keeps the basic record of each player and answers the calls that read or change it. CreatePlayer
 * inserts a bare row, and the login code and the calls here fill in its columns later. Answers
 * about a player are put together from the database on each request, and the private parts are
 * added only when the player asked about is the caller, so call.player must be right before
 * ProfileOf or CombinedInfoOf is used. Title data is merged from the operator's file and a table
 * of later writes. FindPlayer turns the various ways of naming a player into an id for other
 * calls.
 */
#include "services/cloud/Players.h"

#include <algorithm>

#include "engine/support/Clock.h"
#include "engine/support/Strings.h"

namespace corvane::services {
namespace {

constexpr std::size_t kPlayerIdBytes = 8;
constexpr std::size_t kLongestDisplayName = 25;

// SQLite lets a UNIQUE column hold many nulls, so players without a user name or e-mail do not
// clash. Display names are not unique. The key of reports keeps one report for each pair of
// players.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY, created INTEGER NOT NULL, lastLogin INTEGER, displayName TEXT,
        username TEXT UNIQUE COLLATE NOCASE, email TEXT UNIQUE COLLATE NOCASE, password TEXT,
        contactEmail TEXT, pushToken TEXT);
    CREATE TABLE IF NOT EXISTS reports (
        reporter TEXT, reportee TEXT, comment TEXT, PRIMARY KEY (reporter, reportee));
    CREATE TABLE IF NOT EXISTS titleDataWrites (key TEXT PRIMARY KEY, value TEXT NOT NULL);)");

// The row holds everything, the stored password and push token included, so fields are copied out
// by name and the row itself must not be returned. The e-mail given here is the one for logging
// in, not the contact address.
Json AccountInfoOf(const Call& call, const std::string& player) {
    const Json row = call.database.Row("SELECT * FROM players WHERE id = ?1", {player});
    Json info = Json::Object({{"PlayFabId", player},
                              {"Created", IsoTime(row["created"])},
                              {"TitleInfo", Json::Object({{"DisplayName", row["displayName"]}})}});
    if (player == call.player) {
        info["Username"] = row["username"];
        info["PrivateInfo"] = Json::Object({{"Email", row["email"]}});
    }
    return info;
}

/// The operator's `title-data.json`, as texts; every key unless some are asked for.
}  // namespace

// The operator's file is left untouched. TitleData reads the table anew each time, so a write
// shows in the next answer.
void SetTitleData(Database& database, const std::string& key, const std::string& value) {
    database.Run("REPLACE INTO titleDataWrites VALUES (?1, ?2)", {key, value});
}

namespace {

Json TitleData(const Call& call, const std::vector<std::string>& keys = {}) {
    Json all = call.services.OperatorFile("title-data.json");
    // The rows are laid over the file's content, so a written key wins over the same key in the
    // file.
    for (const Json& row : call.database.Rows("SELECT key, value FROM titleDataWrites"))
        all[row["key"].AsString()] = row["value"];
    Json data = Json::Object();
    for (const auto& [key, value] : all.Members()) {
        // Texts pass as they are and everything else is dumped as JSON, so 50 becomes "50". An
        // asked key that does not exist is left out.
        if (keys.empty() || std::ranges::count(keys, key))
            data[key] = value.IsString() ? value : Json(value.Dump());
    }
    return data;
}

Json UpdateDisplayName(const Call& call) {
    const std::string name = call.Text("DisplayName");
    // The length is taken after decoding, so 25 letters of two bytes each are accepted although
    // they fill 50 bytes.
    if (engine::DecodeUtf8(name).size() > kLongestDisplayName)
        Refuse(Code::InvalidParams, "DisplayName is too long.");
    call.database.Run("UPDATE players SET displayName = ?2 WHERE id = ?1", {call.player, name});
    return Json::Object({{"DisplayName", name}});
}

// The address is a Json rather than a text so that RemoveContactEmail can pass null and clear the
// column.
Json SetContactEmail(const Call& call, const Json& address) {
    call.database.Run("UPDATE players SET contactEmail = ?2 WHERE id = ?1", {call.player, address});
    return {};
}

// A player has room for one token, so the device that registered last replaces the one before,
// whichever platform it is.
Json RegisterForPush(const Call& call) {
    call.database.Run("UPDATE players SET pushToken = ?2 WHERE id = ?1",
                      {call.player, call.Text("DeviceToken")});
    return {};
}

Json ReportPlayer(const Call& call) {
    // The result is dropped on purpose: the line only makes the field required.
    call.Text("ReporteeId");
    // A second report on the same player replaces the first, comment included.
    call.database.Run("REPLACE INTO reports VALUES (?1, ?2, ?3)",
                      {call.player, call.Subject("ReporteeId"), call.OptionalText("Comment")});
    return {};
}

const ClientCall calls[] = {
    {"GetTime",
     [](const Call&) {
         return Json::Object({{"Time", engine::Clock::UtcNow().ToIso()}});
     }},
    {"GetTitleData",
     [](const Call& call) {
         return Json::Object({{"Data", TitleData(call, call.Texts("Keys"))}});
     }},
    {"GetPlayerProfile",
     [](const Call& call) {
         return Json::Object({{"PlayerProfile", ProfileOf(call, call.Subject())}});
     }},
    {"GetAccountInfo",
     [](const Call& call) {
         return Json::Object({{"AccountInfo", AccountInfoOf(call, FindPlayer(call))}});
     }},
    {"GetPlayerCombinedInfo",
     [](const Call& call) {
         return Json::Object({{"PlayFabId", call.Subject()},
                              {"InfoResultPayload", CombinedInfoOf(call, call.Subject())}});
     }},
    {"UpdateUserTitleDisplayName", &UpdateDisplayName},
    {"AddOrUpdateContactEmail",
     [](const Call& call) { return SetContactEmail(call, call.Text("EmailAddress")); }},
    {"RemoveContactEmail", [](const Call& call) { return SetContactEmail(call, nullptr); }},
    {"AndroidDevicePushNotificationRegistration", &RegisterForPush},
    {"RegisterForIOSPushNotification", &RegisterForPush},
    {"ReportPlayer", &ReportPlayer},
};

}  // namespace

// Ids are always made in upper case, and their column compares exactly, so a lookup must give them
// in the same case. Columns not named here stay null, which is how AddPassword sees that there is
// no user name yet.
std::string CreatePlayer(Database& database) {
    std::string id = engine::ToUpper(NewSecret(kPlayerIdBytes));
    database.Run("INSERT INTO players (id, created) VALUES (?1, ?2)", {id, Now()});
    return id;
}

Json ProfileOf(const Call& call, const std::string& player) {
    Json profile = call.database.Row(
        "SELECT id AS PlayerId, displayName AS DisplayName, lastLogin AS LastLogin FROM players "
        "WHERE id = ?1",
        {player});
    profile["LastLogin"] = IsoTime(profile["LastLogin"]);
    // Device and custom ids appear here as the stored fingerprints, in the order in which they
    // were linked.
    if (player == call.player) {
        profile["LinkedAccounts"] =
            ArrayOf(call.database.Rows("SELECT provider AS Platform, userId AS PlatformUserId FROM "
                                       "identities WHERE player = ?1 ORDER BY rowid",
                                       {player}));
    }
    return profile;
}

Json CombinedInfoOf(const Call& call, const std::string& player) {
    return Json::Object({{"PlayerProfile", ProfileOf(call, player)},
                         {"AccountInfo", AccountInfoOf(call, player)},
                         {"TitleData", TitleData(call)}});
}

// The prefix is put before each input's name, so "Friend" reads FriendPlayFabId, then
// FriendUsername and so on.
std::string FindPlayer(const Call& call, const std::string& prefix) {
    constexpr std::pair<const char*, const char*> kLookUps[] = {
        {"PlayFabId", "SELECT id FROM players WHERE id = ?1"},
        {"Username", "SELECT id FROM players WHERE username = ?1"},
        {"Email", "SELECT id FROM players WHERE email = ?1"},
        {"TitleDisplayName", "SELECT id FROM players WHERE displayName = ?1 ORDER BY created"},
    };
    // The order of the table is the order of preference. An input that is missing or matches
    // nobody passes the search on to the next, so an unknown id given together with a known user
    // name still finds a player. The refusal comes only after all four.
    for (const auto& [input, sql] : kLookUps) {
        const std::string wanted = call.OptionalText((prefix + input).c_str());
        const Json player = wanted.empty() ? Json() : call.database.Value(sql, {wanted});
        if (!player.IsNull()) return player.AsString();
    }
    Refuse(Code::AccountNotFound, "User not found");
}

}  // namespace corvane::services
