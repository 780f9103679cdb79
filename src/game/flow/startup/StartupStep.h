#pragma once

#include "engine/routines/Routine.h"

namespace corvane::flow {

/// The moments of start-up at which features have work of their own.
enum class StartupStage {
    Begin,                ///< before anything is fetched
    RemoteValuesChanged,  ///< new remote values are active
    Ready,                ///< just before the splash scene
};

/// As a static in a feature's own file, adds a routine that start-up waits for.
struct StartupStep {
    StartupStep(StartupStage stage, engine::Routine (*run)());

    /// Runs the steps of a stage side by side. One that throws counts as done.
    static engine::Routine RunAll(StartupStage stage);
};

}  // namespace corvane::flow
