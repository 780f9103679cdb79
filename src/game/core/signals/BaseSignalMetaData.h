#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace corvane::core {

/// A bag of values of any type under keys in any letter case. A value reads back only as the
/// exact type it was stored with.
class BaseSignalMetaData {
public:
    void AddUpdateValue(std::string_view key, std::any value);
    /// Stores it only if the key is new, and says whether it did.
    bool TrySetValue(std::string_view key, std::any value);

    /// Throws if the key is missing or holds another type.
    template <class T>
    const T& GetValue(std::string_view key) const {
        const T* value = std::any_cast<T>(&Require(key));
        if (!value) ThrowWrongType(typeid(T));
        return *value;
    }
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const {
        const T* value = std::any_cast<T>(Find(key));
        return value ? std::optional<T>(*value) : std::nullopt;
    }

private:
    const std::any* Find(std::string_view key) const;
    const std::any& Require(std::string_view key) const;
    [[noreturn]] static void ThrowWrongType(const std::type_info& type);

    std::map<std::string, std::any> metaContainer;
};

}  // namespace corvane::core
