#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"

namespace corvane::platform {

enum class ValueSource { StaticValue = 0, RemoteValue = 1, DefaultValue = 2 };

/// One remote value. The typed forms of an absent value are zero; of an unfit text, they throw.
struct ConfigValue {
    std::int64_t LongValue() const;

    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;
};

/// The values that an operator can change without an update. Fetched values count only once
/// activated; the active ones are kept on the device from one launch to the next.
class RemoteConfig {
public:
    /// Whether the service can be used at all.
    static void CheckDependencies(engine::Action<bool> done);
    /// Tells whether values arrived. Those younger than `cacheSeconds` are not asked for again.
    static void Fetch(double cacheSeconds, engine::Action<bool> done);
    /// Tells whether the active values changed.
    static void Activate(engine::Action<bool> done);

    static ConfigValue GetValue(std::string_view key);
};

}  // namespace corvane::platform
