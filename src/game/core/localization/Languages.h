#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/reflect/Enum.h"

namespace corvane::core {

/// The names are stored in the preferences, the numbers in the player's record.
ENUM(Languages, None = -1, English = 0, Spanish = 1, German = 2, Italian = 3, French = 4,
     Japanese = 7, Russian = 8, Portuguese = 9, Korean = 10);

/// The two letters in the names of a language's text files; empty for `None`.
std::string_view CodeOf(Languages language);
std::optional<Languages> LanguageOfCode(std::string_view code);

/// The plural form that a language gives a whole count: "one", "few", "many" or "other".
std::string_view PluralFormOf(Languages language, long long count);
/// Every form a language's counted texts need, "other" last.
std::span<const std::string_view> PluralFormsOf(Languages language);

}  // namespace corvane::core
