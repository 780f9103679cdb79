/*
 * Turns the names of notes and chords into semitone numbers. Both PitchOf and Chord take the
 * letter and accidental off the front with TakePitchClass and read the rest as octave or kind.
 */
#include "Harmony.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string>

namespace corvane::bake {

namespace {

constexpr int kOctave = 12;

/// Takes a letter and its sharp or flat off the front of the text.
int TakePitchClass(std::string_view& text) {
    // The place in this string is the number of semitones above C: D is 2, F is 5, B is 11.
    const std::size_t letter = std::string_view("C_D_EF_G_A_B").find(text.empty() ? '?' : text[0]);
    if (letter == text.npos)
        throw std::runtime_error("\"" + std::string(text) + "\" is not a note");
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') - text.starts_with('b');
    text.remove_prefix(accidental != 0);
    return static_cast<int>(letter) + accidental;
}

int Nearest(int pitchClass, int around) {
    // The result lies from 6 below `around` to 5 above it: C around 67 gives 72, not 60. The
    // second remainder is needed because C++ leaves a negative one for negative numbers.
    const int lowest = around - kOctave / 2;
    return lowest + ((pitchClass - lowest) % kOctave + kOctave) % kOctave;
}

}  // namespace

int PitchOf(std::string_view name) {
    std::string_view octave = name;
    const int pitchClass = TakePitchClass(octave);
    if (octave.size() != 1 || !std::isdigit(octave[0])) {
        throw std::runtime_error("\"" + std::string(name) + "\" needs an octave, as in C4");
    }
    // "Bb2" gives (2 + 1) * 12 + 10 = 46.
    return (octave[0] - '0' + 1) * kOctave + pitchClass;
}

Chord::Chord(std::string_view symbol) {
    static const std::map<std::string_view, std::vector<int>> kinds{
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus", {0, 5, 7}},   {"dim", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}}};
    std::string_view kind = symbol;
    root = TakePitchClass(kind);
    if (!kinds.contains(kind)) throw std::runtime_error("Unknown chord " + std::string(symbol));
    intervals = kinds.at(kind);
}

int Chord::Tone(int degree, int around) const {
    const int base = Nearest(root, around);
    switch (degree) {
        case 1: return base;
        case 3: return base + intervals[1];
        case 5: return base + intervals[2];
        case 6: return base + (intervals[1] == 4 ? 9 : 10);
        // This is the chord's fourth note, whichever it is: the sixth in "F6". A chord of three
        // notes gives the octave.
        case 7: return base + (intervals.size() > 3 ? intervals[3] : kOctave);
        case 8: return base + kOctave;
        default: throw std::runtime_error("A chord has the steps 1, 3, 5, 6, 7 and 8");
    }
}

std::vector<int> Chord::Voicing(int around) const {
    std::vector<int> pitches;
    // Each note is placed by itself, so the root need not be lowest: F around 60 gives 57, 60, 65.
    for (const int interval : intervals) pitches.push_back(Nearest(root + interval, around));
    std::ranges::sort(pitches);
    return pitches;
}

}  // namespace corvane::bake
