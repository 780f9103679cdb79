#pragma once

#include <cstdint>

namespace corvane::backend {

/// Which league backend the league's functions speak to. The league's settings register it; until
/// they do, every league call fails its check before it is sent.
class ILeaderboardApiCoreData {
public:
    virtual ~ILeaderboardApiCoreData() = default;
    virtual std::int32_t FeatureId() const = 0;
    virtual std::int32_t DbIndex() const = 0;
};

}  // namespace corvane::backend
