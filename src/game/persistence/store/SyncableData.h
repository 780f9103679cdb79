#pragma once

#include <cstdint>

#include "engine/reflect/Fields.h"

namespace corvane::persistence {

/// Base of every record that is mirrored to the cloud: saving one stamps it and queues its key.
struct SyncableData {
    std::int64_t lastModifiedTime = 0;  ///< UTC epoch seconds
    /// How often it has been saved, on any device, since it began: unlike the time, this never goes
    /// back, so a copy saved fewer times than the cloud's holds less than it. 0 in older files.
    std::int64_t timesSaved = 0;
    FIELDS(lastModifiedTime, timesSaved)
};

}  // namespace corvane::persistence
