#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Fields.h"
#include "engine/support/Format.h"

namespace corvane::core {

/// Fired on the signal bus once another language is in force.
struct OnLanguageChanged {};

/// A key with the text to show when it has no translation.
struct LocalizedString {
    std::string Text;
    std::string Key;
    FIELDS(Text, Key)
};

/// The text of a key in the current language, else in English, else the key itself.
std::string Localize(std::string_view key);
std::string Localize(const LocalizedString& text);
std::string LocalizeOr(std::string_view key, std::string_view fallback);

/// The same with `{0}`, `{1}`... filled in.
template <class First, class... Rest>
std::string Localize(std::string_view key, const First& first, const Rest&... rest) {
    return engine::Format(Localize(key), first, rest...);
}

}  // namespace corvane::core
