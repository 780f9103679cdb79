/*
 * Turns a caller's data into a checked payload, and answers into analytics signals.
 * `ValidateAndGetData` fixes the order, first `GetData` and then `Validate`, and subclasses
 * override the steps.
 */
#include "game/backend/api/IOHandler.h"

#include "game/core/Core.h"

namespace corvane::backend {

REGISTER(IOHandler);

std::optional<Json> IOHandler::ValidateAndGetData(const Json& customData) const {
    Json payload = GetData(customData);
    // `Validate` returns nothing; a payload is valid exactly when no problem was noted.
    PayloadCheck check;
    Validate(payload, check);
    if (check.problems.empty()) return payload;
    Log::Warning("Api", Join(check.problems, "\n"));
    return std::nullopt;
}

Json IOHandler::GetData(const Json& customData) const {
    return customData.IsNull() ? Json::Object() : customData;
}

void IOHandler::HandleResponse(const std::string& apiName, bool status, const ApiAnswer& answer) {
    // The order of the entries matters. Cloud errors and error contracts add source, code and text
    // to the first two; other answers, a `FunctionExecutionError` among them, leave it at two.
    std::vector<std::string> attrib{apiName, status ? "Success" : "Fail"};
    if (const auto* error = std::get_if<platform::CloudError>(&answer)) {
        attrib.insert(attrib.end(), {"Playfab", EnumName(error->Error), error->ErrorMessage});
    } else if (const auto* contract = std::get_if<ErrorContract>(&answer)) {
        attrib.insert(attrib.end(),
                      {"AzureFunction", std::to_string(contract->faultContractCode.Code),
                       contract->message.custom});
    }
    Fire(ApiAnalyticsSignal{"backend_api", attrib});
}

}  // namespace corvane::backend
