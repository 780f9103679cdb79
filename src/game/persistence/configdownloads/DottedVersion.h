#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane::persistence {

/// Two to four numbers joined by dots, and nothing else, so it is safe in a path or an address.
/// A missing number ranks below zero: 1.2 is older than 1.2.0.
struct DottedVersion {
    static std::optional<DottedVersion> TryParse(std::string_view text);
    auto operator<=>(const DottedVersion&) const = default;

    std::vector<int> numbers;
};

}  // namespace corvane::persistence
