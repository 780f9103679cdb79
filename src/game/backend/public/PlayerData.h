#pragma once

#include "game/backend/public/BackendTypes.h"
#include "game/persistence/sync/DataMappings.h"

namespace corvane::backend {

using persistence::CloudValues;

struct ReadDataParameters {
    UserDataTypes dataType = UserDataTypes::User;
    std::vector<std::string> keys;  ///< none: every key
    std::string playerId;           ///< empty: the player who is logged in
};

struct UpdateDataParameters {
    UserDataTypes dataType = UserDataTypes::User;
    CloudValues dataToUpdate;
    UserDataPermission userDataPermission = UserDataPermission::Private;
    std::vector<std::string> keysToRemove;
};

/// What a read or a write of player data came to.
struct UserDataResult {
    UserDataTypes dataType = UserDataTypes::User;
    std::uint32_t dataVersion = 0;
    CloudValues userData;  ///< only after a read
};

/// The player's keys and values in the cloud. See `BackendCall` for what the answers mean.
class PlayerData {
public:
    using Success = engine::Action<const UserDataResult&>;

    static constexpr std::size_t kMaxKeyInSingleRequest = 9;

    static bool RetrieveUserData(const ReadDataParameters& parameters, Success success,
                                 OnFailure failure);
    /// Refused if there is nothing to do, or the kind is read-only.
    static bool UpdatePlayerData(const UpdateDataParameters& parameters, Success success,
                                 OnFailure failure);
    /// In batches, one after the other; the first failure ends them.
    static bool RemoveSpecificDataForDataType(UserDataTypes dataType, std::vector<std::string> keys,
                                              Success success, OnFailure failure);
    static bool RemoveAllDataForDataType(UserDataTypes dataType, Success success,
                                         OnFailure failure);
};

}  // namespace corvane::backend
