#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Callback.h"

namespace corvane::persistence {

/// On the bus after a fetch that activated its values.
struct RemoteConfigDataFetchedSignal {
    bool isConnected = false;
};

/// The game's way into remote configuration.
class RemoteConfigWrapper {
public:
    /// Asks the service. With `autoActive` it then activates the values and has every settings
    /// asset read them. `done` runs once, on a later frame, and is told whether values arrived.
    static void FetchData(bool autoActive, engine::Action<bool> done = {}, double cacheSeconds = 0);
    /// Has every settings asset read the active values again.
    static void AnnounceValues(bool wereFetched = false);

    static bool IsRemoteValueAvailable(const std::string& key);
    /// An absent value is empty or zero; so is an unfit one, which is logged.
    static std::string GetStringValue(const std::string& key);
    static std::int64_t GetLongValue(const std::string& key);
};

}  // namespace corvane::persistence
