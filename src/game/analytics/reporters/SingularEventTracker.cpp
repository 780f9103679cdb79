/*
 * Writes conversions to the attribution log. Some arrive as signals that already name the event,
 * while level completions and restaurant unlocks are worked out from the player's whereabouts at
 * that moment. What has no matching entry or enum name is left unreported.
 */
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Outlets.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/Core.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::analytics {

/// A level whose reaching counts as a conversion.
struct AdjustLevelCompleteEventData {
    // The three numbers are compared with the plain world, restaurant and level fields of
    // Whereabouts, not with WorldId() and RestaurantId(), so they have to use the same numbering.
    unsigned worldNumber = 0;
    unsigned restaurantNumber = 0;
    unsigned levelNumber = 0;
    SingularEvents eventName = SingularEvents::none;
    FIELDS(worldNumber, restaurantNumber, levelNumber, eventName)
};

/// Tells the attribution service of conversions.
class SingularEventTracker : public Component {
    COMPONENT(SingularEventTracker, Component, levelCompleteEvents)

    void OnEnable() override {
        Subscribe<SingularEventSignal>([](const auto& signal) { Track(signal.eventName); });
        // This signal's name is written as it comes, without the enum lookup that Track() does.
        Subscribe<SingularEventsSignal>(
            [](const auto& signal) { kAttributionLog.Write(signal.eventName); });
        Subscribe<FirstLaunchSignal>([] { Track(SingularEvents::first_launch); });
        Subscribe<D1LaunchSignal>([] { Track(SingularEvents::d1_app_launch); });
        Subscribe<LevelCompleteAdjustEvent>(&SingularEventTracker::OnLevelComplete);
        Subscribe<level::RestaurantUnlockedSignal>(&SingularEventTracker::OnRestaurantUnlocked);
    }

    static void Track(SingularEvents event) { kAttributionLog.Write(EnumName(event)); }

    void OnLevelComplete() {
        const Whereabouts here = Whereabouts::Current();
        for (const auto& entry : levelCompleteEvents) {
            if (entry.worldNumber == here.world && entry.restaurantNumber == here.restaurant &&
                entry.levelNumber == here.level) {
                // The first match ends the search, so a second entry for the same level is never
                // reported.
                return Track(entry.eventName);
            }
        }
    }

    void OnRestaurantUnlocked() {
        const Whereabouts here = Whereabouts::Current();
        // World 2 and restaurant 3 give "w2r3_complete". Only names that exist in SingularEvents
        // are tracked, so reporting another restaurant takes a new enum value spelled this way.
        const std::string name = Format("w{0}r{1}_complete", here.world, here.restaurant);
        if (const auto event = ParseEnum<SingularEvents>(name)) Track(*event);
    }

    std::vector<AdjustLevelCompleteEventData> levelCompleteEvents;
};
REGISTER(SingularEventTracker);

}  // namespace corvane::analytics
