/*
 * Turns dotted text into a list of numbers, and orders two lists number by number.
 */
#include "engine/support/Version.h"

#include "engine/support/Strings.h"

namespace corvane::engine {

std::optional<Version> Version::TryParse(std::string_view text) {
    Version version;
    for (const std::string& piece : Split(text, '.')) {
        const auto number = ParseInt(piece);
        // An empty piece fails too, so "1..2" and empty text are no versions.
        if (!number || *number < 0) return std::nullopt;
        version.numbers.push_back(*number);
    }
    return version;
}

std::strong_ordering Version::operator<=>(const Version& other) const {
    std::vector<int> mine = numbers;
    std::vector<int> theirs = other.numbers;
    // 1.2 is padded to 1.2.0, on copies.
    mine.resize(std::max(mine.size(), theirs.size()));
    theirs.resize(mine.size());
    return mine <=> theirs;
}

}  // namespace corvane::engine
