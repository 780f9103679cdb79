#pragma once

#include "game/backend/public/PlayerData.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/DeviceInfoData.h"

namespace corvane::account {

/// What the cloud's device record and main record say.
struct ConflictResult {
    /// A value that does not parse counts as missing.
    static ConflictResult Of(const backend::CloudValues& values);

    bool hasServerData = false;
    bool isDataConflicted = false;  ///< another device uploaded last
    bool isForceRestore = false;
    std::optional<persistence::GameData> serverGameData;
    persistence::DeviceInfoData serverDeviceData;
    /// What was paid on this device that the cloud's save lacks: granted on it again if it is kept.
    std::vector<std::string> purchasesMissingFromServer;
};

/// The device's side of the comparison.
struct LocalSave {
    static LocalSave Current();

    std::string playerId;  ///< empty until the save has been settled with some player's cloud
    bool hasProgress = false;
    bool isUploaded = false;     ///< its owner's cloud has the main record as it is
    std::string restoredUpload;  ///< see `GameDataManager::RestoredUpload`
    /// How often the main record was saved; none while it is lost, as the restore brings it back.
    std::optional<std::int64_t> timesSaved;

    /// Whether the save was restored from the cloud's as it stands, and so holds all of it: no
    /// other device has uploaded since.
    bool GoesOnFrom(const ConflictResult& cloud) const;
    /// Whether the main record was saved fewer times than the cloud's: an older copy of it, which
    /// a level set back on purpose is not.
    bool HoldsLessThan(const ConflictResult& cloud) const;
};

/// For so long after its last upload, another device is taken to be still playing.
inline constexpr int kMinTimeToUseAnotherDevice = 300;

/// Whose save wins when `playerId` has logged in. Progress that exists only on the device is never
/// replaced without asking, and a save that holds less than the cloud's, which this device
/// uploaded last, is never uploaded over it without asking.
backend::DataPriority GetDataPriority(const ConflictResult& cloud, const LocalSave& local,
                                      const std::string& playerId, engine::DateTime now);

}  // namespace corvane::account
