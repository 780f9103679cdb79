#pragma once

// The labels by which the content of a restaurant or a world is fetched and found on the device.

#include <string>

#include "engine/support/Format.h"

namespace corvane::content {

/// The label of a restaurant's content, "W2R1"; the restaurant is counted within its world.
inline std::string RestaurantLabel(unsigned world, unsigned restaurant) {
    return Format("W{0}R{1}", world, restaurant);
}
/// The label of a world's part of the map.
inline std::string WorldLabel(unsigned world) { return Format("W{0}", world); }
inline constexpr const char* kCommonLabel = "Common";

}  // namespace corvane::content
