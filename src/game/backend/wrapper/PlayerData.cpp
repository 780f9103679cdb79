/*
 * Reads, writes and removes a player's stored data, with the call's name put together from a verb
 * and the shelf for the data type. Reads and updates share one decoder, so either ends in a
 * UserDataResult. Removal runs as a chain: a further batch is sent from the answer to the one
 * before it, through GoOnRemoving, until no keys remain. If a batch fails, the chain stops and the
 * keys removed earlier stay removed.
 */
#include "game/backend/public/PlayerData.h"

#include <array>

#include "engine/Engine.h"
#include "game/backend/public/BackendCall.h"
#include "platform/cloud/CloudErrorCode.h"

namespace corvane::backend {
namespace {

/// The call's name without its "Get" or "Update".
std::string ShelfOf(UserDataTypes dataType) {
    // Indexed by the value of UserDataTypes, so the order must match: "Get" and index 0 make
    // "GetUserData".
    constexpr std::array kShelves{"UserData", "UserReadOnlyData", "UserPublisherData",
                                  "UserPublisherReadOnlyData"};
    return kShelves.at(static_cast<std::size_t>(dataType));
}

bool IsWritable(UserDataTypes dataType) {
    if (dataType == UserDataTypes::User || dataType == UserDataTypes::UserDataForPublisher)
        return true;
    Log::Warning("Backend", Format("You can't write {0} data from your deivice. these data can "
                                   "updated by Admin API or Server API",
                                   EnumName(dataType)));
    return false;
}

OnData Decoding(UserDataTypes dataType, PlayerData::Success success) {
    return [dataType, success](const Json& answer) {
        UserDataResult result{dataType,
                              static_cast<std::uint32_t>(answer["DataVersion"].AsInt64())};
        for (const auto& [key, record] : answer["Data"].Members()) {
            // Null records are left out, so userData does not gain a key with no value behind it.
            if (!record.IsNull()) result.userData[key] = record["Value"].AsString();
        }
        success(result);
    };
}

/// The caller was told that its call is under way, so a refusal now must reach it as a failure.
void GoOnRemoving(const UserDataResult& soFar, const std::vector<std::string>& keys,
                  const PlayerData::Success& success, const OnFailure& failure) {
    // The end of the chain: success gets the type and the latest version, with no entries in
    // userData.
    if (keys.empty()) return success({soFar.dataType, soFar.dataVersion});
    if (!PlayerData::RemoveSpecificDataForDataType(soFar.dataType, keys, success, failure)) {
        // Login is the one thing left to fail here: keys is not empty, and the type was found
        // writable before the first removal.
        failure(ToErrorInfo({platform::CloudErrorCode::NotAuthenticated, "Logged out meanwhile."}));
    }
}

}  // namespace

bool PlayerData::RetrieveUserData(const ReadDataParameters& parameters, Success success,
                                  OnFailure failure) {
    return BackendCall("Get" + ShelfOf(parameters.dataType))
        .Send(Json::Object({{"Keys", ToJson(parameters.keys)}, {"PlayFabId", parameters.playerId}}),
              Decoding(parameters.dataType, success), failure);
}

bool PlayerData::UpdatePlayerData(const UpdateDataParameters& parameters, Success success,
                                  OnFailure failure) {
    // Nothing to do counts as not sent, so neither callback runs.
    if (parameters.dataToUpdate.empty() && parameters.keysToRemove.empty()) return false;
    if (!IsWritable(parameters.dataType)) return false;
    return BackendCall("Update" + ShelfOf(parameters.dataType))
        .Send(Json::Object({{"Data", ToJson(parameters.dataToUpdate)},
                            {"KeysToRemove", ToJson(parameters.keysToRemove)},
                            {"Permission", EnumName(parameters.userDataPermission)}}),
              Decoding(parameters.dataType, success), failure);
}

bool PlayerData::RemoveSpecificDataForDataType(UserDataTypes dataType,
                                               std::vector<std::string> keys, Success success,
                                               OnFailure failure) {
    const auto batchEnd = keys.begin() + std::min(keys.size(), kMaxKeyInSingleRequest);
    // Copied before the erase, which destroys these elements. If a request could take 10 keys, 25
    // would go as 10, 10 and 5.
    const std::vector rest(batchEnd, keys.end());
    keys.erase(batchEnd, keys.end());
    const auto goOn = [=](const UserDataResult& result) {
        GoOnRemoving(result, rest, success, failure);
    };
    return UpdatePlayerData({.dataType = dataType, .keysToRemove = keys}, goOn, failure);
}

bool PlayerData::RemoveAllDataForDataType(UserDataTypes dataType, Success success,
                                          OnFailure failure) {
    // The update names the keys to remove, so they have to be read first.
    const auto removeFound = [=](const UserDataResult& found) {
        std::vector<std::string> keys;
        for (const auto& entry : found.userData) keys.push_back(entry.first);
        GoOnRemoving(found, keys, success, failure);
    };
    // Checked before reading, so a type that cannot be written costs no request. If nothing is
    // found, GoOnRemoving reports success at once.
    return IsWritable(dataType) && RetrieveUserData({.dataType = dataType}, removeFound, failure);
}

}  // namespace corvane::backend
