/*
 * Runs functions that clients call by name, and stores named objects that clients can read. Static
 * CloudFunction objects enter their handlers in one table, where Execute looks up each request's
 * name; KeptOfExecuted later uses the same entry to shrink the answer held for a resend. Refusals
 * thrown as Fault become part of an ordinary answer, after a rollback. SetEntityObject writes the
 * rows that GetObjects reads back.
 */
#include "services/functions/CloudFunction.h"

#include <map>

#include "engine/support/Files.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Paths.h"

namespace corvane::services {
namespace {

constexpr int kValidationError = 10;

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS entityObjects (type TEXT, id TEXT, name TEXT, object TEXT, PRIMARY KEY (type, id, name));)");

// A table entry: the handler, and the optional step that reduces its result for a resend. A null
// `kept` means that the whole answer is kept.
struct Function {
    ClientCall::Handler run;
    ClientCall::Kept kept;
};

// The table is a local static, built on first use, because the static objects that register
// functions may be constructed before this file's own statics.
std::map<std::string, Function>& Functions() {
    static std::map<std::string, Function> functions;
    return functions;
}

Json ErrorContractOf(const Call& call, const Fault& fault) {
    return Json::Object({{"mainCode", kValidationError},
                         {"faultContractCode", fault.faultContractCode},
                         {"playerId", call.player},
                         {"message", Json::Object({{"custom", fault.message}})},
                         {"reportTime", Now()}});
}

// An unknown name is answered with "Error" and no "FunctionResult". A Fault is answered under
// "FunctionResult" with an "error" inside it. Exceptions of other types pass through to the
// caller.
Json Execute(const Call& call) {
    const std::string name = call.Text("FunctionName");
    Json answer = Json::Object({{"FunctionName", name}});
    const auto function = Functions().find(name);
    if (function == Functions().end()) {
        answer["Error"] = Json::Object(
            {{"Error", "CloudScriptNotFound"}, {"Message", "There is no function " + name + "."}});
        return answer;
    }
    const engine::CostScope cost([&] { return "function " + name; });
    try {
        answer["FunctionResult"] = function->second.run(call.With(call.body["FunctionParameter"]));
    } catch (const Fault& fault) {
        // The fault ends here and the caller sees a normal return, so the writes made before the
        // throw must be dropped now.
        call.database.RollBack();
        answer["FunctionResult"] = Json::Object({{"error", ErrorContractOf(call, fault)}});
    }
    return answer;
}

// The entity comes from the request, not from the caller, so one player can read another's
// objects. An entity without rows gets an empty "Objects".
Json GetObjects(const Call& call) {
    const Call entity = call.With(call.body["Entity"]);
    Json objects = Json::Object();
    for (const Json& row :
         call.database.Rows("SELECT name, object FROM entityObjects WHERE type = ?1 AND id = ?2",
                            {entity.Text("Type"), entity.Text("Id")})) {
        objects[row["name"].AsString()] = Json::Object(
            {{"ObjectName", row["name"]}, {"DataObject", Json::Parse(row["object"].AsString())}});
    }
    return Json::Object({{"Entity", entity.body}, {"Objects", objects}});
}

/// A function's answer, as a resend needs it: a refusal whole, a result as the function keeps it.
Json KeptOfExecuted(const Json& answer) {
    const auto function = Functions().find(answer["FunctionName"].AsString());
    const Json& result = answer["FunctionResult"];
    // The table's end is tested first, since the entry may only be read once the name is known to
    // be there.
    if (function == Functions().end() || !function->second.kept || !result["error"].IsNull())
        return answer;
    Json kept = answer;
    kept["FunctionResult"] = function->second.kept(result);
    return kept;
}

/// Most functions that change something answer that it is done, with no more than a flag or a
/// number the device learns.
Json DoneShape(const Json& body) {
    return Json::Object(
        {{"FunctionName", body["FunctionName"]},
         {"FunctionResult", Json::Object({{"data", nullptr}, {"error", nullptr}})}});
}

const ClientCall calls[] = {
    {"ExecuteFunction", &Execute, ClientCall::Access::LoggedIn, &KeptOfExecuted, &DoneShape},
    {"ExecuteCloudScript", &Execute, ClientCall::Access::LoggedIn, &KeptOfExecuted, &DoneShape},
    {"GetObjects", &GetObjects}};

}  // namespace

CloudFunction::CloudFunction(const std::string& name, ClientCall::Handler run,
                             ClientCall::Kept kept) {
    // Registering a name again replaces the earlier entry.
    Functions()[name] = {std::move(run), kept};
}

std::vector<std::string> FunctionNames() {
    std::vector<std::string> names;
    for (const auto& [name, run] : Functions()) names.push_back(name);
    return names;
}

Json ServicesContent(const std::string& name, std::string_view fallback) {
    const auto text = engine::ReadFile(engine::Paths::Content() + "/services/" + name + ".json");
    // A file that is absent or does not parse gives way to the fallback. The fallback is parsed on
    // every call, even when the file is good, so it must always be valid JSON.
    return Json::TryParse(text.value_or("")).value_or(Json::Parse(fallback));
}

void SetEntityObject(Database& database, const std::string& entityType, const std::string& entityId,
                     const std::string& name, const Json& object) {
    // Type, id and name form the primary key, so publishing under the same three replaces the
    // whole object; nothing is merged.
    database.Run("REPLACE INTO entityObjects VALUES (?1, ?2, ?3, ?4)",
                 {entityType, entityId, name, object.Dump()});
}

}  // namespace corvane::services
