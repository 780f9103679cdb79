#include "game/persistence/entry/GameModule.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/support/Boundary.h"

namespace corvane::persistence {
namespace {

using Steps = GameModule::Steps;

std::vector<Steps>& AllModules() {
    static std::vector<Steps> modules;
    return modules;
}

void RunInOrder(void (*Steps::*step)()) {
    std::ranges::sort(AllModules(), {}, [](const Steps& module) {
        return std::pair(module.order, std::string_view(module.name));
    });
    for (const Steps& module : AllModules()) {
        if (module.*step) engine::Guard(module.name, module.*step);
    }
}

}  // namespace

GameModule::GameModule(Steps steps) { AllModules().push_back(steps); }

void GameModule::RegisterAll() { RunInOrder(&Steps::registerServices); }

void GameModule::ResolveAll() { RunInOrder(&Steps::forceResolve); }

}  // namespace corvane::persistence
