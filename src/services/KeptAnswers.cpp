#include <algorithm>
#include <cctype>
#include <map>

#include "engine/support/Crypto.h"
#include "engine/support/Log.h"
#include "engine/support/Strings.h"
#include "platform/cloud/CloudErrorCode.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

/// Random ids of 128 bits and more: a shorter one could be guessed, and its answer read.
constexpr std::size_t kShortestOpenRequestId = 32;

// A kept answer is a row of four numbers at most: the request's fingerprint and what it asked, both
// cut to what tells requests apart, its time, and its answer, which is nothing at all for a plain
// success. Its rows are walked in the order of their keys to be pruned, so no index on the time
// costs room beside them. `keptAnswers` (whole fingerprints, sealed answers), `requestAnswers` and
// `openRequestAnswers` are where older versions kept theirs; their rows move here once, and they
// stay empty.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS keptReplies (id INTEGER PRIMARY KEY, asks INTEGER, answer TEXT, at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS keptAnswers (id TEXT PRIMARY KEY, asks TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS requestAnswers (player TEXT NOT NULL, id TEXT NOT NULL, call TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL, PRIMARY KEY (player, id));
    CREATE TABLE IF NOT EXISTS openRequestAnswers (id TEXT PRIMARY KEY, sender TEXT NOT NULL, answer TEXT NOT NULL, at INTEGER NOT NULL);)");
// Pruned apart from the requests, which never wait for it.
const ExpiringRows expiring("keptReplies", "id", kAnswerKeptSeconds, ExpiringRows::Walk::ByKey);

// The answers to the requests that a device numbers (`platform::OrderOfRequest`), by the device (a
// fingerprint of the player and the device's tag) and the request's number. The device tells below
// which number it holds every answer; those answers go at once, and `answersHeld` keeps that point,
// below which any copy of a request still on its way is refused as answered. It is written only as
// a device's answers are forgotten, so that the requests that read it inside their transactions
// meet few writes there. A device that stops telling leaves its rows to expire as any others do.
const Schema numbered(R"(
    CREATE TABLE IF NOT EXISTS numberedReplies (device INTEGER NOT NULL, number INTEGER NOT NULL, asks INTEGER, answer TEXT, at INTEGER NOT NULL, PRIMARY KEY (device, number));
    CREATE TABLE IF NOT EXISTS answersHeld (device INTEGER PRIMARY KEY, below INTEGER NOT NULL, at INTEGER NOT NULL);)");
const ExpiringRows numberedExpiring("numberedReplies", "device, number");
const ExpiringRows heldExpiring("answersHeld", "device", kAnswerKeptSeconds,
                                ExpiringRows::Walk::ByKey);

/// The answers a device holds that are forgotten at once: fewer than these wait for the next of
/// its requests, so that a request pays for the forgetting only now and then.
constexpr std::int64_t kForgottenAtOnce = 16;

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

/// The first `digits` of a hexadecimal fingerprint, as a number.
std::int64_t Cut(const std::string& fingerprint, std::size_t digits) {
    const bool isHex = fingerprint.size() >= digits &&
                       std::all_of(fingerprint.begin(), fingerprint.begin() + digits, [](char c) {
                           return std::isxdigit(static_cast<unsigned char>(c));
                       });
    const std::string hex = isHex ? fingerprint : Fingerprint(fingerprint);
    return static_cast<std::int64_t>(std::stoull(hex.substr(0, digits), nullptr, 16));
}

/// A request's row: 64 bits of its fingerprint, so that two of the ids kept at once share one by
/// a chance too small to count.
std::int64_t RowOf(const std::string& fingerprint) { return Cut(fingerprint, 16); }

/// What a row keeps of what its request asked: 31 bits, enough to tell a device's slip (another
/// request under an id it used) from a resend. Whoever could aim at it has the request itself.
std::int64_t AsksOf(const std::string& fingerprint) { return Cut(fingerprint, 8) >> 1; }

std::string FingerprintOf(const std::string& owner, const std::string& id) {
    return Fingerprint("request\n" + (owner.empty() ? "" : owner + "\n") + id);
}

std::string AsksFingerprint(const std::string& id, const std::string& path,
                            const std::string& asks) {
    return Fingerprint(id + "\n" + path + "\n" + asks);
}

/// The numbers, flags and nulls of `kept` in the order its shape has them, if it has the shape's
/// members and its texts exactly; none, if it has not. A text is never kept in the clear.
bool AddValues(const Json& kept, const Json& shape, Json& values) {
    if (shape.IsObject()) {
        if (!kept.IsObject() || kept.Size() != shape.Size()) return false;
        for (const auto& [name, member] : shape.Members()) {
            const Json* found = kept.Find(name);
            if (!found || !AddValues(*found, member, values)) return false;
        }
        return true;
    }
    if (shape.IsString() || shape.IsArray()) return kept == shape;
    if (kept.IsString() || kept.IsArray() || kept.IsObject()) return false;
    values.Push(kept);
    return true;
}

Json Shaped(const Json& shape, const Json& values, std::size_t& next) {
    if (shape.IsObject()) {
        Json shaped = Json::Object();
        for (const auto& [name, member] : shape.Members())
            shaped[name] = Shaped(member, values, next);
        return shaped;
    }
    if (shape.IsString() || shape.IsArray()) return shape;
    if (next >= values.Size()) throw std::runtime_error("A kept answer lacks a value");
    return values.Items()[next++];
}

/// What a row keeps of an answer: nothing for a plain success, the answer's shape at hand; the
/// values that differ from it, as a list, if only its numbers, flags and nulls do; else the answer
/// sealed under the id, whole (`status`, `contentType`, `body`) or as its form keeps it (`kept`).
Json Stored(const HttpResponse& response, const std::string& id, const KeptForm* form,
            const Json& shape) {
    if (form && !shape.IsNull()) {
        const Json kept = form->keep(response);
        Json values = Json::Array(), plain = Json::Array();
        if (AddValues(kept, shape, values) && AddValues(shape, shape, plain)) {
            // The values after the last that differs from the plain success's are its own.
            std::size_t differing = values.Size();
            while (differing > 0 && values.Items()[differing - 1] == plain.Items()[differing - 1])
                --differing;
            if (differing == 0) return Json();
            Json stored = Json::Array();
            for (std::size_t i = 0; i < differing; ++i) stored.Push(values.Items()[i]);
            return stored.Dump();
        }
    }
    const Json record = form ? Json::Object({{"kept", form->keep(response)}})
                             : Json::Object({{"status", response.status},
                                             {"contentType", response.contentType},
                                             {"body", response.body}});
    return engine::ToBase64(engine::AesSeal(record.Dump(), CipherKeyOf(id)));
}

HttpResponse Opened(const Json& stored, const std::string& id, const KeptForm* form,
                    const Json& shape) {
    const std::string text = stored.AsString();
    if (stored.IsNull() || text.starts_with('[')) {
        const auto values = Json::TryParse(stored.IsNull() ? "[]" : text);
        Json plain = Json::Array();
        if (!form || shape.IsNull() || !values || !values->IsArray() ||
            !AddValues(shape, shape, plain) || values->Size() > plain.Size())
            throw std::runtime_error("A kept answer cannot be read");
        // Those not kept are the plain success's own.
        Json all = *values;
        for (std::size_t i = values->Size(); i < plain.Size(); ++i) all.Push(plain.Items()[i]);
        std::size_t next = 0;
        return form->answer(Shaped(shape, all, next));
    }
    const auto bytes = engine::FromBase64(text);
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

std::string Sealed(const HttpResponse& response, const std::string& id) {
    return Stored(response, id, nullptr, Json()).AsString();
}

void MoveOlderAnswers(Services& services) {
    Database& database = services.database;
    for (const Json& row : database.Rows("SELECT player, id, answer, at FROM requestAnswers")) {
        const std::string id = row["id"].AsString();
        database.Run("INSERT OR IGNORE INTO keptReplies VALUES (?1, NULL, ?2, ?3)",
                     {RowOf(FingerprintOf(row["player"].AsString(), id)),
                      Sealed(JsonResponse(Json::Parse(row["answer"].AsString())), id), row["at"]});
    }
    for (const Json& row : database.Rows("SELECT id, sender, answer, at FROM openRequestAnswers")) {
        database.Run("INSERT OR IGNORE INTO keptReplies VALUES (?1, ?2, ?3, ?4)",
                     {RowOf(row["id"].AsString()), AsksOf(row["sender"].AsString()), row["answer"],
                      row["at"]});
    }
    database.Run("DELETE FROM requestAnswers");
    database.Run("DELETE FROM openRequestAnswers");
}

/// The answers kept under whole fingerprints, each sealed: their fingerprints are cut to the
/// numbers kept now, and their answers stay as they were sealed.
void MoveWholeFingerprints(Services& services) {
    Database& database = services.database;
    for (const Json& row : database.Rows("SELECT id, asks, answer, at FROM keptAnswers")) {
        const std::string asks = row["asks"].AsString();
        database.Run("INSERT OR IGNORE INTO keptReplies VALUES (?1, ?2, ?3, ?4)",
                     {RowOf(row["id"].AsString()), asks.empty() ? Json() : Json(AsksOf(asks)),
                      row["answer"], row["at"]});
    }
    database.Run("DELETE FROM keptAnswers");
    database.Run("DROP INDEX IF EXISTS keptAnswersByTime");
}

const Migration oneStore("one store of kept answers", &MoveOlderAnswers);
const Migration numbers("kept answers as numbers", &MoveWholeFingerprints);

/// A request under an id that its device numbered: answered from its kept answer, refused if its
/// device has told that it holds that answer, or done and its answer kept; and the answers that
/// the device says it holds are forgotten with it.
HttpResponse AnswerNumbered(const Exchange& exchange, const std::string& owner,
                            const std::string& id, const platform::RequestOrder& order,
                            std::int64_t fingerprint, const std::function<HttpResponse()>& work,
                            const KeptForm* form) {
    const auto& headers = exchange.request.headers;
    const auto deviceOf = [&](const std::string& tag) {
        return RowOf(Fingerprint("device\n" + owner + "\n" + tag));
    };
    const std::int64_t device = deviceOf(order.device);
    // The launch before, on the same device, whose answers it holds up to a point too.
    const auto earlier =
        platform::OrderOfEarlierLaunch(platform::FindHeader(headers, platform::kEarlierHeldHeader));
    const std::int64_t earlierDevice =
        earlier && earlier->device != order.device ? deviceOf(earlier->device) : device;
    const Json shape = form && form->shape ? form->shape() : Json();
    Database& database = exchange.services.database;
    // One read sees the point and the answer as one commit left them: a device's answers are
    // forgotten in the same commit that raises its point. An answer that services which did not
    // number requests kept under the same id is looked for too, and answers as it was kept.
    const Json kept = database.RowCommitted(
        "SELECT point.below AS below, own.number AS found, own.asks AS asks, "
        "own.answer AS answer, older.id AS foundBefore, older.asks AS asksBefore, "
        "older.answer AS answerBefore, earlier.below AS earlierBelow FROM (SELECT 1 AS one) AS "
        "alone LEFT JOIN answersHeld AS point ON point.device = ?1 "
        "LEFT JOIN numberedReplies AS own ON own.device = ?1 AND own.number = ?2 "
        "LEFT JOIN keptReplies AS older ON older.id = ?3 "
        "LEFT JOIN answersHeld AS earlier ON earlier.device = ?4",
        {device, order.number, RowOf(FingerprintOf(owner, id)), earlierDevice});
    for (const char* before : {"", "Before"}) {
        const std::string ending(before);
        if (kept["found" + ending].IsNull()) continue;
        const Json& asks = kept["asks" + ending];
        if (!asks.IsNull() && asks.AsInt64() != fingerprint)
            RefuseId(409, CloudErrorCode::RequestIdTaken,
                     "This request id was given to another request.");
        return Opened(kept["answer" + ending], id, form, shape);
    }
    const std::int64_t below = kept["below"].IsNull() ? 0 : kept["below"].AsInt64();
    if (order.number < below) {
        engine::Log::Info("Services", "A late copy of " + id +
                                          " is refused: its device holds the "
                                          "answer");
        RefuseId(410, CloudErrorCode::RequestTooOld,
                 "This request was answered, and its device holds the answer.");
    }
    const auto age = engine::ParseInt64(platform::FindHeader(headers, platform::kRequestAgeHeader));
    if (age && *age > kAnswerKeptSeconds) {
        RefuseId(410, CloudErrorCode::RequestTooOld,
                 "This request is older than its answer would have been kept.");
    }

    HttpResponse response = work();
    if (!database.HasWritten()) return response;
    // The device holds every answer below the number it tells, and never this request's own.
    const auto told =
        engine::ParseInt64(platform::FindHeader(headers, platform::kAnswersHeldHeader));
    const std::int64_t held = told ? std::min(*told, order.number) : 0;
    const auto forget = [&](std::int64_t of, const Json& point, std::int64_t heldBelow) {
        if (point.IsNull()) {
            database.Run("INSERT OR IGNORE INTO answersHeld VALUES (?1, 0, ?2)", {of, Now()});
        }
        // Never lowered: what another request forgot stays forgotten.
        database.Run("UPDATE answersHeld SET below = ?2, at = ?3 WHERE device = ?1 AND below < ?2",
                     {of, heldBelow, Now()});
        database.Run("DELETE FROM numberedReplies WHERE device = ?1 AND number < ?2",
                     {of, heldBelow});
    };
    if (held >= below + kForgottenAtOnce) forget(device, kept["below"], held);
    // The earlier launch's last answers, fewer than would be forgotten at once, go the first time
    // its point is told: that launch sends no more requests to tell it.
    if (earlierDevice != device) {
        const Json& point = kept["earlierBelow"];
        if (earlier->number > (point.IsNull() ? 0 : point.AsInt64()))
            forget(earlierDevice, point, earlier->number);
    }
    // A copy that began before its device told that it holds this answer, and ends after the first
    // copy's was forgotten, finds the point past it here, and fails with nothing kept of it: its
    // answer goes to no one, and the device that holds the first never sends it again.
    database.RunAtCommit(
        "INSERT INTO numberedReplies (device, number, asks, answer, at) VALUES (?1, CASE WHEN "
        "EXISTS (SELECT 1 FROM answersHeld WHERE device = ?1 AND below > ?2) THEN NULL ELSE ?2 "
        "END, ?3, ?4, ?5)",
        {device, order.number, fingerprint, Stored(response, id, form, shape), Now()});
    return response;
}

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
    const std::int64_t fingerprint = AsksOf(AsksFingerprint(id, path, asks));
    // Only a player's own device forgets its answers: before a session they are kept their days.
    if (const auto order = platform::OrderOfRequest(id); order && !owner.empty())
        return AnswerNumbered(exchange, owner, id, *order, fingerprint, work, form);
    const std::int64_t row = RowOf(FingerprintOf(owner, id));
    const Json shape = form && form->shape ? form->shape() : Json();
    Database& database = exchange.services.database;
    // Once one is kept, it stays until it expires, and keeping two under one id fails on its key:
    // what is committed is all the look needs, and it holds no lock for others' keeping to meet.
    const Json kept =
        database.RowCommitted("SELECT asks, answer FROM keptReplies WHERE id = ?1", {row});
    if (!kept.IsNull()) {
        // A row that an older version kept for a player knows nothing of what it asked, and
        // answers any body under its id.
        if (!kept["asks"].IsNull() && kept["asks"].AsInt64() != fingerprint)
            RefuseId(409, CloudErrorCode::RequestIdTaken,
                     "This request id was given to another request.");
        return Opened(kept["answer"], id, form, shape);
    }
    const auto age = engine::ParseInt64(platform::FindHeader(headers, platform::kRequestAgeHeader));
    if (age && *age > kAnswerKeptSeconds) {
        RefuseId(410, CloudErrorCode::RequestTooOld,
                 "This request is older than its answer would have been kept.");
    }

    HttpResponse response = work();
    // Kept in the same transaction as the change itself, and committed with it; a request that
    // changed nothing leaves nothing to keep, and may simply run again. If another server has
    // just answered it, the request runs again, to answer with what that one kept.
    if (database.HasWritten()) {
        database.RunAtCommit("INSERT INTO keptReplies VALUES (?1, ?2, ?3, ?4)",
                             {row, fingerprint, Stored(response, id, form, shape), Now()});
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
