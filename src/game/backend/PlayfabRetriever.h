#pragma once

#include "game/core/Core.h"

namespace corvane::backend {

/// Fetches one key of the player's cloud data, and reports whether that and its processing worked.
class PlayfabRetriever : public Tracked {
public:
    explicit PlayfabRetriever(std::string key) : key(std::move(key)) {}

    void Fetch();

    Event<bool> processCompleteEvent;

protected:
    /// Gets the backend's answer, and raises `processCompleteEvent` when it has dealt with it.
    virtual void SuccessCallback(const Json& result) = 0;

private:
    std::string key;
};

}  // namespace corvane::backend
