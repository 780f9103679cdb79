#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace corvane::engine::raster {

inline uint64_t Mixed(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9e3779b97f4a7c15;
    return hash ^ hash >> 29;
}

/// Of everything that decides which pixels a triangle gives.
template <class... Values>
uint64_t SignatureOf(const Values&... values) {
    uint64_t hash = 0x243f6a8885a308d3;
    auto add = [&](const auto& value) {
        // Any object may be read as its bytes.
        std::array<unsigned char, sizeof value> bytes;
        const auto* raw = reinterpret_cast<const unsigned char*>(&value);
        std::copy(raw, raw + sizeof value, bytes.begin());
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes.data() + i, std::min<std::size_t>(8, bytes.size() - i));
            hash = Mixed(hash, word);
        }
    };
    (add(values), ...);
    return hash;
}

}  // namespace corvane::engine::raster
