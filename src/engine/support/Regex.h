#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

/// Regular expressions over UTF-8, with a limit on the work that one match may take.
/// A pattern that is not valid throws.
class Regex {
public:
    static bool IsMatch(std::string_view text, std::string_view pattern) {
        return Match(text, pattern).has_value();
    }
    /// The first match anywhere in the text, followed by its groups.
    static std::optional<std::vector<std::string>> Match(std::string_view text,
                                                         std::string_view pattern);
    /// Replaces every match; "$1" stands for a group.
    static std::string Replace(std::string_view text, std::string_view pattern,
                               std::string_view replacement);
};

}  // namespace corvane::engine
