/*
 * Registers a reader, but no writer, that builds the device's record afresh for each upload.
 */
#include "game/persistence/sync/DeviceInfoData.h"

#include "engine/Engine.h"
#include "game/persistence/sync/DataMappings.h"
#include "platform/device/Device.h"

namespace corvane::persistence {
namespace {

std::optional<std::string> ReadDeviceData() {
    return ToJson(DeviceInfoData::GetUpdatedDeviceData()).Dump();
}

const bool hasReader =
    (LocalToServerDataMapping::Register(DeviceInfoData::kKey, &ReadDeviceData), true);

}  // namespace

DeviceInfoData DeviceInfoData::GetUpdatedDeviceData() {
    // The hash is a new Guid on every call, and `isForceRestore` keeps its default, false.
    return {platform::Device::UniqueIdentifier(), Random::Guid(), Clock::UtcNow().UnixSeconds()};
}

}  // namespace corvane::persistence
