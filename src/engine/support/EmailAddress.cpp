/*
 * Judges the shape of a typed address by splitting it at the first "@" and testing the characters
 * on each side, without looking anything up.
 */
#include "engine/support/EmailAddress.h"

#include <algorithm>

namespace corvane::engine {

namespace {

// Plain ASCII ranges, so the answer does not hang on the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsEmailAddress(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    const auto isLocal = [](char c) {
        return IsLetter(c) || IsDigit(c) || c == '-' || c == '_' || c == '.';
    };
    const auto isDomain = [](char c) { return IsLetter(c) || IsDigit(c) || c == '-' || c == '.'; };
    // The domain's first two letters and its last two may not share a character.
    return local.size() >= 2 && IsLetter(local[0]) && std::ranges::all_of(local, isLocal) &&
           domain.size() >= 4 && std::ranges::all_of(domain, isDomain) && IsLetter(domain[0]) &&
           IsLetter(domain[1]) && IsLetter(domain[domain.size() - 2]) && IsLetter(domain.back());
}

}  // namespace corvane::engine
