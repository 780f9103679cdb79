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
    /// In lower case, with every bad word starred out.
    std::string AppendProfaneWords(std::string_view text) const;
    /// The same, but the rest keeps its case.
    std::string AppendProfaneWordsClanDescription(std::string text) const;

private:
    std::vector<std::string> badWords;
};

/// The regular expressions of a text file, one to a line.
class BatchRegexValidator {
public:
    explicit BatchRegexValidator(std::string_view textAsset);
    /// True if none of them matches.
    bool IsValid(std::string_view text) const;
    std::string Replace(std::string text, std::string_view replacement) const;

private:
    std::vector<std::string> patterns;
};

/// Whether it passes the pattern and is either friendly or the name the player has already.
bool IsAcceptableName(std::string_view name);

/// The name of the player's account if it will do, else "Guest" and four characters.
std::string GetDefaultPlayerName();

}  // namespace corvane::profile
