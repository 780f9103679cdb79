#pragma once

#include "game/core/Core.h"
#include "game/level/public/LevelData.h"

namespace corvane::level {

/// Decides how long each customer of a level will wait.
class ILevelWaitTimeResolver {
public:
    virtual ~ILevelWaitTimeResolver() = default;
    virtual float GetWaitTimeForLevel(const LevelData& level) = 0;
};

/// One customer's patience in seconds: from the registered resolver, or else by lot.
inline float GetWaitTimeForLevel(const LevelData& level) {
    if (auto* resolver = DependencyResolver::Resolve<ILevelWaitTimeResolver>()) {
        return resolver->GetWaitTimeForLevel(level);
    }
    return static_cast<float>(Random::Range(level.waitTime.Min, level.waitTime.Max + 1));
}

}  // namespace corvane::level
