/*
 * Holds start-up until every registered loader has reported completion, or until a silence in
 * which no unfinished loader says it is working. The first Register starts the routine, and
 * registrations and progress reports both push lastUpdated forward, which the routine measures
 * against waitTimeout.
 */
#include "game/core/startup/InitializationObserver.h"

#include <algorithm>

namespace corvane::core {

REGISTER(InitializationObserver);

void InitializationObserver::Register(const Tracked* loader, Callback<bool()> isWorking) {
    if (!loader || !isWorking) throw std::invalid_argument("A loader needs a progress checker");
    lastUpdated = Clock::RealTime();
    // A loader that registers again keeps its first checker, though the silence still starts anew.
    if (FindTracker(loader->GetIdentity())) return;
    trackingObjects.push_back({loader->GetIdentity(), std::move(isWorking)});
    if (trackingObjects.size() == 1) StartRoutine(ProgressTracker());
}

bool InitializationObserver::IsInitializationComplete() const {
    // all_of is true for an empty list, so having no loaders must be ruled out separately.
    return !trackingObjects.empty() &&
           std::ranges::all_of(trackingObjects, &TrackingObject::isComplete);
}

void InitializationObserver::OnProgressed(const InitializedOnGameStartup& signal) {
    lastUpdated = Clock::RealTime();
    if (auto* tracker = FindTracker(signal.caller.GetIdentity())) {
        // A later report below 1 makes the loader unfinished again.
        tracker->isComplete = signal.progress >= 1;
    }
}

Routine InitializationObserver::ProgressTracker() {
    do {
        lastUpdated = Clock::RealTime();
        // With a waitTimeout of 10 and the last report at second 8, the wait ends just after
        // second 18. Completed loaders are not asked whether they work, so full completion also
        // ends the loop.
        co_await Until([this] {
            return IsInitializationComplete() || Clock::RealTime() - lastUpdated > waitTimeout;
        });
    } while (IsAnyLoaderWorking());
    Fire<ContinueWithTheGameSignal>();
}

InitializationObserver::TrackingObject* InitializationObserver::FindTracker(Identity loader) {
    const auto found = std::ranges::find(trackingObjects, loader, &TrackingObject::loader);
    return found == trackingObjects.end() ? nullptr : &*found;
}

bool InitializationObserver::IsAnyLoaderWorking() const {
    return std::ranges::any_of(trackingObjects, [](const TrackingObject& tracker) {
        return !tracker.isComplete && tracker.isWorking();
    });
}

}  // namespace corvane::core
