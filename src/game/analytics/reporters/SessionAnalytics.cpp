#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/Core.h"
#include "game/core/flow/WorldMapStateSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/flow/public/Startup.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/ads/AdNetwork.h"

namespace corvane::analytics {

using persistence::gameDataRecord;

namespace {

constexpr float kHomeScreenDelay = 1;

/// The digits of the device's hash, nine to a number.
Numbers CalculateTrackerID() {
    constexpr std::size_t kDigitsPerPiece = 9;
    std::string digits = platform::AnalyticsLog::DeviceHash();
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    Numbers pieces;
    for (std::size_t at = 0; at < digits.size(); at += kDigitsPerPiece) {
        pieces.push_back(ParseDouble(digits.substr(at, kDigitsPerPiece)).value_or(0));
    }
    return pieces;
}

}  // namespace

/// Reports each launch, and tells the services who the player is.
class SessionAnalytics : public Component {
    COMPONENT(SessionAnalytics, Component)

    void OnEnable() override {
        Subscribe<core::ContinueWithTheGameSignal>(&SessionAnalytics::OnGameInitialized);
    }

    void OnGameInitialized() {
        const std::string userId = persistence::GameDataManager::PlayerId();
        if (!userId.empty() && Preferences::GetInt(flow::kConnectionStatusKey) == 1) {
            for (const auto& log : {kFirebaseLog, kAttributionLog}) {
                log.Write("$user_id", Json::Object({{"id", userId}}));
            }
        }
        const Texts texts{userId, "", platform::AdNetwork::AdvertisingId(), "PlayStore",
                          NetworkStatus()};
        if (std::exchange(gameDataRecord->analyticsData.firstSession, 1) == 0) {
            gameDataRecord.Save();
            SendCloudEvent("first_launch", texts, CalculateTrackerID());
            FacebookAnalyticsWrapper::TriggerFBFirstLaunchEvent();
        }
        SendCloudEvent("app_launch", texts, CalculateTrackerID());
    }
};
REGISTER(SessionAnalytics);

/// Notices the first arrival on the map on the day of the install, and on the day after.
class LaunchAnalyticsHandler : public Component {
    COMPONENT(LaunchAnalyticsHandler, Component)

    void OnEnable() override {
        Subscribe<flow::WorldMapStateEnteredSignal>(&LaunchAnalyticsHandler::OnWorldMapEntered);
    }

    void OnWorldMapEntered() {
        persistence::AnalyticsData& counters = gameDataRecord->analyticsData;
        const auto installed = DateTime::TryParse(counters.str_InstallDate);
        const DateTime today = Clock::Now().Date();
        if (installed == today && !std::exchange(counters.firstLaunchEventTriggered, true)) {
            gameDataRecord.Save();
            Fire<FirstLaunchSignal>();
        } else if (installed == today.AddDays(-1) &&
                   !std::exchange(counters.d1LaunchEventTriggered, true)) {
            gameDataRecord.Save();
            Fire<D1LaunchSignal>();
        }
    }
};
REGISTER(LaunchAnalyticsHandler);

/// Reports which screen the player is looking at.
class ScreenAnalytics : public Component {
    COMPONENT(ScreenAnalytics, Component)

    void OnEnable() override {
        Subscribe(&ScreenAnalytics::OnStateEnter);
        Subscribe(&ScreenAnalytics::EnterWorldMapState);
    }

    void OnStateEnter(const flow::CurrentOpenState& screen) {
        kFirebaseLog.Write("screen_view", Json::Object({{"screen_name", screen.state}}));
    }

    void EnterWorldMapState(const flow::OnEnterWorldMapState& signal) {
        After(kHomeScreenDelay, [screen = signal.state] {
            SendFirebaseEvent("HomeScreen", {{"screen", screen}});
        });
    }
};
REGISTER(ScreenAnalytics);

}  // namespace corvane::analytics
