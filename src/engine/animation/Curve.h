#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"

namespace corvane::engine {

/// Values over time, written "0: 1; 0.2 OutBack: 1.3; 0.5: 1".
///
/// A key is a time, the ease that leads to it, and a value: one to four numbers, a "#rrggbb"
/// colour or a word. Keys with no times ("1; 1.3; 1") are spread evenly over the length.
class Curve {
public:
    /// A single number fills all four.
    using Numbers = std::array<float, 4>;

    struct Key {
        float time = 0;
        Ease ease = Ease::Linear;
        Numbers numbers{};
        std::string text;
    };

    Curve() = default;
    /// Throws `std::invalid_argument`, saying what is wrong.
    Curve(std::string_view text, float length, Ease defaultEase = Ease::InOutSine);

    Numbers At(float time) const;
    /// The last key at or before the time, for values that jump. Null before the first.
    const Key* KeyAt(float time) const;
    const std::vector<Key>& Keys() const { return keys; }
    bool IsEmpty() const { return keys.empty(); }
    /// False if a value is a word.
    bool IsNumeric() const { return isNumeric; }

private:
    std::vector<Key> keys;
    bool isNumeric = true;
};

}  // namespace corvane::engine
