#pragma once

#include "game/core/Core.h"
#include "game/core/level/LevelData.h"
#include "game/core/level/LevelMode.h"
#include "game/level/public/LevelRandom.h"

namespace corvane::level {

/// Decides how long each customer of a level will wait.
class ILevelWaitTimeResolver {
public:
    virtual ~ILevelWaitTimeResolver() = default;
    virtual float GetWaitTimeForLevel(const LevelData& level) = 0;
};

/// The patience of a level mode with rules of its own. Its feature makes one static instance; it
/// answers in place of the registered resolver while the levels of its mode play.
class ModeWaitTimeResolver : public ILevelWaitTimeResolver {
public:
    explicit ModeWaitTimeResolver(LevelMode mode) : mode(mode) { All().push_back(this); }
    ModeWaitTimeResolver(const ModeWaitTimeResolver&) = delete;
    ~ModeWaitTimeResolver() override { std::erase(All(), this); }

    /// That of the current mode, or null.
    static ILevelWaitTimeResolver* Current() {
        for (ModeWaitTimeResolver* resolver : All()) {
            if (resolver->mode == CurrentLevelMode()) return resolver;
        }
        return nullptr;
    }

private:
    static std::vector<ModeWaitTimeResolver*>& All() {
        static std::vector<ModeWaitTimeResolver*> all;
        return all;
    }

    LevelMode mode;
};

/// One customer's patience in seconds: from the mode's or the registered resolver, or else by lot.
inline float GetWaitTimeForLevel(const LevelData& level) {
    if (auto* resolver = ModeWaitTimeResolver::Current())
        return resolver->GetWaitTimeForLevel(level);
    if (auto* resolver = DependencyResolver::Resolve<ILevelWaitTimeResolver>()) {
        return resolver->GetWaitTimeForLevel(level);
    }
    return static_cast<float>(LevelRandom().Range(level.waitTime.Min, level.waitTime.Max + 1));
}

}  // namespace corvane::level
