/*
 * Checks player names against a fixed pattern and a list of refused words, and rewrites text with
 * a list of patterns. Both lists are read from text assets on construction, through one shared
 * reader, and later calls use the copies in memory.
 */
#include "game/profile/NameRules.h"

#include <algorithm>

#include "engine/assets/ContentIndex.h"
#include "engine/support/Regex.h"
#include "engine/support/Strings.h"

namespace corvane::profile {

using namespace engine;

namespace {

// The ranges shut out all ASCII but digits and letters; \z, unlike $, also refuses a line break
// after the last character.
constexpr char kNamePattern[] =
    R"(^[^\u0000-\u002F\u003A-\u0040\u005B-\u0060\u007B-\u007F]{3,15}\z)";

std::vector<std::string> LinesOf(std::string_view textAsset) {
    const auto file = ContentIndex::Find(textAsset, ".txt");
    if (!file) throw ContentError("There is no text file \"" + std::string(textAsset) + "\"");
    std::vector<std::string> lines;
    for (const std::string& line : Split(ContentIndex::Read(*file), '\n')) {
        // A blank line kept as a bad word would be found in every name and refuse them all.
        if (!IsBlank(line)) lines.push_back(Trim(line));
    }
    return lines;
}

}  // namespace

bool PassesNamePattern(std::string_view name) { return Regex::IsMatch(name, kNamePattern); }

PlayerProfanityFilter::PlayerProfanityFilter() : badWords(LinesOf("Profile/BadWords")) {
    for (std::string& word : badWords) word = ToLower(word);
}

bool PlayerProfanityFilter::IsValidName(std::string_view name) const {
    const std::string lower = ToLower(name);
    return std::ranges::none_of(badWords,
                                [&](const std::string& word) { return Contains(lower, word); });
}

BatchRegexValidator::BatchRegexValidator(std::string_view textAsset)
    : patterns(LinesOf(textAsset)) {}

std::string BatchRegexValidator::Replace(std::string text, std::string_view replacement) const {
    // Each pattern works on the result of the one before, so the order of the lines matters.
    for (const std::string& pattern : patterns) text = Regex::Replace(text, pattern, replacement);
    return text;
}

}  // namespace corvane::profile
