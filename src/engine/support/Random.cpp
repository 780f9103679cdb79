/*
 * Supplies repeatable streams for play and looks, and unpredictable bytes for secrets. Streams
 * start from secure bytes until `Seed` restarts them from one number; named ones are made on first
 * request from that number and their name. `RepeatSecrets` puts a seeded stream behind
 * `SecureBytes`, and so behind `Guid`, with a mutex around its use.
 */
#include "engine/support/Random.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace corvane::engine {

namespace {

RandomStream Unseeded() {
    std::uint64_t seed = 0;
    std::memcpy(&seed, Random::SecureBytes(sizeof seed).data(), sizeof seed);
    return RandomStream(seed);
}

struct NamedStreamTable {
    std::uint64_t seed = Unseeded().Next();
    // Map nodes do not move, so a reference to one stream survives the adding of others, though
    // not the `clear` in `Random::Seed`. `std::less<>` lets a `std::string_view` be looked up
    // without making a string.
    std::map<std::string, RandomStream, std::less<>> streams;
};

/// Set only in a test's runs; the services make secrets on several threads.
std::optional<RandomStream> repeatedSecrets;
std::mutex repeatedSecretsMutex;

NamedStreamTable& NamedStreams() {
    static NamedStreamTable named;
    return named;
}

std::uint64_t SeedOf(std::uint64_t seed, std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
    // The cast gives bytes above 127 the same value whether `char` is signed or not.
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return RandomStream(seed ^ hash).Next();
}

}  // namespace

// SplitMix64.
std::uint64_t RandomStream::Next() {
    std::uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since the distance can exceed an int. `Range(3, 7)` has a count of 4 and
    // gives 3 to 6.
    const auto count = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % count));
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and never rounds up to 1.
float RandomStream::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

void Random::Seed(std::uint64_t seed) {
    Stream() = RandomStream(seed);
    // Inverted so that looks and play start from different states.
    Cosmetic() = RandomStream(~seed);
    NamedStreams().seed = seed;
    NamedStreams().streams.clear();
}

RandomStream& Random::Stream(std::string_view name) {
    NamedStreamTable& named = NamedStreams();
    auto found = named.streams.find(name);
    if (found == named.streams.end()) {
        found =
            named.streams.emplace(std::string(name), RandomStream(SeedOf(named.seed, name))).first;
    }
    return found->second;
}

RandomStream& Random::Stream() {
    static RandomStream stream = Unseeded();
    return stream;
}

RandomStream& Random::Cosmetic() {
    static RandomStream stream = Unseeded();
    return stream;
}

void Random::RepeatSecrets(std::uint64_t seed, std::string folder) {
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    // Written in place: the journeys that kill the game at each rename count renames.
    const int tally = open((folder + ".launches").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Zero-filled and read one short, so the text always ends in a null for `strtol`.
    std::array<char, 24> text{};
    const ssize_t length = tally < 0 ? 0 : pread(tally, text.data(), text.size() - 1, 0);
    const long launches = length > 0 ? std::strtol(text.data(), nullptr, 10) : 0;
    if (tally >= 0) {
        const std::string next = std::to_string(launches + 1);
        if (pwrite(tally, next.data(), next.size(), 0) < 0 ||
            ftruncate(tally, static_cast<off_t>(next.size())) < 0) {
            std::fprintf(stderr, "Cannot count the launches beside %s\n", folder.c_str());
        }
        close(tally);
    }
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, which takes the whole name.
    const std::string name = folder.substr(folder.rfind('/') + 1);
    const std::scoped_lock lock(repeatedSecretsMutex);
    repeatedSecrets.emplace(SeedOf(seed, fmt::format("{} {}", name, launches)));
}

std::string Random::SecureBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // The lock lasts for the whole `if`, so threads draw from the seeded stream in turn;
    // `RAND_bytes` below runs without it.
    if (const std::scoped_lock lock(repeatedSecretsMutex); repeatedSecrets) {
        for (char& byte : bytes) byte = static_cast<char>(repeatedSecrets->Next());
        return bytes;
    }
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system has no randomness to give");
    }
    return bytes;
}

std::string Random::Guid() {
    std::string bytes = SecureBytes(16);
    // Marks version 4 here and the variant in byte 8: 0xab becomes 0x4b here, and 0xff becomes
    // 0xbf there.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    // Positions in the finished text, in ascending order, so each counts the dashes already put
    // in.
    for (const std::size_t dash : {8, 13, 18, 23}) text.insert(dash, "-");
    return text;
}

}  // namespace corvane::engine
