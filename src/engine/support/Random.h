#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::engine {

/// A stream of random numbers; the same seed gives the same stream on every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next();
    /// From `min` up to, but not including, `max`; `min` when there is nothing between.
    int Range(int min, int max);
    float Range(float min, float max) { return min + (max - min) * Value(); }
    /// From 0 up to 1.
    float Value();

    /// Throws if there is nothing to pick.
    template <class T>
    T Pick(const std::vector<T>& items) {
        return items.at(Range(0, static_cast<int>(items.size())));
    }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()); i > 1; --i) {
            std::swap(items[i - 1], items[Range(0, i)]);
        }
    }

private:
    std::uint64_t state;
};

/// The game's randomness. Nothing else reads the system's entropy.
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// The stream that play depends on.
    static RandomStream& Stream();
    /// A consumer's own stream, seeded from the run's seed and its name: what others draw, or
    /// whether they draw at all, never moves it.
    static RandomStream& Stream(std::string_view name);
    /// For sparks and wobbles, so that looks never change what happens.
    static RandomStream& Cosmetic();

    static int Range(int min, int max) { return Stream().Range(min, max); }
    static float Range(float min, float max) { return Stream().Range(min, max); }
    /// Throws if there is nothing to pick.
    template <class T>
    static T Pick(const std::vector<T>& items) {
        return items.at(Range(0, static_cast<int>(items.size())));
    }
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        Stream().Shuffle(items);
    }

    /// For secrets and identities: never seeded, but in a test's runs.
    static std::string SecureBytes(std::size_t count);
    /// "xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx", never seeded, but in a test's runs.
    static std::string Guid();
    /// For a test's runs alone, never in the game nor on a real server, where they could be
    /// guessed: the secrets and ids made from then on come from the seed, the folder's name and
    /// the number of times that this was asked for the folder, counted in `FOLDER.launches`
    /// beside it. Two runs of one test then make the same ones, no launch makes one that an
    /// earlier launch on the folder made, and two folders' differ.
    static void RepeatSecrets(std::uint64_t seed, std::string folder);
};

}  // namespace corvane::engine
