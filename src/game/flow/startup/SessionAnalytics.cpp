/*
 * On the signal to continue with the game, gives the player's id to two logs if the stored
 * connection status is 1, then sends the launch event. The first launch on a game record sends an
 * extra event ahead of it. Both events carry the same texts and the numbers cut from the device's
 * hash.
 */
#include "engine/support/Preferences.h"
#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/Core.h"
#include "game/core/signals/CommonSignals.h"
#include "game/flow/public/Startup.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/ads/AdNetwork.h"

namespace corvane::flow {

namespace {

using namespace analytics;
using persistence::gameDataRecord;

/// The digits of the device's hash, nine to a number.
Numbers CalculateTrackerID() {
    // Nine digits stay far below 2^53, so a double holds each piece exactly. The hash
    // "12a345678901" loses its letter and gives 123456789 and 1, the second piece being "01".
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
        if (!userId.empty() && Preferences::GetInt(kConnectionStatusKey) == 1) {
            for (const auto& log : {kFirebaseLog, kAttributionLog}) {
                log.Write("$user_id", Json::Object({{"id", userId}}));
            }
        }
        const Texts texts{userId, "", platform::AdNetwork::AdvertisingId(), "PlayStore",
                          NetworkStatus()};
        // The exchange sets the flag as it reads it, and the save comes before the events are
        // sent, so later launches on this record skip the block.
        if (std::exchange(gameDataRecord->analyticsData.firstSession, 1) == 0) {
            gameDataRecord.Save();
            SendCloudEvent("first_launch", texts, CalculateTrackerID());
            FacebookAnalyticsWrapper::TriggerFBFirstLaunchEvent();
        }
        SendCloudEvent("app_launch", texts, CalculateTrackerID());
    }
};
REGISTER(SessionAnalytics);

}  // namespace corvane::flow
