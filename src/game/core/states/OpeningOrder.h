#pragma once

#include <cstdint>

namespace corvane::flow {

/// Numbers states and screens in the order they open, so that the back key finds the newest.
inline std::uint64_t NextInOpeningOrder() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace corvane::flow
