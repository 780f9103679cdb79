#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Fields.h"

namespace corvane::persistence {

/// Goes with every upload, to tell which device made it. It is never stored locally.
struct DeviceInfoData {
    static constexpr const char* kKey = "AccountDeviceInfo";

    /// Of this device, now.
    static DeviceInfoData GetUpdatedDeviceData();

    std::string deviceId;
    std::string hash;
    std::int64_t lastUpdateTime = 0;
    bool isForceRestore = false;
    FIELDS(deviceId, hash, lastUpdateTime, isForceRestore)
};

}  // namespace corvane::persistence
