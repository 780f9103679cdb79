/*
 * Writes events to Firebase with their values under their own names. Before each event,
 * SendUserProperties() builds the full set of user properties and sends those that differ from the
 * last set, which sentProperties remembers. Features add properties by constructing a
 * UserProperty, whose function is called anew each time the set is built.
 */
#include "game/analytics/sinks/FirebaseAnalyticsHandler.h"
#include "engine/support/Seams.h"

#include "game/analytics/public/Outlets.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/social/FBService.h"

namespace corvane::analytics {

REGISTER(FirebaseAnalyticsHandler);

namespace {

using namespace persistence;

auto& FeatureProperties() {
    // The map is created on first use, so a UserProperty that is a global in another source file
    // can register safely whatever the order in which globals are initialised.
    static OrderedMap<std::string, std::string (*)()> properties;
    return properties;
}

const char* LoginWith() {
    switch (GameDataManager::LastSessionLoginWith()) {
        case AuthenticationType::CorvaneId: return "CV";
        case AuthenticationType::AppleId: return "Apple";
        case AuthenticationType::Facebook: return "Facebook";
        default: return "Guest";
    }
}

// The built-in values are texts, numbers included, and so are those of the features, so a change
// shows up as a plain difference between texts.
Json UserProperties() {
    const AnalyticsData& counters = gameDataRecord->analyticsData;
    const Whereabouts here = Whereabouts::Current();
    Json properties = Json::Object({
        {"IsPayer", counters.totalPurchaseCompleted > 0 ? "TRUE" : "FALSE"},
        {"PlayerLTV", ToString(counters.totalPurchaseAmountInDollars)},
        {"IsFacebook", platform::FBService::Me().IsLoggedIn() ? "TRUE" : "FALSE"},
        {"TotalCalendarDays", ToString(counters.installDaysCount)},
        {"CurrentLevel", ToString(here.level)},
        {"CurrentRestaurant", ToString(here.RestaurantId())},
        {"CurrentWorld", ToString(here.WorldId())},
        {"HighestRestaurant", ToString(Whereabouts::Highest().RestaurantId())},
        {"HardBalance",
         ToString(gameDataRecord->currency.Get(CurrencyTypes::PremiumCurrency, false, 0))},
        {"HR_UpgradeCount", ""},
        {"AvatarGender", EnumName(profileRecord->avatarData.avatarGender)},
        {"Subscribers", "0"},
        {"LoginWith", LoginWith()},
        {"GoldenTicket", "False"},
        {"HighestStreak", "0"},
        {"TotalGemsSpent", ToString(counters.totalGemsSpent)},
        {"TotalKVRWins", ToString(counters.kvrWinCountTotal)},
        {"decor", "0"},
    });
    // Without a failed level the divisor would be 0, so "WinRate" is left out until there is one.
    if (counters.levelFailedTimesTotal > 0) {
        properties["WinRate"] =
            ToString(counters.levelSuccessTimesTotal / counters.levelFailedTimesTotal);
    }
    // Features come last, so one that registers a built-in name replaces the built-in value.
    for (const auto& [name, value] : FeatureProperties()) properties[name] = value();
    return properties;
}

}  // namespace

UserProperty::UserProperty(const char* name, std::string (*value)(), std::source_location where) {
    // Registering a name again replaces the earlier function.
    FeatureProperties()[name] = value;
    engine::NoteSeam("UserProperty", name, where);
}

void FirebaseAnalyticsHandler::SendAnalytics(const ProviderAndDetails& event) {
    // The properties go first, so that they are up to date in the log when the event follows.
    SendUserProperties();
    Json parameters = Json::Object();
    for (const auto& [name, value] : event.attributes) parameters[name] = value;
    // Attributes and metrics share one object, so a metric overwrites an attribute of the same
    // name.
    for (const auto& [name, value] : event.metrics) parameters[name] = value;
    kFirebaseLog.Write(event.eventName, std::move(parameters));
}

void FirebaseAnalyticsHandler::SendUserProperties() {
    const Json properties = UserProperties();
    Json changed;
    for (const auto& [name, value] : properties.Members()) {
        // Nothing has been sent before the first event, so the whole set counts as changed. If
        // only the gems then go from 50 to 45, the next event is preceded by "HardBalance" alone.
        if (sentProperties[name] != value) changed[name] = value;
    }
    sentProperties = properties;
    // An object that was never written to is still null, which means that nothing changed and no
    // record is needed.
    if (!changed.IsNull()) kFirebaseLog.Write("$user_properties", std::move(changed));
}

}  // namespace corvane::analytics
