#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::profile {

/// Three to fifteen characters, of which those in ASCII are letters or digits.
bool PassesNamePattern(std::string_view name);

/// Refuses text that holds a word of `Profile/BadWords.txt`, even inside a longer one.
class PlayerProfanityFilter {
public:
    PlayerProfanityFilter();
    bool IsValidName(std::string_view name) const;

private:
    std::vector<std::string> badWords;
};

/// The regular expressions of a text file, one to a line.
class BatchRegexValidator {
public:
    explicit BatchRegexValidator(std::string_view textAsset);
    std::string Replace(std::string text, std::string_view replacement) const;

private:
    std::vector<std::string> patterns;
};

}  // namespace corvane::profile
