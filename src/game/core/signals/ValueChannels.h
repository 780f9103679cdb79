/*
 * Declares channel types for plain values, with one instance per name, found or created through
 * AssetRegistry. The first group keeps nothing, the CachedSignaler group can deliver its last
 * value again, and the contextual group sorts callbacks by sender.
 */
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/core/signals/BaseSignalMetaData.h"
#include "game/core/signals/CachedSignaler.h"
#include "game/core/signals/ContextualSignaler.h"

// Ready-made channels for plain values, told apart by name.

namespace corvane::core {

NAMED_CHANNEL(FloatSignalSO, float);
NAMED_CHANNEL(IntSignalSO, int);
NAMED_CHANNEL(UIntSignalSO, unsigned);
NAMED_CHANNEL(IntParamsSignalSO, std::vector<int>);
NAMED_CHANNEL(MultiDataSignalSO, BaseSignalMetaData);

// Invoke() before the first UpdateVal delivers 0, the value-initialized float.
NAMED_CHANNEL_OF_KIND(FloatCSignalSO, CachedSignaler<float>);
NAMED_CHANNEL_OF_KIND(MultiDataCSignalSO, CachedSignaler<BaseSignalMetaData>);

// The comma between the template arguments gets through because the macro's last parameter is
// variadic.
NAMED_CHANNEL_OF_KIND(MonoContextualSignaler,
                      ContextualSignaler<engine::Component, BaseSignalMetaData>);
NAMED_CHANNEL_OF_KIND(SOContextualSignaler, ContextualSignaler<engine::Asset, BaseSignalMetaData>);
NAMED_CHANNEL_OF_KIND(MonoCachedContextualSignaler,
                      CachedContextualSignaler<engine::Component, BaseSignalMetaData>);

}  // namespace corvane::core
