#include <map>

#include "engine/support/Crypto.h"
#include "engine/support/Strings.h"
#include "platform/cloud/CloudErrorCode.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

/// Random ids of 128 bits and more: a shorter one could be guessed, and its answer read.
constexpr std::size_t kShortestOpenRequestId = 32;

// `requestAnswers` and `openRequestAnswers` are where older versions kept their answers; their rows
// move to `keptAnswers` once, and they stay empty.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS keptAnswers (id TEXT PRIMARY KEY, asks TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS keptAnswersByTime ON keptAnswers (at);
    CREATE TABLE IF NOT EXISTS requestAnswers (player TEXT NOT NULL, id TEXT NOT NULL, call TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (player, id));
    CREATE TABLE IF NOT EXISTS openRequestAnswers (id TEXT PRIMARY KEY, sender TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL);)");
// Pruned apart from the requests, which never wait for it.
const ExpiringRows expiring("keptAnswers", "id");

using platform::CloudErrorCode;

[[noreturn]] void RefuseId(int status, CloudErrorCode code, const std::string& message) {
    const std::map<int, const char*> names{{400, "BadRequest"}, {409, "Conflict"}, {410, "Gone"}};
    throw Refusal{JsonResponse(Json::Object({{"code", status},
                                             {"status", names.at(status)},
                                             {"error", engine::EnumName(code)},
                                             {"errorCode", static_cast<int>(code)},
                                             {"errorMessage", message},
                                             {"message", message}}),
                               status)};
}

std::string CipherKeyOf(const std::string& id) { return engine::Sha256("answer\n" + id); }

std::string RowOf(const std::string& owner, const std::string& id) {
    return Fingerprint("request\n" + (owner.empty() ? "" : owner + "\n") + id);
}

/// What a row keeps of what its request asked. A row that an older version kept for a player
/// knows nothing of it, and answers any body under its id.
std::string AsksOf(const std::string& id, const std::string& path, const std::string& asks) {
    return Fingerprint(id + "\n" + path + "\n" + asks);
}

/// A kept answer is sealed as a record: whole (`status`, `contentType`, `body`), or only what its
/// form keeps of it (`kept`), which is all that a resend needs.
std::string Sealed(const HttpResponse& response, const std::string& id, const KeptForm* form) {
    const Json record = form ? Json::Object({{"kept", form->keep(response)}})
                             : Json::Object({{"status", response.status},
                                             {"contentType", response.contentType},
                                             {"body", response.body}});
    return engine::ToBase64(engine::AesSeal(record.Dump(), CipherKeyOf(id)));
}

HttpResponse Opened(const std::string& sealed, const std::string& id, const KeptForm* form) {
    const auto bytes = engine::FromBase64(sealed);
    const auto answer = bytes ? engine::AesOpen(*bytes, CipherKeyOf(id)) : std::nullopt;
    const auto record = Json::TryParse(answer.value_or(""));
    if (!record || (record->Contains("kept") && !form))
        throw std::runtime_error("A kept answer cannot be read");
    if (record->Contains("kept")) return form->answer((*record)["kept"]);
    HttpResponse response =
        HttpResponse::WithStatus((*record)["status"].AsInt(), (*record)["body"].AsString());
    response.contentType = (*record)["contentType"].AsString();
    return response;
}

void MoveOlderAnswers(Services& services) {
    Database& database = services.database;
    for (const Json& row : database.Rows("SELECT player, id, answer, at FROM requestAnswers")) {
        const std::string id = row["id"].AsString();
        database.Run(
            "INSERT OR IGNORE INTO keptAnswers VALUES (?1, '', ?2, ?3)",
            {RowOf(row["player"].AsString(), id),
             Sealed(JsonResponse(Json::Parse(row["answer"].AsString())), id, nullptr), row["at"]});
    }
    for (const Json& row : database.Rows("SELECT id, sender, answer, at FROM openRequestAnswers")) {
        database.Run("INSERT OR IGNORE INTO keptAnswers VALUES (?1, ?2, ?3, ?4)",
                     {row["id"], row["sender"], row["answer"], row["at"]});
    }
    database.Run("DELETE FROM requestAnswers");
    database.Run("DELETE FROM openRequestAnswers");
}

const Migration oneStore("one store of kept answers", &MoveOlderAnswers);

}  // namespace

HttpResponse AnswerOnce(const Exchange& exchange, const std::string& owner, const std::string& asks,
                        const std::function<HttpResponse()>& work, const KeptForm* form) {
    const auto& headers = exchange.request.headers;
    const std::string id = platform::FindHeader(headers, platform::kRequestIdHeader);
    if (id.empty()) return work();
    const std::size_t shortest = owner.empty() ? kShortestOpenRequestId : 1;
    if (id.size() < shortest || id.size() > kLongestRequestId) {
        RefuseId(400, CloudErrorCode::InvalidParams,
                 owner.empty() ? "A request id has 32 to 64 characters."
                               : "A request id has at most 64 characters.");
    }
    const std::string path = exchange.request.url.substr(0, exchange.request.url.find('?'));
    const std::string row = RowOf(owner, id);
    const std::string fingerprint = AsksOf(id, path, asks);
    Database& database = exchange.services.database;
    const Json kept = database.Row("SELECT asks, answer FROM keptAnswers WHERE id = ?1", {row});
    if (!kept.IsNull()) {
        const std::string keptAsks = kept["asks"].AsString();
        if (!keptAsks.empty() && !engine::SecretsMatch(keptAsks, fingerprint))
            RefuseId(409, CloudErrorCode::RequestIdTaken,
                     "This request id was given to another request.");
        return Opened(kept["answer"].AsString(), id, form);
    }
    const auto age = engine::ParseInt64(platform::FindHeader(headers, platform::kRequestAgeHeader));
    if (age && *age > kAnswerKeptSeconds) {
        RefuseId(410, CloudErrorCode::RequestTooOld,
                 "This request is older than its answer would have been kept.");
    }

    HttpResponse response = work();
    // Kept in the same transaction as the change itself; a request that changed nothing leaves
    // nothing to keep, and may simply run again.
    if (database.HasWritten()) {
        const int isKept = database.Run("INSERT OR IGNORE INTO keptAnswers VALUES (?1, ?2, ?3, ?4)",
                                        {row, fingerprint, Sealed(response, id, form), Now()});
        // Another server has just answered it: run again, to answer with what it kept.
        if (isKept == 0) throw DatabaseBusy("The same request was answered meanwhile");
    }
    return response;
}

std::string SenderOf(const Exchange& exchange,
                     std::string (*read)(const Exchange&, const std::string&, const Json&)) {
    const Json body = Json::TryParse(exchange.request.body).value_or(Json());
    std::map<std::string, std::string> members;
    if (!body.IsObject()) members[""] = exchange.request.body;
    for (const auto& [name, value] : body.Members())
        members[name] = read ? read(exchange, name, value) : value.Dump();
    std::string sender = Json(platform::FindHeader(exchange.request.headers, "DEVICE_ID")).Dump();
    for (const auto& [name, value] : members) sender += "\n" + Json(name).Dump() + " " + value;
    return sender;
}

}  // namespace corvane::services
