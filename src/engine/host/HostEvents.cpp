/*
 * Hands out one shared set of events, which is never destroyed.
 */
#include "engine/host/HostEvents.h"

namespace corvane::engine {

HostEvents& HostEvents::Get() {
    static auto& events = *new HostEvents;
    return events;
}

}  // namespace corvane::engine
