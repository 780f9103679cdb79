/*
 * Delays a callback without blocking, by posting a check to the frame queue again and again until
 * the real clock reaches the due time.
 */
#include "platform/simulation/Simulation.h"

namespace corvane::platform {

using namespace engine;

namespace {

void RunAt(double due, Action<> action) {
    Frame::Post([due, action] {
        if (Clock::RealTime() >= due) return action();
        if (action) RunAt(due, action);
    });
}

}  // namespace

void AfterLatency(double seconds, Action<> action) {
    RunAt(Clock::RealTime() + seconds, std::move(action));
}

}  // namespace corvane::platform
