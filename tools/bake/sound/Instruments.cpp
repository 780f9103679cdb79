/*
 * Holds the fixed table of instruments and finds them by name. Each entry describes a sound as
 * data only: a list of partials, a noise, or both, with settings for how it starts, ends and
 * wavers. Partials are either written out by hand or made by Harmonics when the table is built.
 * InstrumentNamed is the only way in from outside, and hands out references into the table, so the
 * entries are shared and constant.
 */
#include "Instruments.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace corvane::bake {

namespace {

using Partials = std::vector<Instrument::Partial>;

/// A harmonic series that weakens as 1/n^slope. Each higher one dies `damping` faster; `evens`
/// scales the even ones.
Partials Harmonics(int count, float slope, float decay = 0, float damping = 0, float evens = 1) {
    // The list comes out in rising order, the fundamental first, and its length is `count`. The
    // hand-written lists have the same three values in each partial: multiple of the note's
    // frequency, level, decay.
    Partials partials;
    // The counter is a float because it goes into the formulas and the partial as it is. Whole
    // numbers as small as these are exact in a float, so the comparison with the count does not
    // suffer from rounding.
    for (float n = 1; n <= static_cast<float>(count); ++n) {
        // The fundamental has level 1 whatever the slope, so the slope changes only the balance of
        // the others. For "piano", with slope 1.35, the second gets about 0.39 and the tenth about
        // 0.045. For "clarinet", evens is 0.1 and slope 1.3: the second falls from about 0.41 to
        // 0.04, well below the third at 0.24, which leaves mostly odd harmonics.
        const float level = std::pow(n, -slope) * (std::fmod(n, 2.f) == 0 ? evens : 1);
        // The fundamental decays at `decay` itself, as n - 1 is 0 there. For "piano", with 2 and
        // 0.9, the second gets 2.9 and the tenth 10.1, so the tone grows duller as it fades. With
        // both left at 0, as for "strings", no partial has a decay.
        partials.push_back({n, level, decay + damping * (n - 1)});
    }
    return partials;
}

// The table is built on the first call and lives until the program ends. Being local to the
// function, it is ready even for a caller that runs while other global objects are still being set
// up.
const std::map<std::string_view, Instrument>& Catalog() {
    // The keys are views of string literals, which outlive the map. Fields not named in an entry
    // keep the defaults of Instrument, and the named ones must follow the order in which it
    // declares them, or the code does not compile. Harmonics can make whole multiples only, so
    // sounds with others, such as the 2.76 and 5.4 of "bell", need their partials written out.
    static const std::map<std::string_view, Instrument> catalog{
        // Struck.
        {"marimba",
         {.partials = {{1, 1, 6}, {3.98f, 0.34f, 22}, {9.9f, 0.09f, 60}},
          .noise = {0.25f, 1400, 1, 160},
          .release = 0.7f}},
        {"xylophone",
         {.partials = {{1, 1, 11}, {3, 0.42f, 24}, {6.1f, 0.14f, 55}},
          .noise = {0.3f, 2600, 1, 200},
          .release = 0.5f}},
        {"vibes",
         {.partials = {{1, 1, 1.6f}, {4, 0.2f, 6}, {10, 0.04f, 22}},
          .release = 0.6f,
          .chorus = 0.06f}},
        {"bell",
         {.partials = {{1, 1, 3.6f}, {2.76f, 0.26f, 9}, {5.4f, 0.11f, 19}, {8.93f, 0.04f, 34}},
          .release = 1.6f}},
        {"steelpan",
         {.partials = {{1, 1, 4.5f},
                       {2, 0.7f, 5.5f},
                       {3.01f, 0.3f, 9},
                       {4.03f, 0.15f, 13},
                       {5.9f, 0.05f, 22}},
          .attack = 0.004f,
          .release = 0.6f,
          .bloom = 0.012f,
          .chorus = 0.07f}},
        {"piano",
         {.partials = Harmonics(10, 1.35f, 2, 0.9f),
          .noise = {0.1f, 900, 1, 120},
          .release = 0.18f,
          .chorus = 0.025f}},
        {"keys",
         {.partials = {{1, 1, 1.5f}, {2, 0.36f, 3}, {3, 0.13f, 5}, {4, 0.05f, 8}, {7, 0.05f, 26}},
          .attack = 0.004f,
          .release = 0.22f,
          .chorus = 0.04f}},
        // Plucked.
        {"guitar",
         {.partials = Harmonics(12, 1.25f, 2.8f, 1.7f, 0.8f),
          .noise = {0.12f, 2400, 1, 170},
          .release = 0.12f}},
        {"harp", {.partials = Harmonics(7, 1.8f, 3, 2.2f), .attack = 0.003f, .release = 1}},
        {"zither",
         {.partials = Harmonics(14, 0.95f, 4, 2.1f, 0.7f), .release = 0.7f, .drop = 0.35f}},
        {"pizzicato",
         {.partials = Harmonics(8, 1.3f, 11, 5),
          .attack = 0.006f,
          .release = 0.3f,
          .chorus = 0.08f}},
        {"bass", {.partials = Harmonics(9, 1.25f, 2.2f, 2), .attack = 0.006f, .release = 0.07f}},
        // Blown and bowed.
        {"flute",
         {.partials = {{1, 1, 0.2f}, {2, 0.24f, 0.3f}, {3, 0.1f, 0.4f}, {4, 0.025f, 1}},
          .noise = {0.1f, 0, 4, 3},
          .attack = 0.035f,
          .release = 0.12f,
          .vibrato = 0.16f}},
        {"whistle",
         {.partials = {{1, 1, 0.4f}, {2, 0.03f, 1}},
          .noise = {0.07f, 0, 12},
          .attack = 0.03f,
          .vibrato = 0.26f,
          .drop = -0.9f}},
        {"clarinet",
         {.partials = Harmonics(9, 1.3f, 0.3f, 0.15f, 0.1f),
          .attack = 0.022f,
          .bloom = 0.004f,
          .vibrato = 0.07f}},
        {"brass",
         {.partials = Harmonics(12, 1.05f, 0.5f, 0.3f),
          .attack = 0.018f,
          .release = 0.1f,
          .bloom = 0.007f,
          .vibrato = 0.1f,
          .chorus = 0.05f,
          .drop = -0.5f}},
        {"accordion",
         {.partials = Harmonics(10, 1.25f, 0.2f, 0.05f, 0.65f),
          .attack = 0.025f,
          .release = 0.07f,
          .chorus = 0.13f}},
        {"organ",
         {.partials = {{1, 1, 0}, {2, 0.6f, 0}, {3, 0.45f, 5}, {4, 0.2f, 0}, {6, 0.06f, 0}},
          .attack = 0.006f,
          .release = 0.05f,
          .chorus = 0.07f}},
        {"strings",
         {.partials = Harmonics(9, 1.45f),
          .attack = 0.2f,
          .release = 0.55f,
          .vibrato = 0.09f,
          .chorus = 0.11f}},
        // Sung.
        {"ah",
         {.partials = Harmonics(22, 0.9f),
          .attack = 0.025f,
          .vibrato = 0.2f,
          .formants = {800, 1250}}},
        {"eh",
         {.partials = Harmonics(22, 0.9f),
          .attack = 0.02f,
          .vibrato = 0.2f,
          .formants = {520, 2000}}},
        {"oh",
         {.partials = Harmonics(14, 1.1f),
          .attack = 0.03f,
          .vibrato = 0.2f,
          .formants = {460, 820}}},
        {"hum", {.partials = Harmonics(14, 1.5f), .attack = 0.02f, .formants = {260, 1150}}},
        // Drums. Those with partials take their pitch from the note.
        {"kick",
         {.partials = {{0.21f, 1, 16}, {0.42f, 0.2f, 34}},
          .noise = {0.1f, 2000, 1, 300},
          .attack = 0.001f,
          .release = 0.5f,
          .drop = 20}},
        {"drum",
         {.partials = {{1, 1, 17}, {1.59f, 0.3f, 30}, {2.14f, 0.15f, 45}},
          .noise = {0.3f, 1500, 1, 130},
          .attack = 0.001f,
          .release = 0.6f,
          .drop = 3}},
        {"snare",
         {.partials = {{0.72f, 0.6f, 32}, {1.26f, 0.3f, 40}},
          .noise = {1.2f, 3400, 0.5f, 22},
          .attack = 0.001f,
          .release = 0.5f}},
        {"block",
         {.partials = {{1, 1, 55}, {2.57f, 0.35f, 95}},
          .noise = {0.3f, 2400, 1, 260},
          .attack = 0.0006f,
          .release = 0.3f}},
        {"clink",
         {.partials = {{1, 1, 17}, {1.51f, 0.55f, 22}, {2.37f, 0.45f, 30}, {3.43f, 0.25f, 42}},
          .attack = 0.0005f,
          .release = 0.6f}},
        {"clap", {.noise = {1, 1400, 1.3f, 34}, .attack = 0.003f, .release = 0.3f}},
        {"hat", {.noise = {1, 9000, 1.4f, 60}, .attack = 0.001f, .release = 0.2f}},
        {"shaker", {.noise = {1, 6800, 1.6f, 42}, .attack = 0.018f, .release = 0.2f}},
        {"cymbal", {.noise = {1, 7000, 0.7f, 2.6f}, .release = 3}},
        // For effects. The noises are pitched by the note, and can slide.
        {"blip", {.partials = {{1, 1, 16}, {2, 0.12f, 30}}, .release = 0.06f}},
        {"buzz", {.partials = Harmonics(12, 1), .attack = 0.01f, .release = 0.05f, .chorus = 0.3f}},
        {"whoosh", {.noise = {1, 0, 1.8f}, .attack = -1}},
        {"hiss", {.noise = {1, 0, 0.9f}, .attack = 0.08f, .release = 0.16f}},
        {"puff", {.noise = {1, 0, 1, 11}, .attack = 0.004f, .release = 0.5f}},
        {"crackle", {.noise = {1, 0, 1.2f, 0, 70}, .attack = 0.02f, .release = 0.1f}},
    };
    return catalog;
}

}  // namespace

// The name must match a key exactly, capitals included. The reference stays valid as long as the
// table does, so a caller may keep it without copying the instrument.
const Instrument& InstrumentNamed(std::string_view name) {
    const auto found = Catalog().find(name);
    // An unknown name throws instead of falling back to some other sound, so a slip in a name
    // shows up at once, with the name in the message.
    if (found == Catalog().end())
        throw std::runtime_error("Unknown instrument " + std::string(name));
    return found->second;
}

}  // namespace corvane::bake
