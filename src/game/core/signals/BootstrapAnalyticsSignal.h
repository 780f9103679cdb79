#pragma once

#include <string>
#include <vector>

namespace corvane::core {

/// An analytics event of the steps that run before the game: remote values, module downloads.
struct BootstrapAnalyticsSignal {
    std::string eventName;
    std::vector<std::string> attributes;
};

}  // namespace corvane::core
