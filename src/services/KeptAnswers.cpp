#include <map>

#include "engine/support/Crypto.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

/// Random ids of 128 bits and more: a shorter one could be guessed, and its answer read.
constexpr std::size_t kShortestRequestId = 32;

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS openRequestAnswers (id TEXT PRIMARY KEY, sender TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS openRequestAnswersByTime ON openRequestAnswers (at);)");
// Pruned apart from the requests, which never wait for it.
const ExpiringRows expiring("openRequestAnswers", "id");

[[noreturn]] void RefuseId(int status, const std::string& message) {
    const char* name = status == 409 ? "Conflict" : "BadRequest";
    throw Refusal{JsonResponse(Json::Object({{"code", status},
                                             {"status", name},
                                             {"error", "InvalidParams"},
                                             {"errorCode", 1000},
                                             {"errorMessage", message},
                                             {"message", message}}),
                               status)};
}

std::string KeyOf(const std::string& id) { return engine::Sha256("answer\n" + id); }

}  // namespace

HttpResponse AnswerOnce(const Exchange& exchange, const std::string& sender,
                        const std::function<HttpResponse()>& work) {
    const std::string id =
        platform::FindHeader(exchange.request.headers, platform::kRequestIdHeader);
    if (id.empty()) return work();
    if (id.size() < kShortestRequestId || id.size() > kLongestRequestId)
        RefuseId(400, "A request id has 32 to 64 characters.");
    const std::string path = exchange.request.url.substr(0, exchange.request.url.find('?'));
    const std::string key = Fingerprint("request\n" + id);
    const std::string asks = Fingerprint(id + "\n" + path + "\n" + sender);
    Database& database = exchange.services.database;
    const Json kept =
        database.Row("SELECT sender, answer FROM openRequestAnswers WHERE id = ?1", {key});
    if (!kept.IsNull()) {
        if (!engine::SecretsMatch(kept["sender"].AsString(), asks))
            RefuseId(409, "This request id was given to another request.");
        const auto sealed = engine::FromBase64(kept["answer"].AsString());
        const auto answer = sealed ? engine::AesOpen(*sealed, KeyOf(id)) : std::nullopt;
        const auto record = Json::TryParse(answer.value_or(""));
        if (!record) throw std::runtime_error("A kept answer cannot be read");
        HttpResponse response =
            HttpResponse::WithStatus((*record)["status"].AsInt(), (*record)["body"].AsString());
        response.contentType = (*record)["contentType"].AsString();
        return response;
    }

    HttpResponse response = work();
    // Kept in the same transaction as the change itself; a request that changed nothing leaves
    // nothing to keep, and may simply run again.
    if (database.HasWritten()) {
        const Json record = Json::Object({{"status", response.status},
                                          {"contentType", response.contentType},
                                          {"body", response.body}});
        const int isKept = database.Run(
            "INSERT OR IGNORE INTO openRequestAnswers VALUES (?1, ?2, ?3, ?4)",
            {key, asks, engine::ToBase64(engine::AesSeal(record.Dump(), KeyOf(id))), Now()});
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
