#pragma once

#include <cstdint>

#include "engine/reflect/Fields.h"

namespace corvane::persistence {

/// Base of every record that is mirrored to the cloud: saving one stamps it and queues its key.
struct SyncableData {
    std::int64_t lastModifiedTime = 0;  ///< UTC epoch seconds
    FIELDS(lastModifiedTime)
};

}  // namespace corvane::persistence
