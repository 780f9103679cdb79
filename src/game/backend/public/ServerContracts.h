/*
 * Models a server answer as nested records that convert to and from JSON. `ApiResult` adds the
 * status to `ProcessResult`, which carries the data, an optional `ErrorContract` and an
 * `ApiDetail` with its list of charges. The payload type defaults to `Json`, so an answer can be
 * held before its shape is known. A member takes part in the conversion through its record's field
 * list, so a new one has to be added there too.
 */
#pragma once

#include <optional>

#include "engine/Engine.h"

// The records in which the server's functions answer.

namespace corvane::backend {

// The values are set by hand and 17 has no name, so a position in this list does not give the
// number.
ENUM(MainErrorCode, Validation = 10, Authentication = 11, PlayFabAPI = 12, CosmosSQLException = 13,
     RedisCacheException = 14, UnManagedException = 15, EFCore = 16, AWSService = 18,
     AzureStorage = 19, Unknown = 98);
ENUM(ErrorLocations, Client, PlayFab, AzureFunction);
ENUM(LocationTypesForAzure, AzureFunction, CosmosSQLDBApi, RedisForAzure, EFCore, AzureBlobStorage,
     AzureQueueStorage, AWSSDKsAPI);
// After -1 the values count up, from `Tenant` = 0 to `BoardSystem` = 7; a name put in the middle
// would shift those behind it.
ENUM(BackendFeatures, Unknown = -1, Tenant, PlayFabAPI, Player, Clan, ClanCompetition,
     PlayerLeagueLeaderboard, ErrorLogging, BoardSystem);
ENUM(APIChargeableOperations, None = -1, UpdateDocument, CreateDocument, RemoveDocument, Query,
     SelectDocument, PlayFabAPI, CreateDB, DeleteDB, CreateContainer, DeleteContainer);
ENUM(UserTypes, Unknown = -1, Admin, Player, Automation);

/// A bare number in JSON; one that does not parse reads as none.
struct FaultContractCode {
    // A number is taken as it is; otherwise the text is parsed, so "42" gives 42 and "abc" gives
    // 0.
    static FaultContractCode FromJson(const Json& json) {
        return {json.AsInt(ParseInt(json.AsString()).value_or(0))};
    }
    Json ToJson() const { return Code; }
    bool operator==(const FaultContractCode&) const = default;

    int Code = 0;
};

struct ErrorMessage {
    std::string generic;
    std::string custom;
    FIELDS(generic, custom)
};

/// Why a server function failed.
struct ErrorContract {
    ErrorLocations location = ErrorLocations::AzureFunction;
    LocationTypesForAzure option = LocationTypesForAzure::AzureFunction;
    BackendFeatures feature = BackendFeatures::Unknown;
    MainErrorCode mainCode = MainErrorCode::Unknown;
    std::string subCode;
    FaultContractCode faultContractCode;
    std::string playerId;
    ErrorMessage message;
    Json ex;
    Json errorData;
    bool alwaysOKCode = true;
    // Starts as the moment this record is built, in UTC seconds.
    std::int64_t reportTime = Clock::UtcNow().UnixSeconds();
    FIELDS(location, option, feature, mainCode, subCode, faultContractCode, playerId, message, ex,
           errorData, alwaysOKCode, reportTime)
};

/// One charge in request units.
struct RUDetail {
    std::string method;
    APIChargeableOperations operation = APIChargeableOperations::None;
    double ruUsed = 0;
    FIELDS(method, operation, ruUsed)
};

/// Who called what, and what it cost.
struct ApiDetail {
    std::string tenantId;
    std::string api;
    UserTypes userType = UserTypes::Admin;
    std::string userId;
    std::vector<RUDetail> charges;
    FIELDS(tenantId, api, userType, userId, charges)
};

/// The result of one server process.
template <class T = Json>
struct ProcessResult {
    std::optional<ErrorContract> error;
    // The braces make a plain number start at 0 instead of being left uninitialized.
    T data{};
    ApiDetail detail;
    FIELDS(error, data, detail)
};

/// The envelope of an answer.
template <class T = Json>
struct ApiResult : ProcessResult<T> {
    int code = 200;
    std::int64_t timestamp = 0;
    bool isSuccess = true;
    std::string message;
    int changeCount = 0;
    FIELDS_WITH_BASE(ProcessResult<T>, code, timestamp, isSuccess, message, changeCount)
};

}  // namespace corvane::backend
