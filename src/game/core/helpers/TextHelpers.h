#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/support/Geometry.h"

namespace corvane::core {

/// Short form of a large number: "999", "1.5K", "2B".
std::string FormatNumber(std::uint64_t number);
/// "1,234,567".
std::string FormatWithComma(std::int64_t number);
/// "12.00" becomes "12"; "12.50" stays.
std::string RemoveDecimalIfZero(std::string_view text);

/// The pieces that are not blank, untrimmed.
std::vector<std::string> SplitItemToList(std::string_view data, char separator);
/// The pieces that are whole numbers.
std::vector<int> SplitItemToIntList(std::string_view data, char separator);

/// Wraps rich text in a colour tag.
std::string ToColoredString(std::string_view text, engine::Color color);
/// Wraps rich text in the tags for those of font, material and colour that are named.
std::string WithTextStyle(std::string_view text, std::string_view font, std::string_view material,
                          std::string_view color = {});

}  // namespace corvane::core
