#pragma once

#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud/Cloud.h"

namespace corvane::persistence {

/// As a static in a feature's own .cpp, joins the feature to the game's start-up:
///
///     const GameModule module({.name = "Currency", .forceResolve = [] { CurrencyManager::Me();
///     }});
///
/// The game's start order (`src/app/StartOrder.cpp`) lists every module by name; a new feature
/// adds its row there.
class GameModule {
public:
    struct Steps {
        const char* name = "";
        /// When the entry point wakes, before any module's `forceResolve`.
        void (*registerServices)() = nullptr;
        /// On its first frame: builds the services that must exist from the start.
        void (*forceResolve)() = nullptr;
        /// What it does with the late answer to a kept call of its kind, one that went again after
        /// a relaunch or with the network back (`platform::Cloud::TakeLateAnswers`): what its
        /// on-time answer does, saved in one step with striking the call off.
        struct LateAnswers {
            std::string kind;
            platform::Cloud::LateAnswerTaker take = nullptr;
        };
        std::vector<LateAnswers> lateAnswers = {};
    };

    /// As a static of the composition root: the modules in the order in which they come alive.
    /// A module that is not named goes after all that are, by name.
    struct Order {
        Order(std::initializer_list<std::string_view> names);
    };

    explicit GameModule(Steps steps, std::source_location where = std::source_location::current());

    /// A module that throws is logged and counted; the others still run.
    static void RegisterAll();
    static void ResolveAll();
    /// Names in the order in which they run.
    static std::vector<std::string_view> Names();
    /// Modules that the start order leaves out.
    static std::vector<std::string_view> Unlisted();
};

}  // namespace corvane::persistence
