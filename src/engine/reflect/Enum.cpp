/*
 * Turns the text of an enum's declaration into a table of names and numbers, then converts between
 * the two. The constructor and content share one parser, so an initializer in a declaration may
 * use whatever content may: literals, shifts, earlier names and flags joined by '|'.
 */
#include "engine/reflect/Enum.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/support/Strings.h"

namespace corvane::engine {

namespace {

// Accepts decimal, "0x" hexadecimal or a shift, and expects the spaces to be gone already. Each
// side of a shift is parsed by itself, so "1<<3" gives 1 and 3, then 8.
std::optional<std::int64_t> ParseLiteral(const std::string& text) {
    if (const std::size_t shift = text.find("<<"); shift != std::string::npos) {
        const auto base = ParseLiteral(text.substr(0, shift));
        const auto bits = ParseLiteral(text.substr(shift + 2));
        // Up to 62, a shifted 1 stays a positive 64-bit number.
        if (!base || !bits || *bits < 0 || *bits > 62) return std::nullopt;
        return *base << *bits;
    }
    char* end = nullptr;
    const std::int64_t value = std::strtoll(text.c_str(), &end, text.starts_with("0x") ? 16 : 10);
    return text.empty() || *end != '\0' ? std::nullopt : std::optional(value);
}

std::string WithoutSpaces(std::string_view text) {
    std::string compact(text);
    std::erase(compact, ' ');
    return compact;
}

}  // namespace

EnumTable::EnumTable(std::string_view spelling) {
    std::int64_t next = 0;
    for (const auto& piece : Split(spelling, ',')) {
        const std::string entry = WithoutSpaces(piece);
        if (entry.empty()) continue;
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            // `entries` holds the names listed so far, so an initializer such as `Both = Left |
            // Right` resolves if those came earlier.
            const auto value = Parse(entry.substr(equals + 1));
            if (!value) throw std::logic_error("ENUM cannot work out the value of " + entry);
            next = *value;
        }
        // Counting goes on from the last value, as in C++: "Happy, Calm = 5, Angry" gives 0, 5 and
        // 6.
        entries.push_back({entry.substr(0, equals), next++});
    }
}

std::string EnumTable::NameOf(std::int64_t value) const {
    for (const Entry& entry : entries) {
        // Where two names share a value, the one listed first is returned.
        if (entry.value == value) return entry.name;
    }
    return std::to_string(value);
}

std::optional<std::int64_t> EnumTable::Parse(std::string_view text) const {
    if (const std::size_t bar = text.find('|'); bar != std::string_view::npos) {
        // The right side recurses over any further bars, and one unknown part fails the whole
        // text.
        const auto first = Parse(text.substr(0, bar));
        const auto rest = Parse(text.substr(bar + 1));
        return first && rest ? std::optional(*first | *rest) : std::nullopt;
    }
    std::string name = WithoutSpaces(text);
    // Numbers go first, while the hyphen is still there: "-3" would otherwise lose its sign.
    if (const auto number = ParseLiteral(name)) return number;
    std::erase(name, '-');
    for (const Entry& entry : entries) {
        if (EqualsIgnoreCase(entry.name, name)) return entry.value;
    }
    return std::nullopt;
}

}  // namespace corvane::engine
