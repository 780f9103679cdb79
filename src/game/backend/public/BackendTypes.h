#pragma once

#include <string>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Callback.h"
#include "engine/support/Json.h"
#include "game/persistence/sync/GameDataManager.h"

// The vocabulary that login, cloud save and the backend's wrappers share.

namespace corvane::backend {

using persistence::AuthenticationType;

/// How far the account's data has been reconciled with the device's since the login.
ENUM(AccountDataStatus, NotLoggedIn, LoggedIn, IgnoreRetrivedData, DataFetched,
     ProgressOnOtherDevice);
ENUM(UserDataTypes, User, UserReadOnly, UserDataForPublisher, UserDataForPublisherReadOnly);
ENUM(UserDataPermission, Private, Public);
ENUM(LoginAPIs, FrictionLess, CustomIdLogin, CustomIdLink, CustomIdUnlink, AndroidDeviceLogin,
     AndroidDeviceLink, AndroidDeviceUnlink, iOSDeviceLogin, iOSDeviceLink, iOSDeviceUnlink,
     FacebookLoginOrLink, FacebookUnlink, AppleLoginOrLink, AppleUnlink, CorvaneIdLogin);
ENUM(LoginAfterFrictionlessLogin, None, Facebook, Apple, Corvane);
ENUM(PlayerIdTypes, MasterPlayerId, Username, Email, GameDisplayName);
/// Whose save wins.
ENUM(DataPriority, NoActionRequired, Server, Local, ConflitPopup, DataRestore);

/// A failure: the backend's own, or one from the wrapper's catalogue.
struct ErrorInfo {
    int Error = 0;
    std::string ErrorMessage;
    std::string CustomData;
    engine::Json ErrorDetail;
    FIELDS(Error, ErrorMessage, CustomData, ErrorDetail)
};

using OnSuccess = engine::Action<>;
/// Gets a record or list in the backend's own form.
using OnData = engine::Action<const engine::Json&>;
using OnFailure = engine::Action<const ErrorInfo&>;

}  // namespace corvane::backend
