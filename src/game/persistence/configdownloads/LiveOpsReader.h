#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "game/persistence/remote/RemoteConfigWrapper.h"

namespace corvane::persistence {

/// Base of the assets, named "<key>InGameData", that hold the shipped copy of live-ops settings.
template <class T>
class LiveOpsLocalMaster : public Asset {
    FIELDS_WITH_BASE(Asset, lastUpdateTime, data)

public:
    std::int64_t lastUpdateTime = 0;  ///< UTC epoch seconds of its last edit
    T data{};
};

enum class LiveOpsSource { InGameOnly, RemoteFirst };

/// Reads one settings object from remote configuration, or else from its shipped copy.
template <class T>
class LiveOpsReader {
public:
    explicit LiveOpsReader(std::string liveOpsKey, LiveOpsSource source = LiveOpsSource::InGameOnly)
        : liveOpsKey(std::move(liveOpsKey)), source(source) {}

    /// Null if neither exists.
    Shared<T> ReadData(bool forceReRead = false) {
        if (data && !forceReRead) return data;
        if (source == LiveOpsSource::RemoteFirst &&
            RemoteConfigWrapper::IsRemoteValueAvailable(liveOpsKey)) {
            auto remote = TryFromJsonText<T>(RemoteConfigWrapper::GetStringValue(liveOpsKey));
            if (remote && IsUsable(*remote)) return data = MakeShared<T>(std::move(*remote));
            Log::Error("LiveOps",
                       "The remote value of " + liveOpsKey + " is unfit; using the shipped one");
        }
        return ReadFromInGameCache();
    }

    Shared<T> ReadFromInGameCache() {
        const auto shipped = Resources::Load<LiveOpsLocalMaster<T>>(liveOpsKey + "InGameData");
        return shipped ? data = MakeShared<T>(shipped->data) : Shared<T>();
    }

private:
    static bool IsUsable(const T& value) {
        if constexpr (requires { value.IsUsable(); }) return value.IsUsable();
        return true;
    }

    std::string liveOpsKey;
    LiveOpsSource source;
    Shared<T> data;
};

}  // namespace corvane::persistence
