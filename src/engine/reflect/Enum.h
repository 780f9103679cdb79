#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Declares an `enum class` whose names can be read from content and printed:
/// `ENUM(Mood, Happy, Calm = 5, Angry);`. Values are number literals or `1 << n`.
#define ENUM(Name, ...) ZIVODUV_ENUM([[maybe_unused]] constexpr, Name, __VA_ARGS__)
/// The same inside a class.
#define MEMBER_ENUM(Name, ...) ZIVODUV_ENUM(friend constexpr, Name, __VA_ARGS__)

#define ZIVODUV_ENUM(Prefix, Name, ...)                         \
    enum class Name { __VA_ARGS__ };                            \
    Prefix const char* SpellEnum(Name) { return #__VA_ARGS__; } \
    static_assert(true)

namespace corvane::engine {

/// The names and values of one enumeration.
class EnumTable {
public:
    struct Entry {
        std::string name;
        std::int64_t value;
    };

    explicit EnumTable(std::string_view spelling);

    const std::vector<Entry>& Entries() const { return entries; }
    /// The name of a value, or its digits if it has none.
    std::string NameOf(std::int64_t value) const;
    /// Takes a name in any case (hyphens are ignored), a number, or flags joined by '|'.
    std::optional<std::int64_t> Parse(std::string_view text) const;

private:
    std::vector<Entry> entries;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    SpellEnum(value);
};

template <NamedEnum E>
const EnumTable& TableOf() {
    static const EnumTable table(SpellEnum(E{}));
    return table;
}

template <NamedEnum E>
std::string EnumName(E value) {
    return TableOf<E>().NameOf(static_cast<std::int64_t>(value));
}

template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    const auto value = TableOf<E>().Parse(text);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : TableOf<E>().Entries()) values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace corvane::engine
