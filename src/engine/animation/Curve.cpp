/*
 * Parses the text of a curve into keys in order of time, and samples them. The constructor cuts
 * the text at semicolons, then each key at its colon into timing and value, and keeps the value
 * both as text and, where it can, as four numbers. At blends between the key that KeyAt finds and
 * the one after it. KeyAt searches by halves, which relies on the order that the constructor
 * enforces.
 */
#include "engine/animation/Curve.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace corvane::engine {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Blank text has no first character to cut at, and substr would throw on npos.
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Takes what stands before the next separator off the front of the text.
std::string_view Take(std::string_view& text, char separator) {
    const std::size_t end = std::min(text.find(separator), text.size());
    const std::string_view piece = Trimmed(text.substr(0, end));
    // Drops the separator as well. Without one, end is the size already and the limit keeps the
    // removal inside the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    return piece;
}

template <class Number, class... Base>
std::optional<Number> NumberOf(std::string_view text, Base... base) {
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base...);
    // The whole text must be used up, so "1.5x" and empty text are not numbers.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

std::optional<Curve::Numbers> ColorOf(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Six digits leave alpha at 1: "ff8000" gives 1, 0.502, 0, 1.
    Curve::Numbers color{1, 1, 1, 1};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const auto byte = NumberOf<int>(digits.substr(2 * i, 2), 16);
        if (!byte) return std::nullopt;
        color[i] = static_cast<float>(*byte) / 255;
    }
    return color;
}

std::optional<Curve::Numbers> NumbersOf(std::string_view text) {
    if (text.starts_with('#')) return ColorOf(text.substr(1));
    if (text == "true") return Curve::Numbers{1, 1, 1, 1};
    if (text == "false") return Curve::Numbers{};
    Curve::Numbers numbers{};
    // The first round runs even on empty text, so that it is refused instead of read as zeros.
    for (std::size_t i = 0; i == 0 || !text.empty(); ++i) {
        const auto number = NumberOf<float>(Take(text, ','));
        if (!number || i == numbers.size()) return std::nullopt;
        // Each number also fills the places after it: "2" gives 2, 2, 2, 2 and "2, 3" gives 2, 3,
        // 3, 3.
        std::fill(numbers.begin() + static_cast<long>(i), numbers.end(), *number);
    }
    return numbers;
}

void ReadTiming(std::string_view timing, float length, Curve::Key& key) {
    const std::string_view time = Take(timing, ' ');
    const auto seconds = time == "end" ? std::optional(length) : NumberOf<float>(time);
    if (!seconds) throw std::invalid_argument("\"" + std::string(time) + "\" is not a time");
    key.time = *seconds;
    if (timing.empty()) return;
    const auto ease = ParseEnum<Ease>(Trimmed(timing));
    if (!ease) throw std::invalid_argument("\"" + std::string(timing) + "\" is not an ease");
    key.ease = *ease;
}

}  // namespace

Curve::Curve(std::string_view text, float length, Ease defaultEase) {
    // One colon anywhere means that all keys need times.
    const bool hasTimes = text.find(':') != text.npos;
    while (!Trimmed(text).empty()) {
        std::string_view written = Take(text, ';');
        Key key;
        key.ease = defaultEase;
        if (hasTimes) {
            if (written.find(':') == written.npos) {
                throw std::invalid_argument("Give every key a time, or none");
            }
            // Take leaves only the value in written. It stops at the first colon, so a value may
            // hold others.
            ReadTiming(Take(written, ':'), length, key);
        }
        // Equal times are allowed and make the value jump.
        if (!keys.empty() && key.time < keys.back().time) {
            throw std::invalid_argument("The keys are not in order of time");
        }
        key.text = Trimmed(written);
        const auto numbers = NumbersOf(key.text);
        key.numbers = numbers.value_or(Numbers{});
        isNumeric = isNumeric && numbers;
        keys.push_back(std::move(key));
    }
    if (keys.empty()) throw std::invalid_argument("There are no keys");
    // The first key stays at 0. Three keys over a length of 0.5 stand at 0, 0.25 and 0.5; a single
    // key never divides by zero, as the loop skips it.
    for (std::size_t i = 1; !hasTimes && i < keys.size(); ++i) {
        keys[i].time = length * (static_cast<float>(i) / static_cast<float>(keys.size() - 1));
    }
}

Curve::Numbers Curve::At(float time) const {
    const Key* before = KeyAt(time);
    if (!before) return keys.empty() ? Numbers{} : keys.front().numbers;
    if (before == &keys.back()) return before->numbers;

    const Key& after = before[1];
    // The ease is that of the key being approached. The divisor is above zero, since KeyAt returns
    // the last key not after time, so the next one is later. From 1 at 0 to 2 at 0.2, a linear
    // ease gives 1.25 at 0.05.
    const float blend = Eased(after.ease, (time - before->time) / (after.time - before->time));
    Numbers numbers = before->numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] += (after.numbers[i] - numbers[i]) * blend;
    }
    return numbers;
}

const Curve::Key* Curve::KeyAt(float time) const {
    // Finds the first key after the time and steps back one, so of several keys at the same time
    // the last one counts.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    return after == keys.begin() ? nullptr : &after[-1];
}

}  // namespace corvane::engine
