/*
 * Tells when the player starts and where they are. LaunchAnalyticsHandler compares the install
 * date with today on entering the map and fires a signal, which other reporters turn into events
 * of their own; ScreenAnalytics writes screen changes to Firebase directly.
 */
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/Core.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/persistence/records/GameData.h"

namespace corvane::analytics {

using persistence::gameDataRecord;

namespace {

constexpr float kHomeScreenDelay = 1;

}  // namespace

/// Notices the first arrival on the map on the day of the install, and on the day after.
class LaunchAnalyticsHandler : public Component {
    COMPONENT(LaunchAnalyticsHandler, Component)

    void OnEnable() override {
        Subscribe<flow::WorldMapStateEnteredSignal>(&LaunchAnalyticsHandler::OnWorldMapEntered);
    }

    void OnWorldMapEntered() {
        persistence::AnalyticsData& counters = gameDataRecord->analyticsData;
        const auto installed = DateTime::TryParse(counters.str_InstallDate);
        // The time of day is cut off, so that both comparisons below are between whole days.
        const DateTime today = Clock::Now().Date();
        // The date is tested before the exchange, so the flag is only set on the matching day.
        // Setting and reading it in one step makes later arrivals on that day fall through.
        if (installed == today && !std::exchange(counters.firstLaunchEventTriggered, true)) {
            // The flag is saved before the signal goes out, so it is already stored when the
            // listeners run.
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
        // The state is copied into the callback because the signal is only a reference, which may
        // be gone once the delay has passed.
        After(kHomeScreenDelay, [screen = signal.state] {
            SendFirebaseEvent("HomeScreen", {{"screen", screen}});
        });
    }
};
REGISTER(ScreenAnalytics);

}  // namespace corvane::analytics
