#pragma once

#include "game/backend/public/BackendTypes.h"
#include "game/backend/public/Result.h"

// The bus signals between login, cloud save and their screens.

namespace corvane::backend {

/// A login failed.
struct APIFailSignal {
    int code = 0;
    std::string errorMessage;
    engine::Json extraDetail;
};

/// Asks for a login; `data` holds its inputs.
struct LoginWithSignal {
    AuthenticationType loginType = AuthenticationType::None;
    engine::Json data;
};

/// A login or a link has succeeded, and so has any login that was chained to it.
struct LoginSuccess {
    std::string playerId;
};

struct LogoutSignal {
    bool LoggedInWithDeviceLinkedPlayfabId = false;
    bool IsLoggedOutWithAllIDs = false;
    LoginAPIs CurrentLoggedOutAPI = LoginAPIs::FrictionLess;
};

/// Asks to compare the device's save with the cloud's.
struct ExecuteConflictCheckOnGameLaunchSignal {};
struct ShowConflictPopupSignal {};
/// The player's answers to that popup.
struct UseLocalDataFromConflictSignal {};
struct UseServerDataFromConflictSignal {};

/// A login from the settings changed the player: asks for their save.
struct FetchPlayFabDataFromSettings {};
struct DataFetchCompleteFromSettings {
    bool isSuccess = false;
};
/// Running deliveries belong to a save that is going away.
struct ResetUpgradeTimerSignal {};

/// Follows `ReadyToStartGame`.
struct DidGetReadyToStartGame {};
struct StartStopPeriodicFetchSignal {
    bool newStatus = false;
};

/// How a report of a score ended: counted; refused by the services, which counted nothing; not
/// sent, or sent with no answer, when the services may have counted it all the same; or refused
/// for being older than the services keep answers for, when they may have counted it too but
/// will not again.
enum class ScoreSent { Counted, Refused, NoAnswer, TooOld };
/// How the answer to a report of a score ended it.
ScoreSent ScoreSentOf(bool status, const ApiAnswer& answer);

/// Adds to one of the player's scores on the server. Under a `requestId` kept until its answer is
/// saved, the report sent again is counted once.
struct ReportScoreSignal {
    std::string scoreId;
    std::int64_t scoreDelta = 0;
    engine::Action<ScoreSent> onComplete;
    std::string requestId{};
};

}  // namespace corvane::backend
