/*
 * Turns numbers into short display text, splits separated data into pieces, and wraps text in rich
 * text tags. The functions keep no state of their own, but the short number form depends on the
 * player's decimal mark.
 */
#include "game/core/helpers/TextHelpers.h"

#include "engine/support/MathUtil.h"
#include "engine/support/Strings.h"
#include "game/core/Core.h"

namespace corvane::core {

std::string FormatNumber(std::uint64_t number) {
    constexpr std::pair<double, char> kUnits[] = {{1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}};
    // Units run from largest to smallest, so the first that fits is the right one: 1500 skips T, B
    // and M, and 1500 / 1e3 gives "1.5K".
    for (const auto& [unit, letter] : kUnits) {
        // "3.45K", and "3,45K" where the player's language writes a decimal comma.
        if (number >= unit)
            return Replace(Format("{0:0.##}", number / unit), ".", PlayerDecimalMark()) + letter;
    }
    return std::to_string(number);
}

std::string FormatWithComma(std::int64_t number) { return ToString(number, "n0"); }

std::string RemoveDecimalIfZero(std::string_view text) {
    return text.ends_with(".00") ? Replace(text, ".00", "") : std::string(text);
}

std::vector<std::string> SplitItemToList(std::string_view data, char separator) {
    std::vector<std::string> pieces = Split(data, separator);
    std::erase_if(pieces, IsBlank);
    return pieces;
}

std::vector<int> SplitItemToIntList(std::string_view data, char separator) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(data, separator)) {
        // A piece that does not parse is dropped, not read as 0, so later numbers move up: "4,x,7"
        // gives 4 and 7.
        if (const auto number = ParseInt(piece)) numbers.push_back(*number);
    }
    return numbers;
}

std::string ToColoredString(std::string_view text, Color color) {
    // Clamping keeps each channel within two hex digits: 0.2 becomes 51, written "33", and
    // anything above 1 becomes "FF".
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("<color=#{1:X2}{2:X2}{3:X2}{4:X2}>{0}</color>", text, byte(color.r),
                  byte(color.g), byte(color.b), byte(color.a));
}

std::string WithTextStyle(std::string_view text, std::string_view font, std::string_view material,
                          std::string_view color) {
    std::string inner =
        color.empty() ? std::string(text) : Format("<color={1}>{0}</color>", text, color);
    // The colour tag is already innermost here. A material given with a font becomes an attribute
    // of the font tag, and gets a tag of its own only without one.
    if (font.empty() && material.empty()) return inner;
    if (material.empty()) return Format("<font=\"{1}\">{0}</font>", inner, font);
    if (font.empty()) return Format("<material=\"{1}\">{0}</material>", inner, material);
    return Format("<font=\"{1}\" material=\"{2}\">{0}</font>", inner, font, material);
}

}  // namespace corvane::core
