/*
 * Drives the login at launch and what follows it. Named conditions are crossed off one by one, and
 * the last one starts the login with the method of the last session; with no network, the game is
 * made ready without a login. A successful login fetches the server's time, whose arrival is
 * announced to the rest of the game. Pending progress is flushed by a repeating timer, by the sync
 * signal, when the game becomes ready, and before a login that the player requests.
 */
#include "game/account/PlayFabHandler.h"

#include "engine/support/Preferences.h"
#include "game/account/public/AccountSignals.h"
#include "game/backend/public/LiveOps.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/startup/InitializationObserver.h"
#include "game/core/time/Schedular.h"
#include "game/core/time/ServerTime.h"
#include "game/flow/public/Startup.h"
#include "platform/http/Network.h"
#include "platform/social/FBService.h"

namespace corvane::account {

REGISTER(PlayFabHandler);

namespace {

using persistence::GameDataManager;
using persistence::gameDataRecord;

// OnEnable adds this name and the callback in Start crosses it off, so both must use the same text
// or the login never starts.
constexpr const char* kSocialInitCondition = "FacebookInit";
constexpr const char* kLocalSessionCount = "local_session_count";
constexpr const char* kDebugTimeKey = "DebugTimestamp";
constexpr const char* kDebugEnabledKey = "DebugTimeEnabled";

// Relies on the order of AccountDataStatus: whatever comes after NotLoggedIn counts as logged in.
bool IsLoggedIn() {
    return backend::LoggedInPlayer().accountDataStatus > backend::AccountDataStatus::NotLoggedIn;
}

}  // namespace

void PlayFabHandler::OnEnable() {
    // Added before the subscription below, so that no CheckLoginSignal can empty the list and
    // start the login before Facebook's set-up has reported back.
    preLoginConditionToBePass.push_back(kSocialInitCondition);
    Subscribe<CheckLoginSignal>(
        [this](const CheckLoginSignal& signal) { PreLoginConditionPassed(signal.process); });
    Subscribe(&PlayFabHandler::OnLoginRequested);
    Subscribe<LoginSuccess>(&PlayFabHandler::GetServerTime);
    Subscribe<core::ServerTimeFetchedQuery>(
        [this](core::ServerTimeFetchedQuery& query) { query.isFetched = didFetchServerTime; });
    // Answering also stores the login type for the next launch, so this query does more than read.
    Subscribe<flow::StartupLoginQuery>([this](flow::StartupLoginQuery& query) {
        query.isLoggedIn = IsLoggedIn();
        NoteLoginType();
    });
    Subscribe<SyncTheDataWithServerSingal>(&PlayFabHandler::SyncPendingData);
    Subscribe<ClearServerDataSignal>([] { ReadWriteManager::ClearServerData(); });
    conflictManager.Listen();
    core::InitializationObserver::Me()->Register(this, [] { return true; });
}

void PlayFabHandler::Start() {
    // The id is kept so that SetAutoSyncInterval can change the delay of the running timer.
    autoSyncSchedularId =
        Schedular::Me().Schedule({.seconds = autoSyncInterval,
                                  .completeEvent = {this, &PlayFabHandler::SyncPendingData},
                                  .isLooping = true});
    platform::FBService::Me().InitFacebook(
        {this, [this] { PreLoginConditionPassed(kSocialInitCondition); }});
}

void PlayFabHandler::OnApplicationPause(bool isPaused) {
    if (!isPaused && IsLoggedIn()) GetServerTime();
}

void PlayFabHandler::SetAutoSyncInterval(float seconds) {
    autoSyncInterval = seconds;
    Schedular::Me().UpdateDelaySeconds(autoSyncSchedularId, seconds);
}

void PlayFabHandler::PreLoginConditionPassed(const std::string& condition) {
    // Erases each entry of that name, and an unknown name changes nothing. With "A" and "B"
    // pending, "A" leaves one and does nothing more, then "B" starts the login. A name that comes
    // later finds the list empty, but isLoginStarted is already true, so the login at launch runs
    // once.
    std::erase(preLoginConditionToBePass, condition);
    if (preLoginConditionToBePass.empty() && !std::exchange(isLoginStarted, true))
        StartLoginProcess();
}

void PlayFabHandler::StartLoginProcess() {
    if (!platform::Network::IsReachable()) return ReadyToStartMainGame();
    // The stored id goes along whatever the type is, and the flag marks this as a login that the
    // player did not ask for.
    LoginWith(GameDataManager::LastSessionLoginWith(),
              Json::Object({{kStoredCorvaneId, Preferences::GetString(kStoredCorvaneId)},
                            {kIsAutoLoggingIn, true}}));
}

void PlayFabHandler::LoginWith(AuthenticationType type, const Json& data) {
    // A type other than CorvaneId and Facebook ends up as FrictionLess.
    loginHandler.LoginOrLink(type == AuthenticationType::CorvaneId  ? LoginAPIs::CorvaneIdLogin
                             : type == AuthenticationType::Facebook ? LoginAPIs::FacebookLoginOrLink
                                                                    : LoginAPIs::FrictionLess,
                             data);
}

// The login may lead to another player, so this one's progress goes up first.
void PlayFabHandler::OnLoginRequested(const backend::LoginWithSignal& request) {
    Fire<LoginRequested>();
    // The lambda holds its own copy of the request, because the flush may finish after the signal
    // is gone.
    readWriteManager.Flush({this, [this, request] { LoginWith(request.loginType, request.data); }});
}

// An account is remembered only if the player asks for that, in the login popup.
void PlayFabHandler::NoteLoginType() const {
    if (IsLoggedIn() && loginHandler.AuthTypeUsed != AuthenticationType::CorvaneId) {
        GameDataManager::SetLastSessionLoginWith(loginHandler.AuthTypeUsed);
    }
}

void PlayFabHandler::ReadyToStartMainGame() {
    hasGameStarted = true;
    if (IsLoggedIn()) {
        gameDataRecord->analyticsData.SetSessionData();
        gameDataRecord.Save();
    } else {
        // Without a login, the last session's type stands in, so SessionAuthType still has an
        // answer.
        loginHandler.AuthTypeUsed = GameDataManager::LastSessionLoginWith();
    }
    // Counts each pass through here, so a change of player adds one just as a launch does.
    Preferences::SetInt(kLocalSessionCount, Preferences::GetInt(kLocalSessionCount) + 1);
    Fire<ReadyToStartGame>();
    Fire(backend::StartStopPeriodicFetchSignal{true});
    Fire<backend::DidGetReadyToStartGame>();
    Fire(InitializedOnGameStartup{this});
    SyncPendingData();
}

void PlayFabHandler::GetServerTime() {
    // A failure fires the event too, so that listeners are not left waiting. It carries the flag
    // as it stands: false if no time was ever fetched, true if an earlier fetch succeeded.
    const auto onFailure = [this](const backend::ErrorInfo& error) {
        Log::Warning("ServerTime", "Not able to get server time: " + error.ErrorMessage);
        Fire(OnServerTimeInitialised{didFetchServerTime});
    };
    backend::TitleData::GetServerTime({this, &PlayFabHandler::SetServerTime}, {this, onFailure});
}

void PlayFabHandler::GetDebugTime() {
    if (didFetchServerTime) return;
    const auto onAnswer = [this](const Json& answer) {
        const Json& data = answer["Data"];
        // Title data values are texts, so the number is parsed out of a string. With "True" and
        // "86400" the time becomes 2 January 1970, 00:00 UTC. A missing or malformed value, or a
        // switch that is off, falls back to the real server time.
        const auto seconds = Json::TryParse(data[kDebugTimeKey].AsString()).value_or(Json());
        if (ToLower(data[kDebugEnabledKey].AsString()) != "true" || !seconds.IsInteger())
            return GetServerTime();
        SetServerTime(DateTime::FromUnixSeconds(seconds.AsInt64()));
    };
    platform::Cloud::Call("GetTitleData",
                          Json::Object({{"Keys", Json::Array({kDebugTimeKey, kDebugEnabledKey})}}),
                          {this, onAnswer}, {this, &PlayFabHandler::GetServerTime});
}

void PlayFabHandler::SetServerTime(DateTime utc) {
    ServerTime::SetServerTime(utc);
    // Set before the event fires, so a listener that asks DidFetchServerTime gets true.
    didFetchServerTime = true;
    Fire(OnServerTimeInitialised{true});
}

bool DidFetchServerTime() {
    const auto backend = PlayFabHandler::Instance();
    return backend && backend->DidFetchServerTime();
}

// Empty while there is no handler, which callers must tell apart from a real login type.
std::optional<persistence::AuthenticationType> SessionAuthType() {
    const auto backend = PlayFabHandler::Instance();
    if (!backend) return std::nullopt;
    return backend->loginHandler.AuthTypeUsed;
}

}  // namespace corvane::account
