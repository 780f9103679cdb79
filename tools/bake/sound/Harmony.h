#pragma once

#include <string_view>
#include <vector>

namespace corvane::bake {

/// Reads "C4", "F#5" or "Bb2" as semitones, 60 being middle C. Throws if it is none.
int PitchOf(std::string_view name);

/// A chord symbol such as "F", "Am" or "G7".
class Chord {
public:
    /// Throws if it is none.
    explicit Chord(std::string_view symbol);

    /// Step 1, 3, 5, 6, 7 or 8 above the root that lies nearest to `around`.
    int Tone(int degree, int around) const;
    /// All its notes, rising, packed into the octave about `around`.
    std::vector<int> Voicing(int around) const;

private:
    int root = 0;
    std::vector<int> intervals;
};

}  // namespace corvane::bake
