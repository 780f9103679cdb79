#include "game/analytics/AnalyticsSignals.h"
#include "game/analytics/FacebookAnalyticsWrapper.h"
#include "game/analytics/sinks/Outlets.h"
#include "game/core/Core.h"
#include "game/core/signals/CommonSignals.h"
#include "game/flow/worldmap/WorldMapStateSignals.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/device/Device.h"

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
        pieces.push_back(*ParseDouble(digits.substr(at, kDigitsPerPiece)));
    }
    return pieces;
}

}  // namespace

/// Reports each launch, the first two days, and arrivals on the map.
class SessionAnalytics : public Component {
    COMPONENT(SessionAnalytics, Component)

    void OnEnable() override {
        Subscribe<core::ContinueWithTheGameSignal>(&SessionAnalytics::OnGameInitialized);
        Subscribe<flow::WorldMapStateEnteredSignal>(&SessionAnalytics::OnWorldMapEntered);
        Subscribe<flow::CurrentOpenState>([](const flow::CurrentOpenState& screen) {
            kFirebaseLog.Write("screen_view", Json::Object({{"screen_name", screen.state}}));
        });
        Subscribe(&SessionAnalytics::EnterWorldMapState);
    }

    void OnGameInitialized() {
        const std::string userId = persistence::GameDataManager::PlayerId();
        if (!userId.empty()) {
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

    void EnterWorldMapState(const flow::OnEnterWorldMapState& signal) {
        After(kHomeScreenDelay, [screen = signal.state] {
            SendFirebaseEvent("HomeScreen", {{"screen", screen}});
        });
    }
};
REGISTER(SessionAnalytics);

}  // namespace corvane::analytics
