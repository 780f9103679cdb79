/*
 * Keeps a list of handlers for each signal type and calls them in order when one is fired.
 * Subscribing appends to the list, and unsubscribing only empties a slot, since a pass may be
 * walking that list. The emptied slots are dropped at the next subscription or firing that finds
 * no pass running. Nothing here locks the shared table.
 */
#include "engine/signals/SignalManager.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/support/Boundary.h"
#include "engine/support/FrameCosts.h"
#include "engine/support/Log.h"

namespace corvane::engine {

namespace {

/// A removed handler leaves a gap, closed only between passes, so that no pass skips anyone.
struct Listeners {
    void CloseGaps() {
        if (runningPasses == 0) std::erase_if(handlers, [](const auto& it) { return !it; });
    }

    std::vector<AnyCallback> handlers;
    int runningPasses = 0;
    bool hasWarned = false;
};

std::unordered_map<std::type_index, Listeners>& Table() {
    // Never destroyed, so it outlives other statics at exit. A map entry keeps its address when
    // others are added, so a handler may use new signals during a pass.
    static auto& table = *new std::unordered_map<std::type_index, Listeners>;
    return table;
}

// Takes its arguments by value: the coroutine's frame must own them, as it outlives the call.
Routine CallAfter(float realSeconds, Action<> action) {
    co_await RealSeconds(realSeconds);
    action();
}

}  // namespace

void SignalManager::Add(const std::type_info& signal, const AnyCallback& handler) {
    if (!handler) return;
    Listeners& listeners = Table()[signal];
    listeners.CloseGaps();
    if (std::ranges::find(listeners.handlers, handler) == listeners.handlers.end()) {
        listeners.handlers.push_back(handler);
    }
}

void SignalManager::Remove(const std::type_info& signal, const AnyCallback& handler) {
    std::ranges::replace(Table()[signal].handlers, handler, AnyCallback());
}

void SignalManager::UnsubscribeAll(const Tracked* owner) {
    for (auto& [signal, listeners] : Table()) {
        for (AnyCallback& handler : listeners.handlers) {
            if (handler.Owner() == owner->GetIdentity()) handler = {};
        }
    }
}

void SignalManager::Dispatch(const std::type_info& signal, void* record,
                             void (*call)(const AnyCallback& handler, void* record)) {
    const CostScope cost([&] { return "signal " + ShortTypeName(signal); });
    Listeners& listeners = Table()[signal];
    listeners.CloseGaps();
    if (listeners.handlers.empty() && !std::exchange(listeners.hasWarned, true)) {
        Log::Debug("SignalSystem",
                   "Fire => Did not found any Subscribers for " + ShortTypeName(signal));
    }
    ++listeners.runningPasses;
    Guard("SignalSystem", [&] {
        // By index, with the size read anew: a handler may append to this vector, which would
        // invalidate an iterator.
        for (std::size_t i = 0; i < listeners.handlers.size(); ++i) {
            call(listeners.handlers[i], record);
        }
    });
    // Reached even after a handler threw, because Guard catches; otherwise the gaps would never
    // close again.
    --listeners.runningPasses;
}

void SignalManager::AfterRealSeconds(float seconds, Action<> action) {
    // The routine's owner, never destroyed.
    static const Tracked& bus = *new Tracked;
    RoutineRunner::Start(&bus, CallAfter(seconds, std::move(action)));
}

}  // namespace corvane::engine
