/*
 * Runs ICU regular expressions over UTF-8 text by converting to ICU's UTF-16 strings and back.
 * Both calls build a fresh `Search`, which compiles the pattern and throws on a bad one.
 */
#include "engine/support/Regex.h"

#include <unicode/regex.h>

#include <stdexcept>

namespace corvane::engine {

namespace {

constexpr int kMostSteps = 500;

icu::UnicodeString Wide(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string Narrow(const icu::UnicodeString& text) {
    std::string result;
    return text.toUTF8String(result);
}

struct Search {
    Search(std::string_view text, std::string_view pattern)
        : text(Wide(text)), matcher(Wide(pattern), this->text, 0, status) {
        if (U_FAILURE(status)) throw std::invalid_argument("bad pattern " + std::string(pattern));
        matcher.setTimeLimit(kMostSteps, status);
    }

    // Members are initialised in this order: the matcher writes `status` and keeps a reference to
    // `text`, so both must come before it.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    icu::RegexMatcher matcher;
};

}  // namespace

std::optional<std::vector<std::string>> Regex::Match(std::string_view text,
                                                     std::string_view pattern) {
    Search search(text, pattern);
    // A search stopped by the step limit also ends here, as no match.
    if (!search.matcher.find(search.status)) return std::nullopt;
    std::vector<std::string> groups;
    // `groupCount` leaves out group 0, the whole match, hence `<=`. For `(a)(b)?` on "a" the
    // result is "a", "a" and an empty string.
    for (int group = 0; group <= search.matcher.groupCount(); ++group) {
        groups.push_back(Narrow(search.matcher.group(group, search.status)));
    }
    return groups;
}

std::string Regex::Replace(std::string_view text, std::string_view pattern,
                           std::string_view replacement) {
    Search search(text, pattern);
    const auto result = search.matcher.replaceAll(Wide(replacement), search.status);
    // On failure the text comes back as it was, for instance when the limit is hit or
    // `replacement` names a group that the pattern lacks.
    return U_FAILURE(search.status) ? std::string(text) : Narrow(result);
}

}  // namespace corvane::engine
