#pragma once

#include <string>

#include "engine/reflect/Enum.h"

namespace corvane::backend {

ENUM(DataResults, Completed = 0, CompletedWithNoData = 1, NoInternet = 2, NotConnectedToServer = 3,
     FeatureNotUnlocked = 4);

/// A cache of server data has finished a fetch. `System` names the cache; `NoInternet` also for a
/// fetch that was refused before it started, so that listeners show what the cache holds.
struct DataRetrievedInCacheSignal {
    std::string System;
    DataResults DataResult = DataResults::Completed;
};

}  // namespace corvane::backend
