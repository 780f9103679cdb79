#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

/// A dotted version such as "1.12.3". Missing numbers compare as 0.
struct Version {
    static std::optional<Version> TryParse(std::string_view text);

    std::strong_ordering operator<=>(const Version& other) const;
    bool operator==(const Version& other) const { return (*this <=> other) == 0; }

    std::vector<int> numbers;
};

}  // namespace corvane::engine
