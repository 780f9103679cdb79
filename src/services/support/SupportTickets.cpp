// Customer support's tickets: a player files one and reads their own, newest first, with support's
// answer to each that has one. Each is kept in the services' database, and checked before it is:
// the caller is the one that the session proves, the address reads as one, and every text has a
// bound. Support answers in the operator's `support-answers.json`, an object from a ticket's
// number to the answer's text.

#include "engine/support/EmailAddress.h"
#include "services/Database.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services::support {

namespace {

constexpr int kBadInput = 1;
constexpr int kTooMany = 8;
constexpr std::size_t kLongestSubject = 200;
constexpr std::size_t kLongestBody = 8000;
constexpr std::size_t kLongestAddress = 254;
constexpr std::size_t kMostTags = 20;
/// Tickets a player may file in a day; more are refused.
constexpr int kTicketsPerDay = 20;
constexpr int kTicketsShown = 50;

const Schema schema(
    "CREATE TABLE IF NOT EXISTS supportTickets (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT "
    "NOT NULL, subject TEXT NOT NULL, body TEXT NOT NULL, email TEXT NOT NULL, tags TEXT NOT NULL, "
    "created INTEGER NOT NULL, status TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS supportTicketsByPlayer ON supportTickets (player, created);");

std::string Bounded(const Json& value, std::size_t longest, const char* what) {
    if (!value.IsString() || value.AsString().empty())
        throw Fault{kBadInput, std::string("No ") + what + "."};
    if (value.AsString().size() > longest)
        throw Fault{kBadInput, std::string("The ") + what + " is too long."};
    return value.AsString();
}

Json Submit(const Call& call) {
    const Json& inputs = call.body;
    const std::string subject = Bounded(inputs["subject"], kLongestSubject, "subject");
    const std::string body = Bounded(inputs["body"], kLongestBody, "message");
    const std::string email = Bounded(inputs["email"], kLongestAddress, "address");
    if (!engine::IsEmailAddress(email)) throw Fault{kBadInput, "The address is not one."};
    Json tags = Json::Array();
    if (inputs["tags"].IsArray()) {
        for (const Json& tag : inputs["tags"].Items()) {
            if (tags.Size() == kMostTags) break;
            tags.Push(Bounded(tag, Call::kLongestText, "tag"));
        }
    }
    const std::int64_t now = Now();
    const Json recent = call.database.Value(
        "SELECT COUNT(*) FROM supportTickets WHERE player = ?1 AND created > ?2",
        {call.player, now - 86400});
    if (recent.AsInt() >= kTicketsPerDay) throw Fault{kTooMany, "Too many tickets today."};
    call.database.Run(
        "INSERT INTO supportTickets (player, subject, body, email, tags, created, status) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'open')",
        {call.player, subject, body, email, tags, now});
    const Json id = call.database.Value("SELECT last_insert_rowid()");
    return Json::Object(
        {{"error", nullptr},
         {"data",
          Json::Object({{"id", id}, {"subject", subject}, {"created", now}, {"status", "open"}})}});
}

Json Tickets(const Call& call) {
    const Json answers = call.services.OperatorFile("support-answers.json");
    Json tickets = Json::Array();
    for (Json row : call.database.Rows(
             "SELECT id, subject, created, status FROM supportTickets WHERE player = ?1 "
             "ORDER BY created DESC, id DESC LIMIT ?2",
             {call.player, kTicketsShown})) {
        const Json& answer = answers[std::to_string(row["id"].AsInt())];
        if (answer.IsString() && !answer.AsString().empty()) {
            row["status"] = Json("answered");
            row["answer"] = Json(answer.AsString().substr(0, kLongestBody));
        }
        tickets.Push(row);
    }
    return Json::Object({{"error", nullptr}, {"data", tickets}});
}

const CloudFunction functions[] = {{"SubmitSupportTicket", &Submit},
                                   {"GetSupportTickets", &Tickets}};

}  // namespace

}  // namespace corvane::services::support
