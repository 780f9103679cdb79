/*
 * Compares the save on the device with the one in the cloud and decides which of them wins.
 * `ConflictResult::Of` reads the cloud's side and `LocalSave::Current` the device's;
 * `GetDataPriority` then works on these two snapshots, the player and the time alone, so it
 * changes nothing and can be tried with made-up values. Whether the save already belongs to the
 * player who logged in splits the decision in two.
 */
#include "game/account/public/ConflictCheck.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/core/monetization/Purchases.h"
#include "platform/device/Device.h"

namespace corvane::account {
namespace {

using namespace persistence;

template <class T>
std::optional<T> Parse(const CloudValues& values, const std::string& key) {
    const std::string* text = values.Find(key);
    if (!text) return std::nullopt;
    try {
        // The cast is unchecked and relies on `StoredType::Of<T>` producing a `T`.
        return *std::static_pointer_cast<T>(StoredType::Of<T>().FromText(*text));
    } catch (const std::exception& error) {
        Log::Error("ConflictCheck",
                   Format("The cloud's {0} cannot be read: {1}", key, error.what()));
        return std::nullopt;
    }
}

bool HasProgress(const GameData& data) {
    const auto isBegun = [](const LevelProgressDetails& restaurant) {
        return restaurant.level > LevelProgressData::kDefaultLevel;
    };
    return data.analyticsData.totalPurchaseCompleted > 0 ||
           std::ranges::any_of(data.levelProgressData.levelProgressDetailsCollection, isBegun);
}

}  // namespace

ConflictResult ConflictResult::Of(const CloudValues& values) {
    // Any value at all counts as server data, even if the main record then turns out to be missing
    // or unreadable.
    ConflictResult result{.hasServerData = !values.empty()};
    result.serverGameData = Parse<GameData>(values, gameDataRecord.Key());
    result.purchasesMissingFromServer =
        monetization::PurchasesMissingFrom(values.Find(monetization::kPurchasesRecordKey));
    if (const auto device = Parse<DeviceInfoData>(values, DeviceInfoData::kKey)) {
        result.serverDeviceData = *device;
        result.isForceRestore = device->isForceRestore;
        // Without a device record both flags stay false, so the cloud's save is not taken for
        // another device's. A forced restore excludes a conflict.
        result.isDataConflicted =
            !device->isForceRestore && device->deviceId != platform::Device::UniqueIdentifier();
    }
    return result;
}

LocalSave LocalSave::Current() {
    // The flag is raised as soon as progress is seen and is not lowered here, so progress stays
    // known even if the main record is later lost and reads as new.
    if (HasProgress(*gameDataRecord) && !GameDataManager::HasLocalProgress())
        GameDataManager::SetHasLocalProgress(true);
    // The values are matched by position and must keep the order of the members of `LocalSave`.
    return {GameDataManager::PlayerId(), GameDataManager::HasLocalProgress(),
            std::ranges::count(LocalDataStore::Main().PendingKeys(), gameDataRecord.Key()) == 0,
            GameDataManager::RestoredUpload(),
            std::ranges::count(LocalDataStore::Main().LostKeys(), gameDataRecord.Key()) > 0
                ? std::nullopt
                : std::optional(gameDataRecord->timesSaved)};
}

bool LocalSave::GoesOnFrom(const ConflictResult& cloud) const {
    // An empty mark means that no restore is known, and must not match a device record that has no
    // hash.
    return !restoredUpload.empty() && restoredUpload == cloud.serverDeviceData.hash;
}

bool LocalSave::HoldsLessThan(const ConflictResult& cloud) const {
    // Needs both counts: 40 saves here against 42 in the cloud is less, while equal counts or a
    // missing one are not.
    return cloud.serverGameData && timesSaved && *timesSaved < cloud.serverGameData->timesSaved;
}

backend::DataPriority GetDataPriority(const ConflictResult& cloud, const LocalSave& local,
                                      const std::string& playerId, DateTime now) {
    using enum backend::DataPriority;
    // Comes first, so a forced restore wins over ownership, progress and uploads alike.
    if (cloud.isForceRestore) return DataRestore;
    if (local.playerId == playerId) {
        // The cloud's is this device's own last upload, and the save is an older copy of it.
        if (!cloud.isDataConflicted && local.HoldsLessThan(cloud)) return ConflitPopup;
        if (!cloud.isDataConflicted || local.GoesOnFrom(cloud)) return NoActionRequired;
        // Either way round, or a device whose clock is ahead would seem to play for ever.
        const auto idleSeconds =
            std::abs(now.UnixSeconds() - cloud.serverDeviceData.lastUpdateTime);
        // An upload 299 seconds away counts as still playing and leaves things as they are; from
        // 300 on the player is asked.
        return idleSeconds < kMinTimeToUseAnotherDevice ? NoActionRequired : ConflitPopup;
    }
    if (!cloud.hasServerData) return Local;
    // Progress with no owner, or with uploads pending, exists only here and brings up the popup. A
    // save settled with player A and fully uploaded gives way to the cloud's when B logs in.
    const bool isKeptElsewhere = !IsBlank(local.playerId) && local.isUploaded;
    return local.hasProgress && !isKeptElsewhere ? ConflitPopup : Server;
}

}  // namespace corvane::account
