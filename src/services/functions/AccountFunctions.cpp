// The account id and e-mail address that follow a player from one device to the next.

#include "services/cloud/UserData.h"
#include "services/functions/CloudFunction.h"

namespace corvane::services {
namespace {

constexpr const char* kKey = "CvId";

const CloudFunction set("SetCVIdData", [](const Call& call) {
    const Json& account = call.body["data"][kKey];
    if (!account.IsObject()) Refuse(Code::InvalidParams, "data must hold CvId.");
    // The shelf holds texts, so the account object is stored as its JSON dump, which GetCVIdData
    // parses again.
    const Json values = Json::Object({{kKey, account.Dump()}});
    return Json::Object({{"DataVersion", WriteUserData(call.database, call.player,
                                                       DataKind::ReadOnly, values, false)}});
});

const CloudFunction get("GetCVIdData", [](const Call& call) {
    Json reply = ReadUserData(call, call.player, DataKind::ReadOnly, {kKey});
    reply["PlayFabId"] = call.player;
    // A player who has stored no account gets the reply without the key, and there is nothing to
    // parse.
    if (reply["Data"].Contains(kKey)) {
        // A reference into the reply: the assignment below replaces the text with the parsed
        // object in place.
        Json& value = reply["Data"][kKey]["Value"];
        value = Json::Parse(value.AsString());
    }
    return reply;
});

}  // namespace
}  // namespace corvane::services
