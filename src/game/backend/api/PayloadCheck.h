#pragma once

#include <algorithm>

#include "engine/Engine.h"

namespace corvane::backend {

/// Checks the members of a payload. Each check says whether it passed, and otherwise notes one
/// line.
class PayloadCheck {
public:
    bool CheckBasicValidation(const Json& data, const std::string& key);
    /// An object with members.
    bool CheckObjectKey(const Json& data, const std::string& key);
    bool CheckCollectionKey(const Json& data, const std::string& key);
    bool CheckTextCollectionKey(const Json& data, const std::string& key);
    /// Not empty.
    bool CheckString(const Json& data, const std::string& key);

    /// A member's exact name or number.
    template <NamedEnum E>
    std::optional<E> CheckEnum(const Json& data, const std::string& key) {
        const auto value = CheckEnumIn(data, key, TableOf<E>(), typeid(E));
        return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
    }
    /// One of `values`, or with `isValid` false none of them.
    template <NamedEnum E>
    bool CheckEnumValue(const Json& data, const std::string& key, bool isValid,
                        const std::vector<E>& values) {
        const auto value = CheckEnum<E>(data, key);
        return value &&
               Require(values.empty() || (std::ranges::count(values, *value) > 0) == isValid,
                       key + " does not contain valid enum value for Api Execution.");
    }

    bool Require(bool holds, const std::string& problem);

    std::vector<std::string> problems;

private:
    std::optional<std::int64_t> CheckEnumIn(const Json& data, const std::string& key,
                                            const EnumTable& table, const std::type_info& type);
};

}  // namespace corvane::backend
