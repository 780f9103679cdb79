/*
 * Turns what is typed on the API test screen into a payload, and the backend's answer into
 * coloured text. Keys pass through CleanKey and the finished rows through BuildPayload; on the way
 * back DescribeAnswer uses MembersOf to bring the different kinds of answer into one JSON shape.
 * The functions keep no state between calls.
 */
#include "game/debug/apitest/ApiTest.h"

#include <algorithm>

namespace corvane::debug {
namespace {

constexpr char kGreen[] = "#2e8b3a";
constexpr char kRed[] = "#c0392b";
constexpr char kCyan[] = "#0a7f96";

std::string Coloured(std::string_view colour, std::string_view text) {
    return Format("<color={0}>{1}</color>", colour, text);
}

/// The answer as members, as the screen reads them; a failure's details under "error".
std::optional<engine::Json> MembersOf(const backend::ApiAnswer& answer) {
    if (const auto* members = std::get_if<engine::Json>(&answer)) {
        // A JSON null counts as no answer, so DescribeAnswer ends with "res: null" even for a
        // successful call.
        if (members->IsNull()) return std::nullopt;
        return *members;
    }
    if (const auto* contract = std::get_if<backend::ErrorContract>(&answer))
        return engine::Json::Object({{"error", ToJson(*contract)}});
    if (const auto* error = std::get_if<platform::CloudError>(&answer))
        return engine::Json::Object({{"error", error->GenerateErrorReport()}});
    // The last alternative is taken without a test: std::get throws for any other, so a kind added
    // to ApiAnswer needs its own branch above.
    const auto& failure = std::get<backend::FunctionExecutionError>(answer);
    return engine::Json::Object({{"error", engine::Json::Object({{"Error", failure.Error},
                                                                 {"Message", failure.Message}})}});
}

}  // namespace

REGISTER(ApiTestCatalog);

std::vector<CustomFieldInfoP> ApiTestCatalog::FieldsOf(std::string_view id) const {
    const auto found = std::ranges::find(apis, id, &ApiTestFields::id);
    return found == apis.end() ? std::vector<CustomFieldInfoP>{} : found->customFields;
}

std::string CleanKey(std::string_view typed) {
    std::string key = Trim(typed);
    // Trimming clears only the ends; this removes the spaces inside, so " player id " becomes
    // "playerid".
    std::erase(key, ' ');
    return key;
}

std::string ButtonLabel(std::string_view id) {
    std::string label(id);
    std::ranges::replace(label, '-', ' ');
    std::ranges::replace(label, '_', ' ');
    return label;
}

engine::Json BuildPayload(const std::vector<std::pair<std::string, std::string>>& rows) {
    engine::Json payload = engine::Json::Object();
    for (const auto& [key, value] : rows) {
        // Values go in as JSON strings whatever the row's type: 5 typed in an integer row is sent
        // as "5".
        if (!key.empty()) payload[key] = value;
    }
    return payload;
}

std::string DescribeAnswer(bool isSuccess, const backend::ApiAnswer& answer) {
    const char* colour = isSuccess ? kGreen : kRed;
    std::string text =
        Coloured(colour, Format("Success: {0}", isSuccess ? "True" : "False")) + "\n\n";
    auto members = MembersOf(answer);
    if (!members) return text + Coloured(kRed, "res: null");
    if (!members->IsObject()) return text + Coloured(kCyan, "res: " + members->Dump());
    const char* detailKey = isSuccess ? "data" : "error";
    if (const engine::Json* detail = members->Find(detailKey)) {
        text += Coloured(colour, std::string(detailKey) + ": " + detail->Dump(2)) + "\n\n";
        // Removed only after it has been dumped, as detail points into members. A success with
        // {"data": {"a": 1}, "code": 200} thus shows data in green and then just the code under
        // "res".
        members->Remove(detailKey);
    }
    return text + Coloured(kCyan, "res: " + members->Dump(2));
}

}  // namespace corvane::debug
