/*
 * Starts and stops the periodic fetches on `StartStopPeriodicFetchSignal`. A start first fetches
 * what may run at load and then launches a routine that looks for due executions after each
 * `checkInterval`. An execution's own cooldown is therefore noticed only at these wake-ups, not at
 * the moment it ends.
 */
#include "game/backend/periodic/PeriodicExecution.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/Core.h"

namespace corvane::backend {

/// Runs every `PeriodicExecution` once when the game is ready, and then whenever it is due.
class PeriodicApiExecutor : public Component {
    COMPONENT(PeriodicApiExecutor, Component, checkInterval, periodicFetchChecker)

    void OnEnable() override { Subscribe(&PeriodicApiExecutor::OnStartStop); }

    void OnStartStop(const StartStopPeriodicFetchSignal& signal) {
        // Stopped on a start signal too, so that two starts in a row don't leave two routines
        // running.
        timerRoutine.Stop();
        if (!signal.newStatus) return;
        // `periodicFetchChecker` gates only the routine, not these fetches.
        for (const auto& execution : Resources::LoadAll<PeriodicExecution>()) {
            if (execution->CanRunAtLoad() && execution->CouldFetch()) execution->Fetch();
        }
        timerRoutine = StartRoutine(FetchPeriodically());
    }

    Routine FetchPeriodically() {
        while (true) {
            co_await RealSeconds(checkInterval);
            if (!IsPreConditionValid(periodicFetchChecker)) continue;
            const auto executions = Resources::LoadAll<PeriodicExecution>();
            for (const auto& execution : executions) {
                if (!execution || !execution->CanRunPeriodically() || !execution->CouldFetch())
                    continue;
                execution->Fetch();
                // Spreads the fetches over frames, one in each; executions that are skipped don't
                // cost a frame.
                co_await NextFrame();
            }
        }
    }

    float checkInterval = 30;  ///< real seconds
    Checkers periodicFetchChecker;
    RoutineHandle timerRoutine;
};
REGISTER(PeriodicApiExecutor);

}  // namespace corvane::backend
