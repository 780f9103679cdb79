/*
 * Collects the routines that features register and runs those of one stage together, ending when
 * the last of them has.
 */
#include "game/flow/startup/StartupStep.h"

#include <vector>

#include "engine/Engine.h"

namespace corvane::flow {
namespace {

struct Entry {
    StartupStage stage;
    Routine (*run)();
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

StartupStep::StartupStep(StartupStage stage, Routine (*run)()) {
    Entries().push_back({stage, run});
}

Routine StartupStep::RunAll(StartupStage stage) {
    static const Tracked owner;
    std::vector<RoutineHandle> running;
    for (const Entry& entry : Entries()) {
        if (entry.stage == stage) running.push_back(RoutineRunner::Start(&owner, entry.run()));
    }
    // Each routine is already started here, so waiting for them in order lasts as long as the
    // slowest, not the sum.
    for (const RoutineHandle& step : running) co_await step;
}

}  // namespace corvane::flow
