/*
 * Stores small texts by key for each player, in separate sets for each kind of data, and answers
 * the calls that read and change them. The calls are thin: Get and Update turn a request into
 * arguments for ReadUserData and WriteUserData, which hold the rules on visibility and limits.
 * Each player and kind has a version number that rises with every accepted write and is returned
 * with every read. A null value stands for removing its key all the way from the request to the
 * database.
 */
#include "services/cloud/UserData.h"

#include <algorithm>

#include "engine/support/Strings.h"

namespace corvane::services {
namespace {

constexpr std::size_t kKeysPerUpdate = 10;
// This limit covers all kinds of data together.
constexpr int kKeysPerPlayer = 500;
constexpr std::size_t kLongestValue = 300'000;
/// They hold the device login's credential and the player's age, whatever a client asks.
constexpr std::string_view kAlwaysPrivate[] = {"AccountDeviceInfo", "PlayerProfile"};

// The kind is stored as its number, so the values of DataKind must not be reordered once there is
// data. The same key can exist once in each kind.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS userData (
        player TEXT, kind INTEGER, key TEXT, value TEXT NOT NULL, isPublic INTEGER, updated INTEGER,
        PRIMARY KEY (player, kind, key));
    CREATE TABLE IF NOT EXISTS dataVersions (player TEXT, kind INTEGER, version INTEGER, PRIMARY KEY (player, kind));)");

// There is no row until the first write of this kind.
std::int64_t VersionOf(Database& database, const std::string& player, DataKind kind) {
    return database
        .Value("SELECT version FROM dataVersions WHERE player = ?1 AND kind = ?2",
               {player, static_cast<int>(kind)})
        .AsInt64();
}

// The subject may be another player, in which case ReadUserData leaves out what is private.
Json Get(DataKind kind, const Call& call) {
    return ReadUserData(call, call.Subject(), kind, call.Texts("Keys"));
}

Json Update(DataKind kind, const Call& call) {
    // Data may be missing, so that a request can consist of KeysToRemove alone.
    Json values = call.body["Data"].IsNull() ? Json::Object() : call.body["Data"];
    if (!values.IsObject()) Refuse(Code::InvalidParams, "Data must be an object.");
    // Removals join the same object as nulls. They therefore count towards the limit of ten keys,
    // and a key that is both set and removed ends up removed.
    for (const std::string& key : call.Texts("KeysToRemove")) values[key] = nullptr;
    // Anything but exactly "Public" means private. The choice applies to each key written by this
    // update, and other keys keep theirs.
    const bool isPublic = call.OptionalText("Permission") == "Public";
    return Json::Object(
        {{"DataVersion", WriteUserData(call.database, call.player, kind, values, isPublic)}});
}

/// A change answers the data's new version, which is all that the device learns of it.
Json Changed(const Json&) { return Json::Object({{"DataVersion", 0}}); }

// The two read-only kinds have no update call here, so their content comes from callers of
// WriteUserData within the services.
const ClientCall calls[] = {
    {"GetUserData", std::bind_front(&Get, DataKind::User)},
    {"GetUserReadOnlyData", std::bind_front(&Get, DataKind::ReadOnly)},
    {"GetUserPublisherData", std::bind_front(&Get, DataKind::Publisher)},
    {"GetUserPublisherReadOnlyData", std::bind_front(&Get, DataKind::PublisherReadOnly)},
    {"UpdateUserData", std::bind_front(&Update, DataKind::User), ClientCall::Access::LoggedIn,
     nullptr, &Changed},
    {"UpdateUserPublisherData", std::bind_front(&Update, DataKind::Publisher),
     ClientCall::Access::LoggedIn, nullptr, &Changed},
};

}  // namespace

Json ReadUserData(const Call& call, const std::string& player, DataKind kind,
                  const std::vector<std::string>& keys) {
    Json data = Json::Object();
    // The third parameter is true for the owner, who sees everything, while others get only public
    // rows. A hidden key is simply absent, like one that does not exist.
    for (const Json& row : call.database.Rows(
             "SELECT * FROM userData WHERE player = ?1 AND kind = ?2 AND (isPublic != 0 OR ?3)",
             {player, static_cast<int>(kind), player == call.player})) {
        const std::string key = row["key"].AsString();
        // No keys means all of them.
        if (!keys.empty() && std::ranges::count(keys, key) == 0) continue;
        data[key] = Json::Object({{"Value", row["value"]},
                                  {"LastUpdated", IsoTime(row["updated"])},
                                  {"Permission", row["isPublic"].AsInt() ? "Public" : "Private"}});
    }
    return Json::Object({{"DataVersion", VersionOf(call.database, player, kind)}, {"Data", data}});
}

// The caller chooses the player and kind freely, since nothing here asks whose data it is. Update
// always passes the player of the call.
std::int64_t WriteUserData(Database& database, const std::string& player, DataKind kind,
                           const Json& values, bool isPublic) {
    const int shelf = static_cast<int>(kind);
    if (values.Size() > kKeysPerUpdate) Refuse(Code::InvalidParams, "Too many keys in one update.");
    for (const auto& [key, value] : values.Members()) {
        if (engine::IsBlank(key) || key.size() > Call::kLongestText ||
            !(value.IsString() || value.IsNull())) {
            Refuse(Code::InvalidParams, "Data must map short keys to texts.");
        }
        if (value.AsString().size() > kLongestValue)
            Refuse(Code::DataLengthExceeded, "A value is too long.");
        if (value.IsNull()) {
            database.Run("DELETE FROM userData WHERE player = ?1 AND kind = ?2 AND key = ?3",
                         {player, shelf, key});
        } else {
            // A key in kAlwaysPrivate is stored as private even when the update is public, while
            // the other keys of that update become public.
            database.Run("REPLACE INTO userData VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                         {player, shelf, key, value,
                          isPublic && std::ranges::count(kAlwaysPrivate, key) == 0, Now()});
        }
    }
    // Counting after the changes lets a player who has 500 keys remove one and add another in the
    // same update. Exactly 500 is allowed and 501 is refused.
    if (database.Value("SELECT count(*) FROM userData WHERE player = ?1", {player}).AsInt() >
        kKeysPerPlayer) {
        Refuse(Code::DataLengthExceeded, "The player has too many keys.");
    }
    // The version rises by one for the whole update, however many keys it holds, and even if it
    // holds none.
    const std::int64_t version = VersionOf(database, player, kind) + 1;
    database.Run("REPLACE INTO dataVersions VALUES (?1, ?2, ?3)", {player, shelf, version});
    return version;
}

}  // namespace corvane::services
