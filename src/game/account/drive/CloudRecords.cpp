// `expect [not] cloud KEY POINTER JSON`: like `expect record`, for the player's save in the cloud.
#include "game/account/save/ReadWriteManager.h"
#include "game/core/drive/Driver.h"

namespace corvane::drive {
namespace {

Json Fetch(Driver& driver, const std::string& key) {
    // The slot is shared with the callback, so an answer that arrives after this function has left
    // still writes to live memory. Text that does not parse fills it with an empty Json, which
    // counts as an answer.
    const auto answer = std::make_shared<std::optional<Json>>();
    const auto keep = [answer, key](const persistence::CloudValues& values) {
        *answer = Json::TryParse(values.ValueOr(key)).value_or(Json());
    };
    account::ReadWriteManager::ReadUserOrFriendData("", {key}, keep, {});
    driver.Require([&] { return answer->has_value(); }, "the cloud does not answer");
    return **answer;
}

// Passes when "found and equal" matches IsWanted. A missing member is no match, so `expect not
// cloud` accepts it and `expect cloud` fails.
template <bool IsWanted>
void ExpectCloud(Driver& driver, const Arguments& arguments) {
    const Json record = Fetch(driver, arguments.Word(0));
    const Json* value = record.At(arguments.Word(1));
    if ((value && *value == Json::Parse(arguments.Rest(2))) == IsWanted) return;
    throw Failure(value ? "it is " + value->Dump() : "there is no such record or member");
}

const Command expectCloud("expect cloud", &ExpectCloud<true>);
const Command expectNotCloud("expect not cloud", &ExpectCloud<false>);

}  // namespace
}  // namespace corvane::drive
