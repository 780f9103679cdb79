#pragma once

#include <memory>
#include <typeindex>

#include "game/core/Core.h"

namespace corvane::backend {

/// Every call of a round of prefetches has answered: what waits for the servers may try again.
struct PrefetchDoneSignal {};

/// Runs the round of prefetches again from its first call, whatever the start's checks say, so that
/// a launch that began offline catches up: the clan screen does as it opens. Nothing if no
/// prefetch runs in this scene.
void RestartPrefetch();

/// The outcome of fetching one kind of data.
struct ApiDataResponse {
    bool Status = false;
    Json Object;  ///< of the last fetch, good or not
    Json LastSuccessfulObject;
    std::string ErrorMessage;
};

/// Fetches one kind of data.
class IDataPrefetchObject {
public:
    using Done = Action<const ApiDataResponse&>;

    virtual ~IDataPrefetchObject() = default;
    /// Calls `done` exactly once.
    virtual void Fetch(Done done) = 0;
};

/// Fetches a kind of data, named by its fetcher's class, now and then every `refreshSeconds` of
/// game time (with 0, never again), so that it is at hand when a screen opens. False if no
/// prefetch runs in this scene, or the kind is there already.
bool PrefetchData(std::type_index kind, std::shared_ptr<IDataPrefetchObject> fetcher,
                  float refreshSeconds = 0);

}  // namespace corvane::backend
