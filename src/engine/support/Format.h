#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reflect/Enum.h"
#include "engine/support/DateTime.h"

namespace corvane::engine {

/// One value for `Format`: a number, text, bool, enum, date or time span.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            text = value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            text.assign(1, value);
        } else if constexpr (NamedEnum<T>) {
            text = EnumName(value);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            kind = Kind::Integer;
            integer = static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            kind = std::is_same_v<T, float> ? Kind::Float : Kind::Double;
            real = value;
        } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
            kind = std::is_same_v<T, DateTime> ? Kind::Date : Kind::Span;
            integer = value.Ticks();
        } else {
            text = value;
        }
    }

    std::string ToString(std::string_view pattern) const;

private:
    enum class Kind { Text, Integer, Float, Double, Date, Span };

    Kind kind = Kind::Text;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments);

/// Fills in `{0}`, `{0:D2}`, `{0:n0}`, `{0:F1}`, `{0:X2}`, `{0:0.00}`, `{0:0.#}`, `{0:mm\:ss}` or
/// `{0:yyyy-MM-dd}`; `{}` takes the next argument, and `{{` is a brace. A place that has no
/// argument stays as it is written.
template <class... Args>
std::string Format(std::string_view text, const Args&... arguments) {
    return FormatList(text, {FormatArgument(arguments)...});
}

/// The separators of grouped numbers (`n0`, `#,0`), which only the player reads: "12.500" in
/// German. Other patterns keep "." as they are written to files too.
void SetNumberSeparators(std::string_view group, std::string_view decimal);
/// The decimal mark of the player's language, as grouped numbers take it.
const std::string& PlayerDecimalMark();

/// One value by such a pattern: `ToString(12500, "n0")` is "12,500".
inline std::string ToString(const FormatArgument& value, std::string_view pattern = {}) {
    return value.ToString(pattern);
}

}  // namespace corvane::engine
