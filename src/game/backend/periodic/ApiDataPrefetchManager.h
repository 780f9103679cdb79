#pragma once

#include <list>

#include "game/backend/public/DataPrefetch.h"

namespace corvane::backend {

/// Keeps the last answer of each kind of data, named by its fetcher's class, so that screens open
/// at once; and refreshes each on its own interval of game time.
class ApiDataPrefetchManager : public SceneSingleton<ApiDataPrefetchManager> {
    COMPONENT(ApiDataPrefetchManager, SceneSingleton<ApiDataPrefetchManager>)

public:
    using Done = IDataPrefetchObject::Done;

    /// Fetches at once; with no interval, never again by itself. Throws if the kind is known.
    template <class T>
    void Add(std::shared_ptr<T> fetcher, float refreshResponseInSeconds = 0) {
        AddKind({typeid(T), std::move(fetcher), refreshResponseInSeconds});
    }
    /// A kind that was never added is fetched by a fetcher made for the occasion.
    template <class T>
    void Get(bool useCache, Done done) {
        if (Kind* kind = Find(typeid(T)))
            return useCache && kind->response ? done(*kind->response) : Fetch(*kind, done);
        const auto fetcher = std::make_shared<T>();
        fetcher->Fetch([fetcher, done](const ApiDataResponse& response) { done(response); });
    }
    template <class T>
    bool IsDataAvailable() {
        const Kind* kind = Find(typeid(T));
        return kind && kind->response;
    }
    template <class T>
    bool DidLastApiFail() {
        return IsDataAvailable<T>() && !Find(typeid(T))->response->Status;
    }

private:
    friend bool PrefetchData(std::type_index, std::shared_ptr<IDataPrefetchObject>, float);

    struct Kind {
        std::type_index type;
        std::shared_ptr<IDataPrefetchObject> fetcher;
        float refreshTimeInSeconds = 0;
        float timeElapsedInSeconds = 0;
        std::optional<ApiDataResponse> response;
    };

    void Update() override;
    void AddKind(Kind kind);
    Kind* Find(std::type_index type);
    void Fetch(Kind& kind, Done done);

    std::list<Kind> kinds;
    bool isRefreshing = false;
};

}  // namespace corvane::backend
