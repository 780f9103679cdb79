// The functions of the multi-tenant server: a player's scores, avatar and custom information, and
// the reference lists. Their inputs are under "data"; they act on the caller, whoever is named.

#include <climits>

#include "engine/support/Files.h"
#include "engine/support/Log.h"
#include "engine/support/Paths.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services {
namespace {

constexpr int kInvalidInput = 1;
// In bytes of the dumped JSON, 32768 in all; Apply measures the whole record, not just the change.
constexpr std::size_t kLargestRecord = 32 * 1024;

const Schema schema(
    "CREATE TABLE IF NOT EXISTS tenantPlayers (player TEXT PRIMARY KEY, record TEXT NOT NULL);");

Json Answer(Json data) { return Json::Object({{"data", std::move(data)}, {"error", nullptr}}); }

}  // namespace

// A player without a row gets a fresh record that is not written here. It is first stored when
// Apply saves a change, so until then each read shows the current time as "CreatedTime".
Json PlayerRecordOf(Database& database, const std::string& player) {
    const Json stored =
        database.Value("SELECT record FROM tenantPlayers WHERE player = ?1", {player});
    if (!stored.IsNull()) return Json::Parse(stored.AsString());
    return Json::Object({{"Id", player},
                         {"TitleId", player},
                         {"CreatedTime", Now()},
                         {"Scores", Json::Object()},
                         {"CustomInfo", Json::Object()}});
}

namespace {

using Change = void (*)(const Call& inputs, Json& record);

// The shared frame of the functions that change a record: load it, let `change` edit the copy in
// memory, stamp it, check its size and write it back whole. A Fault thrown by `change` or by the
// size check leaves before the write, so the stored record stays as it was.
Json Apply(Change change, const Call& call) {
    const Call inputs = call.With(call.body["data"]);
    Json record = PlayerRecordOf(call.database, call.player);
    change(inputs, record);
    // Stamped after the change, so these fields hold the values set here whatever the change did
    // to the record.
    record["TenantId"] = inputs.Text("gameCode");
    record["LastModifyTime"] = record["LastActiveAt"] = Now();
    if (record.Dump().size() > kLargestRecord)
        throw Fault{kInvalidInput, "The player's record is too large."};
    call.database.Run("REPLACE INTO tenantPlayers VALUES (?1, ?2)", {call.player, record});
    return Answer(record);
}

void ReportScore(const Call& inputs, Json& record) {
    const int change = inputs.Number("score", INT_MIN);
    // Two separate permissions: this one lets a single report be negative, while
    // canStoreNegativeScore below lets the running total be.
    if (change < 0 && !inputs.body["canPostNegativeScore"].AsBool())
        throw Fault{kInvalidInput, "The score is negative."};
    Json& score = record["Scores"][inputs.Text("scoreId")];
    // Added in 64 bits, so a total may grow beyond the range of the int that one report holds.
    const std::int64_t total = score.AsInt64() + change;
    // With 5 stored and a permitted report of -8 the total is -3: it is stored as 0, or as -3 if
    // canStoreNegativeScore is set.
    score = total < 0 && !inputs.body["canStoreNegativeScore"].AsBool() ? 0 : total;
}

void ManageAvatar(const Call& inputs, Json& record) {
    const Json& avatar = inputs.body["avatarInfo"];
    if (!avatar.IsObject()) throw Fault{kInvalidInput, "avatarInfo must be an object."};
    record["avatarInfo"] = avatar;
    // The name is copied to the top of the record too, and follows the avatar at each change.
    record["Name"] = avatar["name"].AsString();
}

void UpdateCustomInfo(const Call& inputs, Json& record) {
    // Clearing comes first, so the keys sent now survive it. Without the flag, they are merged
    // over the old ones.
    if (inputs.body["shouldReplace"].AsBool()) record["CustomInfo"] = Json::Object();
    for (const auto& [key, value] : inputs.body["customInfo"].Members()) {
        // Every value ends up as text: a string stays as it is, while a number 5 becomes "5" and
        // an object its JSON dump.
        record["CustomInfo"][key] = value.IsString() ? value : Json(value.Dump());
    }
}

void RemoveCustomInfo(const Call& inputs, Json& record) {
    if (inputs.body["removeAll"].AsBool()) record["CustomInfo"] = Json::Object();
    for (const std::string& key : inputs.Texts("keysToRemove")) record["CustomInfo"].Remove(key);
}

Json GetPlayerInfo(const Call& call) {
    const std::string player = call.With(call.body["data"]).Subject("playerMasterId");
    Json record = PlayerRecordOf(call.database, player);
    // Custom information is shown only to its owner. The removal touches this copy, not the stored
    // record.
    if (player != call.player) record.Remove("CustomInfo");
    return Answer(record);
}

/// A list that a feature ships as `content/services/<name>.json`; empty if none does.
Json ReferenceList(const char* name, const Call&) { return Answer(ServicesContent(name)); }

Json ReportError(const Call& call) {
    // The report is cut to a fixed length, so that one client's report cannot fill the log with a
    // single line.
    engine::Log::Warning(
        "Services", "A client reports: " + call.body["data"].Dump().substr(0, Call::kLongestText));
    return Answer(true);
}

// bind_front fixes the first argument, a change or a list's name, which leaves a callable that
// takes just the Call, as a handler must.
const CloudFunction functions[] = {
    {"GetPlayerInfo", &GetPlayerInfo},
    {"ReportPlayerScore", std::bind_front(&Apply, &ReportScore)},
    {"ManageAvatar", std::bind_front(&Apply, &ManageAvatar)},
    {"UpdateCustomInfo", std::bind_front(&Apply, &UpdateCustomInfo)},
    {"RemoveCustomInfo", std::bind_front(&Apply, &RemoveCustomInfo)},
    {"RetrieveDataKeyMappings", std::bind_front(&ReferenceList, "DataKeyMappings")},
    {"RetrieveLocation", std::bind_front(&ReferenceList, "Locations")},
    {"RetrieveMessages", std::bind_front(&ReferenceList, "Messages")},
    {"RetrieveMessageTypes", std::bind_front(&ReferenceList, "MessageTypes")},
    {"RetrieveModuleMapping", std::bind_front(&ReferenceList, "ModuleMappings")},
    {"ReportError", &ReportError},
};

}  // namespace
}  // namespace corvane::services
