/*
 * Keeps one response for each kind of data and renews those whose interval has run out. The first
 * fetch, timed refreshes and `Get` on a known kind share `Fetch`, which stores the response before
 * it tells the caller. `isRefreshing` lets only one timed refresh run at a time; other fetches
 * ignore it.
 */
#include "game/backend/periodic/ApiDataPrefetchManager.h"

#include <algorithm>

namespace corvane::backend {

REGISTER(ApiDataPrefetchManager);

void ApiDataPrefetchManager::Update() {
    for (Kind& kind : kinds) {
        // Time doesn't count until the first response is there, and an interval of zero or less
        // means no refresh.
        if (!kind.response || kind.refreshTimeInSeconds <= 0) continue;
        kind.timeElapsedInSeconds += Clock::DeltaTime();
        // A kind that is due while another refreshes keeps its elapsed time, and so stays due
        // until the flag is clear.
        if (isRefreshing || kind.timeElapsedInSeconds < kind.refreshTimeInSeconds) continue;
        isRefreshing = true;
        Fetch(kind, [this, &kind] {
            kind.timeElapsedInSeconds = 0;
            isRefreshing = false;
        });
    }
}

void ApiDataPrefetchManager::AddKind(Kind kind) {
    if (Find(kind.type)) throw std::invalid_argument("This kind of data was added before.");
    // The fetch holds a reference to its kind, which stays valid as more are added because `kinds`
    // is a `std::list`.
    Fetch(kinds.emplace_back(std::move(kind)), {});
}

ApiDataPrefetchManager::Kind* ApiDataPrefetchManager::Find(std::type_index type) {
    const auto found = std::ranges::find(kinds, type, &Kind::type);
    return found == kinds.end() ? nullptr : &*found;
}

void ApiDataPrefetchManager::Fetch(Kind& kind, Done done) {
    const auto keep = [&kind, done](ApiDataResponse fresh) {
        if (fresh.Status) {
            fresh.LastSuccessfulObject = fresh.Object;
        } else if (kind.response) {
            // A failure replaces the response but carries the last good object over: after a
            // success with A and then a failure, `LastSuccessfulObject` is still A.
            fresh.LastSuccessfulObject = kind.response->LastSuccessfulObject;
        }
        kind.response = fresh;
        done(fresh);
    };
    kind.fetcher->Fetch({this, keep});
}

bool PrefetchData(std::type_index kind, std::shared_ptr<IDataPrefetchObject> fetcher,
                  float refreshSeconds) {
    const auto manager = ApiDataPrefetchManager::Instance();
    // Asked beforehand because `AddKind` throws on a known kind.
    if (!manager || manager->Find(kind)) return false;
    manager->AddKind({kind, std::move(fetcher), refreshSeconds});
    return true;
}

}  // namespace corvane::backend
