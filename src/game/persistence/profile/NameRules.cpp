/*
 * Judges player names and supplies a default one. Word lists and patterns come from text assets
 * through LinesOf when a filter or validator is constructed. IsAcceptableName tries the fixed
 * pattern first and builds the word filter only for a name that differs from the saved one.
 * GetDefaultPlayerName puts the account name through that same test before it falls back to a
 * guest name.
 */
#include "game/persistence/profile/NameRules.h"

#include <algorithm>

#include "engine/assets/ContentIndex.h"
#include "engine/support/Random.h"
#include "engine/support/Regex.h"
#include "engine/support/Strings.h"
#include "game/core/Core.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/persistence/records/PlayerProfile.h"
#include "platform/cloud/Cloud.h"

namespace corvane::profile {

using namespace engine;

namespace {

// The excluded ranges leave digits, Latin letters and anything above U+007F, so "Ana7" passes
// while "Ana 7" and "Al" fail.
constexpr char kNamePattern[] =
    R"(^[^\u0000-\u002F\u003A-\u0040\u005B-\u0060\u007B-\u007F]{3,15}\z)";
constexpr char kGuestName[] = "Guest";
constexpr std::size_t kGuestIdLength = 4;
constexpr int kFirstGuestNumber = 1000;
constexpr int kGuestNumberEnd = 9999;

std::vector<std::string> LinesOf(std::string_view textAsset) {
    const auto file = ContentIndex::Find(textAsset, ".txt");
    if (!file) throw ContentError("There is no text file \"" + std::string(textAsset) + "\"");
    std::vector<std::string> lines;
    for (const std::string& line : Split(ContentIndex::Read(*file), '\n')) {
        // An empty entry would be found in any text and so refuse any name, which is why blank
        // lines are dropped.
        if (!IsBlank(line)) lines.push_back(Trim(line));
    }
    return lines;
}

}  // namespace

bool PassesNamePattern(std::string_view name) { return Regex::IsMatch(name, kNamePattern); }

PlayerProfanityFilter::PlayerProfanityFilter() : badWords(LinesOf("Profile/BadWords")) {
    // IsValidName lowers the name before it searches, so the words must be in lower case too.
    for (std::string& word : badWords) word = ToLower(word);
}

bool PlayerProfanityFilter::IsValidName(std::string_view name) const {
    const std::string lower = ToLower(name);
    return std::ranges::none_of(badWords,
                                [&](const std::string& word) { return Contains(lower, word); });
}

std::string PlayerProfanityFilter::AppendProfaneWords(std::string_view text) const {
    return AppendProfaneWordsClanDescription(ToLower(text));
}

std::string PlayerProfanityFilter::AppendProfaneWordsClanDescription(std::string text) const {
    for (const std::string& word : badWords) {
        if (!Contains(ToLower(text), word)) continue;
        // Counts decoded characters, not bytes: an "é" takes two bytes in UTF-8 but gets one star.
        const std::string stars(DecodeUtf8(word).size(), '*');
        // The word is quoted so that a "." or "*" in it is matched literally, and case is ignored
        // because the text may still hold capitals.
        text = Regex::Replace(text, std::string("(?i)\\Q").append(word).append("\\E"), stars);
    }
    return text;
}

BatchRegexValidator::BatchRegexValidator(std::string_view textAsset)
    : patterns(LinesOf(textAsset)) {}

bool BatchRegexValidator::IsValid(std::string_view text) const {
    return std::ranges::none_of(patterns,
                                [&](auto& pattern) { return Regex::IsMatch(text, pattern); });
}

std::string BatchRegexValidator::Replace(std::string text, std::string_view replacement) const {
    // Patterns run in file order, each on the result of the one before, so a later one can also
    // match inserted replacement text.
    for (const std::string& pattern : patterns) text = Regex::Replace(text, pattern, replacement);
    return text;
}

bool IsAcceptableName(std::string_view name) {
    // The name already held skips the word list but must still fit the pattern.
    return PassesNamePattern(name) && (name == persistence::profileRecord->playerName ||
                                       PlayerProfanityFilter().IsValidName(name));
}

std::string GetDefaultPlayerName() {
    std::string accountName = Fire(AccountNameQuery{}).name;
    if (IsAcceptableName(accountName)) return accountName;
    const std::string id = platform::Cloud::PlayerId();
    if (id.empty())
        return kGuestName +
               ToString(Random::Stream("names").Range(kFirstGuestNumber, kGuestNumberEnd));
    // Takes the end of the id, so "x97F3K" gives "Guest7F3K". The min keeps the start from going
    // below zero when the id is shorter than four characters.
    return kGuestName + id.substr(id.size() - std::min(id.size(), kGuestIdLength));
}

}  // namespace corvane::profile
