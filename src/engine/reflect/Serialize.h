#pragma once

#include <optional>
#include <string_view>

#include "engine/reflect/Codec.h"
#include "engine/support/DateTime.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

namespace detail {

#define ZIVODUV_VALUE_CODEC(Type)                                  \
    template <>                                                    \
    void Read<Type>(void* value, const Json& json, const Reader&); \
    template <>                                                    \
    Json Write<Type>(const void* value)

ZIVODUV_VALUE_CODEC(Vec2);
ZIVODUV_VALUE_CODEC(Color);
ZIVODUV_VALUE_CODEC(Rect);
ZIVODUV_VALUE_CODEC(Insets);
ZIVODUV_VALUE_CODEC(DateTime);
ZIVODUV_VALUE_CODEC(TimeSpan);
#undef ZIVODUV_VALUE_CODEC

bool TryRead(std::string_view text, void* value, void (*read)(void*, const Json&, const Reader&));

}  // namespace detail

/// Members in listed order, enums as numbers.
template <class T>
Json ToJson(const T& value) {
    return detail::Write<T>(&value);
}

/// Overwrites what the JSON holds: names in any case, enums by number or name, absent members
/// kept, unknown ones ignored. Throws if a value does not fit.
template <class T>
void ReadJson(const Json& json, T& value) {
    detail::Read<T>(&value, json, Reader{});
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

/// Empty if the text is not JSON, is `null`, or does not fit.
template <class T>
std::optional<T> TryFromJsonText(std::string_view text) {
    T value{};
    if (!detail::TryRead(text, &value, &detail::Read<T>)) return std::nullopt;
    return value;
}

/// Reads authored JSON: an unknown member is an error too.
template <class T>
void ReadContent(const Json& json, T& value) {
    detail::Read<T>(&value, json, Reader{.isContent = true});
}

}  // namespace corvane::engine
