/*
 * Shapes gameplay, economy, ad and purchase happenings into JSON entries for the game-analytics
 * log. Each trigger writes at most one entry under its kind, such as "progression" or "resource",
 * and the level triggers share one helper that turns their numbers into an ordered list. Most
 * values come from the caller, but resource events and the plain design event also read the
 * player's progress at the moment of the call.
 */
#include "game/analytics/public/GameAnalyticsWrapper.h"

#include "game/analytics/public/Outlets.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/Core.h"
#include "game/core/level/Levels.h"

namespace corvane::analytics {

namespace {

// The steps go from widest to narrowest, and each is sent as text in the order given.
void Progression(const char* status, const Numbers& steps) {
    Json values = Json::Object({{"status", status}});
    for (const double step : steps) values["progression"].Push(ToString(step));
    kGameAnalyticsLog.Write("progression", std::move(values));
}

/// "ad_watch_rd" is sent as "adWatchRd".
std::string GetSourceString(const std::string& source) {
    // Found anywhere in the source, not just at its start, so "[buy_coins:x]" is also reported as
    // a purchase.
    if (Contains(source, "buy_")) return "buyIAP";
    const std::vector<std::string> words = Split(source, '_');
    std::string result = words.front();
    // The first word keeps its case; each later one gets a capital. An empty word, as between the
    // underscores of "a__b", is skipped, because it has no first letter to raise, and the result
    // is "aB".
    for (const std::string& word : std::span(words).subspan(1)) {
        if (!word.empty()) result += ToUpper(word.substr(0, 1)) + word.substr(1);
    }
    return result;
}

}  // namespace

void GameAnalyticsWrapper::TriggerGALevelStartEvent(unsigned world, unsigned restaurant,
                                                    unsigned level) {
    // World 1, restaurant 2, level 7 is reported as the steps 1102 and 7.
    Progression("Start", {ToRestaurantId(world, restaurant), level});
}

void GameAnalyticsWrapper::TriggerGALevelCompleteEvent(bool levelWon, unsigned world,
                                                       unsigned restaurant, unsigned level) {
    Progression(levelWon ? "Complete" : "Fail", {ToRestaurantId(world, restaurant), level});
}

// The restaurant id goes out as given, without the numbering that the campaign calls above apply,
// so the caller must pass it in the form the reports use. Day and wave make this a list of three
// steps.
void GameAnalyticsWrapper::TriggerGAKVRLevelCompleteEvent(bool levelWon, unsigned restaurantId,
                                                          int day, int wave) {
    Progression(levelWon ? "Complete" : "Fail", {restaurantId, day, wave});
}

void GameAnalyticsWrapper::TriggerGAResourceEvent(GAResourceFlowType flowType,
                                                  const std::string& currency, double amount,
                                                  const std::string& source) {
    // The item id carries the player's total of completed levels, so that a flow of currency can
    // be placed in their progress.
    const int levelsCompleted = level::Levels().GetTotalLevelsCompleted();
    kGameAnalyticsLog.Write("resource", Json::Object({{"flowType", EnumName(flowType)},
                                                      {"currency", currency},
                                                      {"amount", amount},
                                                      {"itemType", GetSourceString(source)},
                                                      {"itemId", ToString(levelsCompleted)}}));
}

void GameAnalyticsWrapper::TriggerGAAdEvent(GAAdAction adAction, GAAdType adType,
                                            const std::string& adSdkName,
                                            const std::string& adPlacement) {
    kGameAnalyticsLog.Write("ad", Json::Object({{"adAction", EnumName(adAction)},
                                                {"adType", EnumName(adType)},
                                                {"adSdkName", adSdkName},
                                                {"adPlacement", adPlacement}}));
}

void GameAnalyticsWrapper::TriggerGADesignEvent() {
    const Whereabouts here = Whereabouts::Current();
    // Safe to call after any level: nothing is written unless the current level completes its
    // restaurant.
    if (!level::Levels().IsRestaurantCompleted(static_cast<int>(here.level))) return;
    kGameAnalyticsLog.Write("design", Json::Object({{"eventName", "Restaurant_complete"},
                                                    {"value", here.RestaurantId()}}));
}

void GameAnalyticsWrapper::TriggerGADesignEvent(const std::string& eventName, Json customFields) {
    kGameAnalyticsLog.Write("design", Json::Object({{"eventName", eventName},
                                                    {"customFields", std::move(customFields)}}));
}

void GameAnalyticsWrapper::TriggerBusinessEvent(const std::string& currency, int cents,
                                                const std::string& iapType,
                                                const std::string& skuId,
                                                const std::string& location) {
    // The amount is passed on in whole cents, so a price of 1.99 arrives here as 199.
    kGameAnalyticsLog.Write("business", Json::Object({{"currency", currency},
                                                      {"amount", cents},
                                                      {"itemType", iapType},
                                                      {"itemId", skuId},
                                                      {"cartType", location}}));
}

}  // namespace corvane::analytics
