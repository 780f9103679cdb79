/*
 * Checks that the service has started, then gathers an event's properties into one JSON object for
 * the events log. Initialize must come first, because an early event is noted in the log and
 * dropped, not queued.
 */
#include "game/analytics/public/ZAVEventsManager.h"

#include "game/analytics/public/Outlets.h"
#include "game/core/Core.h"

namespace corvane::analytics {

namespace {

bool isInitialized = false;
bool enableAnalytics = true;

bool IsTrackingAllowed(std::string_view eventName) {
    if (!isInitialized) {
        Log::Info("ZAV_SDK",
                  Format("Not initialized, hence not triggering the event: {0}", eventName));
    }
    return isInitialized && enableAnalytics;
}

}  // namespace

// Cut to float width before it becomes JSON, so floats and doubles are sent with the same
// precision.
Json EventProperty::Narrowed(double number) { return ToJson(static_cast<float>(number)); }

void ZAVEventsManager::Initialize() {
    // The exchange sets the flag and returns its old value, so "$initialize" is written only on
    // the first call.
    if (std::exchange(isInitialized, true)) return;
    kEventsLog.Write("$initialize",
                     Json::Object({{"player_id", platform::AnalyticsLog::DeviceHash()}}));
}

void ZAVEventsManager::TrackEvent(std::string_view eventName, const EventProperties& properties) {
    if (!IsTrackingAllowed(eventName)) return;
    Json values = Json::Object();
    // A key given twice keeps its last value.
    for (const EventProperty& property : properties) values[property.key] = property.value;
    kEventsLog.Write(eventName, std::move(values));
}

void ZAVEventsManager::TriggerZAVButtonClickAnalytics(std::string_view currentState) {
    TrackEvent("button_click", {{"scene_id", currentState}});
}

std::string LevelId(unsigned world, unsigned restaurant, unsigned level) {
    return Format("W{0}R{1}L{2}", world, restaurant, level);
}

}  // namespace corvane::analytics
