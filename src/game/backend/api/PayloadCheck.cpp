/*
 * Gathers the problems of a payload as text, so that several can be reported together. Checks of a
 * key start, directly or through another check, with `CheckBasicValidation` and stop at their
 * first failed step. One check therefore adds at most one line, and its later steps can rely on
 * the key being there and not null.
 */
#include "game/backend/api/PayloadCheck.h"

namespace corvane::backend {
namespace {

// A string gives its bare text without JSON quotes, so the number 2 and the string "2" both become
// 2.
std::string TextOf(const Json& value) { return value.IsString() ? value.AsString() : value.Dump(); }

}  // namespace

bool PayloadCheck::Require(bool holds, const std::string& problem) {
    if (!holds) problems.push_back(problem);
    return holds;
}

bool PayloadCheck::CheckBasicValidation(const Json& data, const std::string& key) {
    return Require(data.Contains(key),
                   key + " information required to to perform Api Execution.") &&
           Require(!data[key].IsNull(),
                   "Null value is not allowed for " + key + " while perform Api Execution.");
}

bool PayloadCheck::CheckObjectKey(const Json& data, const std::string& key) {
    return CheckBasicValidation(data, key) &&
           Require(!data[key].Members().empty(), key + " has Empty data object.");
}

bool PayloadCheck::CheckCollectionKey(const Json& data, const std::string& key) {
    return CheckBasicValidation(data, key) &&
           Require(data[key].IsArray(), key + " is not a collection.");
}

bool PayloadCheck::CheckTextCollectionKey(const Json& data, const std::string& key) {
    if (!CheckCollectionKey(data, key)) return false;
    const auto& items = data[key].Items();
    // An empty collection passes. For ["a", 5, "b"] the search stops at 5, and index 1 is
    // reported.
    const auto wrong = std::ranges::find_if_not(items, &Json::IsString);
    // The message is built even when all items pass; its index is then the size of the collection,
    // and `Require` drops the text.
    return Require(wrong == items.end(), Format("Item  at {0} of {1} is not valid value as String.",
                                                wrong - items.begin(), key));
}

bool PayloadCheck::CheckString(const Json& data, const std::string& key) {
    return CheckBasicValidation(data, key) &&
           Require(data[key].IsString(), key + " is not valid string.") &&
           Require(!data[key].AsString().empty(),
                   key + " has empty string value, which are not allowed.");
}

// Accepts an entry's name, case included, or its number in decimal. With an entry `Staging` of
// value 1, the inputs "Staging", 1 and "1" all give 1, while "staging" notes a problem. The first
// matching entry wins.
std::optional<std::int64_t> PayloadCheck::CheckEnumIn(const Json& data, const std::string& key,
                                                      const EnumTable& table,
                                                      const std::type_info& type) {
    if (!CheckBasicValidation(data, key)) return std::nullopt;
    const std::string text = TextOf(data[key]);
    for (const auto& entry : table.Entries()) {
        if (text == entry.name || text == std::to_string(entry.value)) return entry.value;
    }
    problems.push_back(text + " is not valid option for " + ShortTypeName(type) + ".");
    return std::nullopt;
}

}  // namespace corvane::backend
