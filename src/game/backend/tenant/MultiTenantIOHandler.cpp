/*
 * Builds the shared envelope and checks it, leaving two gaps for subclasses: GetData asks Fields
 * for what goes under "data", and Validate ends by handing that merged "data" to ValidateFields.
 * Both outer methods are final, so a handler varies its own fields while the user part stays the
 * same. HandleResponse logs successes as well as failures.
 */
#include "game/backend/tenant/MultiTenantIOHandler.h"

#include "game/backend/api/CoreConfig.h"

namespace corvane::backend {

REGISTER(MultiTenantIOHandler);

void MultiTenantIOHandler::HandleResponse(const std::string& apiName, bool status,
                                          const ApiAnswer& answer) {
    Log::Info(apiName, status ? "status: Success" : "status: Fail, Res: " + Describe(answer));
}

// base is taken by value, so the caller's object stays as it was. Nested objects are replaced
// whole, not merged.
Json MultiTenantIOHandler::Merged(Json base, const Json& over) {
    for (const auto& [key, value] : over.Members()) base[key] = value;
    return base;
}

Json MultiTenantIOHandler::GetData(const Json& customData) const {
    const auto config = Resources::Only<CoreConfig>();
    const auto user = Resources::Only<ApiUserInfo>();
    const Json game =
        Json::Object({{"gameCode", config->gameId}, {"environment", ToJson(config->environment)}});
    // Fields are merged second, so a "gameCode" among them would replace the configured one.
    return Json::Object({{"user", Json::Object({{"id", user->Id()}, {"type", ToJson(user->type)}})},
                         {"data", Merged(game, Fields(customData))}});
}

void MultiTenantIOHandler::Validate(const Json& payload, PayloadCheck& check) const {
    check.CheckString(payload["user"], "id");
    check.CheckEnumValue<UserTypes>(payload["user"], "type", true, {UserTypes::Player});
    check.CheckString(payload["data"], "gameCode");
    check.CheckEnum<Environments>(payload["data"], "environment");
    ValidateFields(payload["data"], check);
}

}  // namespace corvane::backend
