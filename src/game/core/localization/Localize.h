#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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

/// A counted key's text for `count` in the current language: the form that the count takes there,
/// written under "Key#one", "Key#few", "Key#many" or "Key#other"; a key with no forms is looked up
/// as it stands.
std::string CountedText(std::string_view key, long long count);
/// The same, but `fallback` where the key has no text at all.
std::string CountedText(std::string_view key, long long count, std::string_view fallback);

namespace detail {

/// Remembers how a text was made, so that a screen that shows it when the language changes shows
/// it anew in the other language.
void RememberMade(const std::string& text, std::function<std::string()> remake);

/// A value that outlives the call: texts are copied, numbers kept as they are.
template <class T>
auto Kept(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return value;
    }
}

}  // namespace detail

/// The same with `{0}`, `{1}`... filled in.
template <class First, class... Rest>
std::string Localize(std::string_view key, const First& first, const Rest&... rest) {
    std::string text = engine::Format(Localize(key), first, rest...);
    detail::RememberMade(
        text, [key = std::string(key), first = detail::Kept(first), ... rest = detail::Kept(rest)] {
            return engine::Format(Localize(key), first, rest...);
        });
    return text;
}

/// A counted text with the count as `{0}` and the rest as `{1}`...
template <class... Rest>
std::string LocalizeCount(std::string_view key, long long count, const Rest&... rest) {
    std::string text = engine::Format(CountedText(key, count), count, rest...);
    detail::RememberMade(text, [key = std::string(key), count, ... rest = detail::Kept(rest)] {
        return engine::Format(CountedText(key, count), count, rest...);
    });
    return text;
}

}  // namespace corvane::core
