/*
 * Turns numbers, dates and other values into text by short patterns and fills them into the places
 * of a template. FormatList finds each place and hands its pattern to FormatArgument::ToString,
 * which sends patterned decimal numbers through StyleOf for a layout and FormatNumber for the
 * digits. Grouped numbers take the separators that SetNumberSeparators stored last; all others
 * keep a plain point.
 */
#include "engine/support/Format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

/// How the digits of a number are laid out.
struct NumberStyle {
    // Zero when the pattern has no 0 before the point: 0.5 by "#.##" gives ".5".
    int leastWhole = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool isGrouped = false;
};

// The pattern must not be empty, as its first character is read to choose between a letter style
// and a picture such as "0.0#".
NumberStyle StyleOf(std::string_view pattern) {
    constexpr int kMostDigits = 20;
    // The cap bounds the padding and the power of ten that a pattern can ask for. Without a count
    // after the letter, F and N fall back to two decimals.
    const int digits = std::min(ParseInt(pattern.substr(1)).value_or(-1), kMostDigits);
    const int decimals = digits < 0 ? 2 : digits;
    switch (std::toupper(static_cast<unsigned char>(pattern[0]))) {
        case 'D': return {.leastWhole = std::max(digits, 1)};
        case 'F': return {1, decimals, decimals, false};
        case 'N': return {1, decimals, decimals, true};
    }
    const std::string_view whole = pattern.substr(0, pattern.find('.'));
    const std::string_view fraction = pattern.substr(whole.size());
    const auto count = [](std::string_view text, char c) {
        return int(std::ranges::count(text, c));
    };
    // "#,0.0#" gives at least one whole digit, one to two decimals, and grouping.
    return {count(whole, '0'), count(fraction, '0'), count(fraction, '0') + count(fraction, '#'),
            count(whole, ',') > 0};
}

/// Grouped numbers are read by the player, so they take the separators of the player's language.
struct Separators {
    std::string group = ",";
    std::string decimal = ".";
};

// One set of separators serves every caller, and a reference to it shows later changes.
Separators& GroupedSeparators() {
    static Separators separators;
    return separators;
}

std::string FormatNumber(long double value, const NumberStyle& style) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const long double scale = std::pow(10.0L, style.mostDecimals);
    const long double rounded = std::round(std::abs(value) * scale);
    // The decimals are scaled into the whole number and cut off again as text. For 3.14159 by
    // "0.00", 314 is padded to "0314" and splits into "03" and "14". The extra digit of width
    // keeps the text long enough for both cuts.
    std::string whole =
        fmt::format("{:0{}.0f}", rounded, style.mostDecimals + style.leastWhole + 1);
    std::string fraction = whole.substr(whole.size() - style.mostDecimals);
    whole.resize(whole.size() - style.mostDecimals);
    while (std::ssize(whole) > style.leastWhole && whole[0] == '0') whole.erase(0, 1);
    while (std::ssize(fraction) > style.leastDecimals && fraction.back() == '0')
        fraction.pop_back();
    const Separators plain;
    const Separators& separators = style.isGrouped ? GroupedSeparators() : plain;
    // Going from right to left keeps the positions still to come valid: "1234567" is split at 4,
    // then at 1.
    for (auto at = std::ssize(whole) - 3; style.isGrouped && at > 0; at -= 3)
        whole.insert(at, separators.group);
    // A value that rounds to zero loses its sign, so -0.004 by "F2" is "0.00".
    return (value < 0 && rounded > 0 ? "-" : "") + whole +
           (fraction.empty() ? "" : separators.decimal + fraction);
}

}  // namespace

void SetNumberSeparators(std::string_view group, std::string_view decimal) {
    GroupedSeparators() = {std::string(group), std::string(decimal)};
}

const std::string& PlayerDecimalMark() { return GroupedSeparators().decimal; }

std::string FormatArgument::ToString(std::string_view pattern) const {
    switch (kind) {
        case Kind::Text: return text;
        case Kind::Date: return DateTime::FromTicks(integer).ToString(pattern);
        case Kind::Span: return TimeSpan::FromTicks(integer).ToString(pattern);
        case Kind::Integer: break;
        case Kind::Float:
        case Kind::Double:
            if (!pattern.empty()) return FormatNumber(real, StyleOf(pattern));
            // A float is narrowed again before printing, so 0.1f gives "0.1" and not the longer
            // digits of its double.
            return kind == Kind::Float ? fmt::format("{}", float(real)) : fmt::format("{}", real);
    }
    if (pattern.empty()) return std::to_string(integer);
    if (pattern[0] != 'x' && pattern[0] != 'X') return FormatNumber(integer, StyleOf(pattern));
    const int width = std::clamp(ParseInt(pattern.substr(1)).value_or(1), 1, 16);
    const std::string digits = fmt::format("{:0{}x}", integer, width);
    return pattern[0] == 'X' ? ToUpper(digits) : digits;
}

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    int next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool isDoubled = (c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c;
        const std::size_t close = c == '{' && !isDoubled ? text.find('}', i) : text.npos;
        if (close != text.npos) {
            const std::string_view place = text.substr(i + 1, close - i - 1);
            const std::string_view number = place.substr(0, place.find(':'));
            // An explicit index does not advance the count that empty places use.
            const int index = number.empty() ? next++ : ParseInt(number).value_or(-1);
            if (index >= 0 && index < std::ssize(arguments)) {
                // A place without a colon has nothing after its number; the limit keeps substr
                // from throwing there.
                const auto pattern = place.substr(std::min(number.size() + 1, place.size()));
                result += arguments.begin()[index].ToString(pattern);
                i = close;
                continue;
            }
        }
        // A brace that opens no fillable place is copied alone, and the scan goes on just behind
        // it. A doubled brace is written once and its twin skipped.
        result += c;
        i += isDoubled;
    }
    return result;
}

}  // namespace corvane::engine
