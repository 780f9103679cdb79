/*
 * Files values under lowercased keys, so "Score" and "score" reach the same entry. The header's
 * templates do the casting: GetValue goes through Require and throws, while TryGetValue goes
 * through Find and gives an empty optional.
 */
#include "game/core/signals/BaseSignalMetaData.h"

#include <stdexcept>

#include "engine/support/Strings.h"
#include "game/core/Core.h"

namespace corvane::core {

void BaseSignalMetaData::AddUpdateValue(std::string_view key, std::any value) {
    metaContainer[ToLower(key)] = std::move(value);
}

bool BaseSignalMetaData::TrySetValue(std::string_view key, std::any value) {
    // An existing key keeps its old value, and second is then false.
    return metaContainer.try_emplace(ToLower(key), std::move(value)).second;
}

const std::any* BaseSignalMetaData::Find(std::string_view key) const {
    const auto found = metaContainer.find(ToLower(key));
    // std::any_cast of a null pointer gives null, so a missing key and a wrong type look the same
    // to TryGetValue.
    return found == metaContainer.end() ? nullptr : &found->second;
}

const std::any& BaseSignalMetaData::Require(std::string_view key) const {
    if (const std::any* value = Find(key)) return *value;
    throw std::out_of_range("The requested key-" + ToLower(key) + " is not part of the meta data.");
}

void BaseSignalMetaData::ThrowWrongType(const std::type_info& type) {
    throw std::invalid_argument("The requested object is not of the type-" + ShortTypeName(type) +
                                ".");
}

}  // namespace corvane::core
