/*
 * Turns an event into one flat record for the cloud log. SendAnalytics() collects the player's
 * facts in FixedEntries(), lets AddCustomSlots() add the event's own values, and writes the result
 * under the event's name. Afterwards it has the start-up cache replay whatever it kept while this
 * sink did not exist.
 */
#include "game/analytics/sinks/AmazoneAnalyticsHandler.h"

#include "engine/support/Preferences.h"
#include "game/analytics/public/Facts.h"
#include "game/analytics/public/Outlets.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/analytics/sinks/CacheBootstapAnalytics.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/social/FBService.h"

namespace corvane::analytics {

REGISTER(AmazoneAnalyticsHandler);

namespace {

using namespace persistence;

constexpr std::size_t kCustomSlots = 5;
constexpr std::size_t kLongestAttribute = 255;

const char* EnvironmentName() {
    switch (AWSConfig::GetInstance()->DeploymentEnvironment) {
        case Deployment::DEV: return "development";
        case Deployment::SANDBOX: return "sandbox";
        case Deployment::RELEASE: return "production";
        // An environment outside these three is sent as an empty text.
        default: return "";
    }
}

// Everything is read afresh for each event, so the record shows the state at the time of sending.
// The keys are the names the receiving side sees, which makes their spelling part of the format.
Json FixedEntries() {
    const GameData& data = *gameDataRecord;
    const AnalyticsData& counters = data.analyticsData;
    const Whereabouts current = Whereabouts::Current();
    const Whereabouts highest = Whereabouts::Highest();
    // An empty coin text is replaced below by "w1_0", so the field always has a value.
    const std::string coins = ToLower(data.currency.GetGrindCurrencyStringForAnalytics());
    const bool isSocial = platform::FBService::Me().IsLoggedIn();
    return Json::Object({
        {"m_progress_sessions", counters.sessionCount},
        {"m_progress_calander_days", counters.installDaysCount},
        {"m_progress_day", counters.totalPlayedDaysCount},
        {"a_payer_status", counters.totalPurchaseCompleted > 0 ? "TRUE" : "FALSE"},
        {"m_ltv", ToJson(counters.totalPurchaseAmountInDollars)},
        {"m_wallet_coins", coins.empty() ? "w1_0" : coins},
        {"m_wallet_gems", gameDataRecord->currency.Get(CurrencyTypes::PremiumCurrency, false, 0)},
        {"m_wallet_boosters", ToLower(data.boosters.GetBoosteersStringForAnalytics())},
        {"m_wallet_life", Read(Fact::Lives)},
        {"a_install_date", counters.str_InstallDate},
        {"a_install_source", "PlayStore"},
        {"m_progress_current_world", current.WorldId()},
        {"m_progress_current_restaurant", current.RestaurantId()},
        {"m_progress_current_level", current.level},
        {"m_progress_highest_world", highest.WorldId()},
        {"m_progress_highest_restaurant", highest.RestaurantId()},
        {"m_progress_highest_level", highest.level},
        {"a_fb_login_status", isSocial ? "TRUE" : "FALSE"},
        {"a_client_id", GameDataManager::PlayerId()},
        {"a_meta_attrib_5", EnvironmentName()},
        {"m_meta_metric_3", 0},
        {"m_meta_metric_4", 0},
        {"m_meta_metric_5", 0},
    });
}

// Only the order of the event's values counts here; their names are not used. All ten slots are
// written each time, with an empty text or 0 where the event has too few, and values beyond the
// fifth are left out.
void AddCustomSlots(Json& values, const ProviderAndDetails& event) {
    for (std::size_t i = 0; i < kCustomSlots; ++i) {
        const std::string text = i < event.attributes.size() ? event.attributes[i].value : "";
        // The limit is applied to the decoded text and so counts characters, not bytes; cutting
        // the UTF-8 bytes could split a character in two.
        values[Format("a_custom_attrib_{0}", i + 1)] =
            EncodeUtf8(DecodeUtf8(text).substr(0, kLongestAttribute));
    }
    for (std::size_t i = 0; i < kCustomSlots; ++i) {
        // For "buy_iap", 1.015 times 100 comes out as 101.49999999999999. Rounding to nine places
        // first restores 101.5, which rounds to 102 and gives 1.02; rounding once would give 1.01.
        double number = i < event.metrics.size() ? event.metrics[i].value : 0;
        // Prices are rounded as the decimals they were meant to be, not as binary fractions.
        if (event.eventName == "buy_iap") number = Round(Round(number * 100, 9)) / 100;
        values[Format("m_custom_metric_{0}", i + 1)] = number;
    }
}

}  // namespace

void AmazoneAnalyticsHandler::SendAnalytics(const ProviderAndDetails& event) {
    // A preference that was never set reads as 1, so the sink is on by default.
    if (Preferences::GetInt(kEnabledKey, 1) == 1) {
        Json values = FixedEntries();
        AddCustomSlots(values, event);
        kCloudLog.Write(event.eventName, std::move(values));
    }
    // Replay() empties its store before it sends, so events that come back through this method
    // find nothing left and the calls do not go round in circles.
    if (const auto cache = CacheBootstapAnalytics::Instance()) cache->Replay();
}

}  // namespace corvane::analytics
