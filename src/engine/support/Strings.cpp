/*
 * Handles ASCII case, white space, pieces of text, numbers and UTF-8, without regard to the
 * locale. The functions keep no state, and the text they return is a copy that may outlive the
 * view passed in. The number parsers share one template, which trims first and then wants every
 * character left to belong to the number.
 */
#include "engine/support/Strings.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvane::engine {

namespace {

constexpr std::string_view kSpace = " \t\r\n\f\v";

// The bytes of a multi-byte UTF-8 character lie outside both ranges, so they pass through
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <class Number>
std::optional<Number> ParseNumber(std::string_view padded) {
    const std::string text = Trim(padded);
    const char* end = text.data() + text.size();
    Number value{};
    // `from_chars` takes no leading plus, so it is stepped over. "12px" fails because parsing
    // stops before `end`, and a number too large for the type fails through `ec`.
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, value);
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

std::string Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == text.npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(kSpace) == text.npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, so it leaves the text as it is. What was put
    // in is not searched again: "a" may become "aa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty) {
    std::vector<std::string> pieces;
    // With `<=`, a separator at the end still yields a last piece: "a," gives "a" and "". Empty
    // text gives one empty piece, or none with `dropEmpty`.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || !dropEmpty) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        // Compares addresses, not values, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) result += separator;
        result += piece;
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    const auto value = ParseNumber<double>(text);
    // `from_chars` also reads "inf" and "nan", which are refused here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 character = 0;
        U8_NEXT_OR_FFFD(text.data(), at, length, character);
        characters += static_cast<char32_t>(character);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    // Room for the longest encoding of each character, because the append below checks no bounds.
    std::string text(characters.size() * U8_MAX_LENGTH, '\0');
    std::size_t length = 0;
    for (const char32_t character : characters) U8_APPEND_UNSAFE(text.data(), length, character);
    text.resize(length);
    return text;
}

}  // namespace corvane::engine
