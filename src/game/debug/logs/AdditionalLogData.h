#pragma once

#include <string>

namespace corvane::debug {

/// The block that an export of the logs ends with: who plays, on which build and backend, how
/// far, how they logged in, which states are open and whether taps are blocked. It holds no
/// ticket or token.
class AdditionalLogData {
public:
    static std::string GetData();
};

}  // namespace corvane::debug
