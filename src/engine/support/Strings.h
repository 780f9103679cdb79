#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

/// Case is folded for ASCII letters only.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

std::string Trim(std::string_view text);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty = false);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

/// The whole text must be the number, give or take white space and a plus sign.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// A broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace corvane::engine
