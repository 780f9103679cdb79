#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/reflect/Serialize.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::persistence {

/// How the store makes, copies and spells the values of one type.
struct StoredType {
    enum class Form { Json, Text, Bool, Date };

    template <class T>
    static const StoredType& Of() {
        static const StoredType type{
            typeid(T), *engine::CodecOf<T>(),
            std::is_same_v<T, std::string>        ? Form::Text
            : std::is_same_v<T, bool>             ? Form::Bool
            : std::is_same_v<T, engine::DateTime> ? Form::Date
                                                  : Form::Json,
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
            []([[maybe_unused]] void* value) -> SyncableData* {
                if constexpr (std::is_base_of_v<SyncableData, T>) return static_cast<T*>(value);
                return nullptr;
            }};
        return type;
    }

    std::string ToText(const void* value) const;
    /// Throws if the text is not a value of this type.
    std::shared_ptr<void> FromText(const std::string& text) const;

    const std::type_info& id;
    const engine::Codec& codec;
    Form form;
    std::shared_ptr<void> (*make)();
    SyncableData* (*asSyncable)(void* value);
};

}  // namespace corvane::persistence
