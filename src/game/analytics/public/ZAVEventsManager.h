#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/support/Format.h"
#include "engine/support/Json.h"

namespace corvane::analytics {

/// A property of an event. The service carries ints, floats, bools and text; everything else
/// (unsigned and 64-bit numbers, enums, dates) goes as its text.
struct EventProperty {
    template <class T>
    EventProperty(std::string key, const T& given) : key(std::move(key)) {
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>) {
            value = given;
        } else if constexpr (std::is_floating_point_v<T>) {
            value = Narrowed(given);
        } else {
            value = engine::ToString(given);
        }
    }

    std::string key;
    engine::Json value;

private:
    static engine::Json Narrowed(double number);
};

using EventProperties = std::vector<EventProperty>;

/// The game's side of the events batch service:
///
///     ZAVEventsManager::TrackEvent("pause_click", {{"level_id", levelId}, {"time_left", 12}});
class ZAVEventsManager {
public:
    /// Starts the service. What is tracked before that is dropped.
    static void Initialize();

    static void TrackEvent(std::string_view eventName, const EventProperties& properties = {});
    /// "button_click", with the name of a state.
    static void TriggerZAVButtonClickAnalytics(std::string_view currentState);
};

/// "W1R2L7".
std::string LevelId(unsigned world, unsigned restaurant, unsigned level);

}  // namespace corvane::analytics
