/*
 * Answers `POST /Client/<name>` from a table that static `ClientCall` objects fill by name as they
 * are constructed. `Serve` finds the entry, checks who may call it, authenticates the session and
 * parses the body, then lets `AnswerOnce` run the handler or answer a resend. Handlers read their
 * inputs through the `Call` accessors, which leave by the exception that `Refuse` throws when an
 * input is unfit. `OpenSession` writes the rows that `Authenticate` later looks up, so both must
 * fingerprint the ticket in the same way.
 */
#include "services/cloud/Call.h"

#include <climits>
#include <map>

#include "engine/support/DateTime.h"
#include "engine/support/Strings.h"

namespace corvane::services {
namespace {

// Counted from the moment the session is opened; `Authenticate` only reads the row, so using a
// session does not prolong it.
constexpr std::int64_t kSessionSeconds = 30 * 24 * 3600;
constexpr int kSessionsPerPlayer = 20;

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS sessions (ticket TEXT PRIMARY KEY, player TEXT NOT NULL, expires INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS sessionsByPlayer ON sessions (player);)");

struct Entry {
    ClientCall::Handler handler;
    ClientCall::Access access;
    ClientCall::Kept kept;
    ClientCall::Shape shape;
};

// A function's static is built on first use, so a `ClientCall` in another source file can register
// before this file's own statics exist.
std::map<std::string, Entry>& Calls() {
    static std::map<std::string, Entry> calls;
    return calls;
}

std::string Authenticate(Database& database, const HttpRequest& request) {
    // A session's row is read as committed, apart from the call's own transaction.
    const Json session = database.RowCommitted(
        "SELECT player FROM sessions WHERE ticket = ?1 AND expires > ?2",
        {Fingerprint(platform::FindHeader(request.headers, "X-Authorization")), Now()});
    const Json player = session.IsNull() ? session : session["player"];
    if (player.IsNull()) Refuse(Code::NotAuthenticated, "This call needs a valid session ticket.");
    return player.AsString();
}

HttpResponse Answered(const Json& data) {
    return JsonResponse(Json::Object({{"code", 200}, {"status", "OK"}, {"data", data}}));
}

HttpResponse Serve(const Exchange& exchange) {
    const auto found = Calls().find(exchange.rest);
    if (found == Calls().end()) Refuse(Code::APINotFound, "There is no such call.");
    Database& database = exchange.services.database;
    // Refused before the handler is touched, so a title's call may be registered with an empty
    // one.
    if (found->second.access == ClientCall::Access::TitleOnly) {
        Refuse(Code::NotAuthorized, "This call is not open to players.");
    }
    const bool isOpen = found->second.access == ClientCall::Access::Anyone;
    const std::string player = isOpen ? "" : Authenticate(database, exchange.request);
    const Json body = Json::TryParse(exchange.request.body).value_or(Json());
    // Text that does not parse has become null and fails here like an array or a number would. A
    // call without inputs still has to send `{}`.
    if (!body.IsObject()) Refuse(Code::InvalidParams, "The body is not a JSON object.");

    // Outside `run`, because the kept form below is handed only the finished response and takes
    // the bare data from here.
    Json data;
    const auto run = [&] {
        data = found->second.handler({exchange.services, database, body, player,
                                      platform::FindHeader(exchange.request.headers, "DEVICE_ID"),
                                      exchange.request.peer});
        if (data.IsNull()) data = Json::Object();
        return Answered(data);
    };
    // A device that never had the answer sends the same request again, under the same id: it is
    // answered as the first time, and nothing is done twice. Before a session there is no player
    // to keep the id for: it is kept for the device and the body that came with it. What is kept
    // is the data alone, or what of it the call says a resend needs.
    const KeptForm form{
        [&](const HttpResponse&) { return found->second.kept ? found->second.kept(data) : data; },
        &Answered, [&] { return found->second.shape ? found->second.shape(body) : Json(); }};
    return AnswerOnce(exchange, player, isOpen ? SenderOf(exchange) : exchange.request.body, run,
                      &form);
}

const Route route("POST", "/Client/", &Serve);

[[noreturn]] void RefuseInput(const char* name, const char* wanted) {
    Refuse(Code::InvalidParams, std::string(name) + " must be " + wanted + ".");
}

// The limit counts bytes, not characters: 512 pass, 513 do not.
bool IsShortText(const Json& value) {
    return value.IsString() && value.AsString().size() <= Call::kLongestText;
}

}  // namespace

void Refuse(Code code, const std::string& message) {
    // Only a missing or expired session gives 401. The rest, `NotAuthorized` and `APINotFound`
    // included, give 400 and differ by `errorCode`.
    const bool isLoggedOut = code == Code::NotAuthenticated;
    const int status = isLoggedOut ? 401 : 400;
    throw Refusal{
        JsonResponse(Json::Object({{"code", status},
                                   {"status", isLoggedOut ? "Unauthorized" : "BadRequest"},
                                   {"error", engine::EnumName(code)},
                                   {"errorCode", static_cast<int>(code)},
                                   {"errorMessage", message}}),
                     status)};
}

std::string Call::Text(const char* name) const {
    std::string text = OptionalText(name);
    if (engine::IsBlank(text)) RefuseInput(name, "given");
    return text;
}

std::string Call::OptionalText(const char* name) const {
    if (!body[name].IsNull() && !IsShortText(body[name])) RefuseInput(name, "a short text");
    return body[name].AsString();
}

std::vector<std::string> Call::Texts(const char* name) const {
    const Json& list = body[name];
    // A missing list counts as empty. 200 entries pass and 201 are refused; one unfit entry
    // refuses the whole list.
    if (!(list.IsNull() || list.IsArray()) || list.Size() > kLongestList)
        RefuseInput(name, "a short list");
    std::vector<std::string> texts;
    for (const Json& item : list.Items()) {
        if (!IsShortText(item)) RefuseInput(name, "a list of short texts");
        texts.push_back(item.AsString());
    }
    return texts;
}

int Call::Number(const char* name, int min, std::optional<int> fallback) const {
    const Json& number = body[name];
    // The fallback stands in for a missing input only, and is returned without a range check.
    if (number.IsNull() && fallback) return *fallback;
    // The range is checked in 64 bits before `AsInt` narrows: 2147483648 is refused, not wrapped.
    if (!number.IsInteger() || number.AsInt64() < min || number.AsInt64() > INT_MAX) {
        RefuseInput(name, "a whole number in range");
    }
    return number.AsInt();
}

std::string Call::Subject(const char* name) const {
    std::string subject = OptionalText(name);
    if (subject.empty()) return player;
    if (database.Value("SELECT 1 FROM players WHERE id = ?1", {subject}).IsNull()) {
        Refuse(Code::AccountNotFound, "User not found");
    }
    return subject;
}

ClientCall::ClientCall(const std::string& name, Handler handler, Access access, Kept kept,
                       Shape shape) {
    // A name registered twice keeps the later entry.
    Calls()[name] = {std::move(handler), access, kept, shape};
}

std::vector<std::string> ClientCallNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Calls()) names.push_back(name);
    return names;
}

std::string OpenSession(Database& database, const std::string& player) {
    std::string ticket = NewSecret();
    // Only the fingerprint is stored, so the ticket can be handed out here and not read back
    // later.
    database.Run("INSERT INTO sessions VALUES (?1, ?2, ?3)",
                 {Fingerprint(ticket), player, Now() + kSessionSeconds});
    // Runs after the insert, so the new session is among the 20 newest that stay: a 21st removes
    // the player's lowest rowid. `LIMIT -1` means no limit, which SQLite needs before an `OFFSET`.
    database.Run(R"(DELETE FROM sessions WHERE rowid IN
                    (SELECT rowid FROM sessions WHERE player = ?1 ORDER BY rowid DESC LIMIT -1 OFFSET ?2))",
                 {player, kSessionsPerPlayer});
    return ticket;
}

Json IsoTime(const Json& seconds) {
    return seconds.IsNull() ? seconds
                            : Json(engine::DateTime::FromUnixSeconds(seconds.AsDouble()).ToIso());
}

}  // namespace corvane::services
