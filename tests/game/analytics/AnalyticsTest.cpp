#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/support/Preferences.h"
#include "game/analytics/public/AdRevenue.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Outlets.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/calendar/CalendarSignals.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "game/core/signals/CommonSignals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/EconomySettings.h"
#include "platform/device/Device.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace analytics;
using testing::ElementsAre;

/// The hub and its sinks, and the reporters that the features host.
void StartAnalytics() {
    for (const char* reporters :
         {"Analytics.in-game", "SessionReports.in-game", "LevelReports.in-game",
          "CalendarReports.in-game", "EconomyReports.in-game", "BattlePassReports.in-game"}) {
        Template<>(reporters).Instantiate();
    }
    Step();
}

/// One value of each event of this name; with no name, the names of all events.
std::vector<std::string> Logged(const platform::AnalyticsLog& log, std::string_view event = {},
                                std::string_view key = {}) {
    std::vector<std::string> values;
    for (const Json& line : log.Read()) {
        if (event.empty()) values.push_back(line["event"].AsString());
        if (line["event"] == event) values.push_back(line["values"][key].Dump());
    }
    return values;
}

TEST(Analytics, StartUpEventsFollowTheFirstLiveOneGroupedByName) {
    Template<>("AnalyticsCache.in-boot").Instantiate();
    for (const char* name : {"a", "b", "a"}) Fire(core::BootstrapAnalyticsSignal{name, {}});
    StartAnalytics();
    SendCloudEvent("live");
    Fire(core::BootstrapAnalyticsSignal{"late", {}});
    Preferences::SetInt("IsAnalyticsEnabled", 0);
    SendCloudEvent("unwanted");
    EXPECT_THAT(Logged(kCloudLog), ElementsAre("live", "a", "a", "b", "late"));
}

TEST(Analytics, EachSinkShapesValuesItsOwnWay) {
    StartAnalytics();
    SendCloudEvent("buy_iap", {std::string(300, 'x')}, {4.995, 4.985});
    const Json cloud = kCloudLog.Read().back()["values"];
    EXPECT_EQ(cloud.Size(), 33u);
    EXPECT_EQ(cloud["a_custom_attrib_1"].AsString().size(), 255u);
    EXPECT_EQ(cloud["m_custom_metric_1"], 5);
    EXPECT_EQ(cloud["m_custom_metric_2"], 4.98);
    EXPECT_EQ(cloud["m_progress_current_restaurant"], 1101);

    SendFirebaseEvent("buy_iap", {}, {{"DollerPrice", 1.99f}, {"Quantity", 3}});
    EXPECT_EQ(kFirebaseLog.Read().back()["values"].Dump(),
              R"({"DollerPrice":1.99,"Quantity":3.0})");

    ZAVEventsManager::TrackEvent("x", {{"a", 5}, {"b", 5u}, {"c", 2.5}, {"d", Provider::All}});
    EXPECT_EQ(kEventsLog.Read().back()["values"].Dump(), R"({"a":5,"b":"5","c":2.5,"d":"All"})");
}

TEST(Analytics, TheFirstLaunchIsToldOnceAndTheDeviceIdNever) {
    StartAnalytics();
    Fire<core::ContinueWithTheGameSignal>();
    Fire<core::ContinueWithTheGameSignal>();
    EXPECT_THAT(Logged(kCloudLog), ElementsAre("first_launch", "app_launch", "app_launch"));
    for (const std::string& file : ListFiles(Paths::Data() + "/analytics")) {
        EXPECT_THAT(*ReadFile(Paths::Data() + "/analytics/" + file),
                    testing::Not(testing::HasSubstr(platform::Device::UniqueIdentifier())));
    }
}

TEST(Analytics, ASpendIsReportedAndCountedOnce) {
    StartAnalytics();
    Fire(economy::CollectCurrencySignalData{economy::Gems(100)});
    economy::CurrencyManager::Spend({{economy::Gems(9)}, "currency_conversion", "gems"});
    economy::CurrencyManager::Spend({{economy::Gems(3)}, "speed_up", "Patty Griddle"});
    EXPECT_THAT(Logged(kCloudLog, "gems_sunk", "a_custom_attrib_2"),
                ElementsAre("\"gems\"", "\"patty_griddle\""));
    EXPECT_THAT(Logged(kGameAnalyticsLog, "resource", "itemType"),
                ElementsAre("\"currencyConversion\"", "\"speedUp\""));
    EXPECT_EQ(persistence::gameDataRecord->analyticsData.totalGemsSpent, 12);
}

TEST(Analytics, ABoosterRewardThatReportsItselfIsNotReportedAgain) {
    StartAnalytics();
    const level::CollectBoosterSignal gain{{persistence::BoosterTypes::BurnProof, 1}, "gems", 5};
    const battlepass::MilestoneRewardSignal reward{
        {"", economy::RewardType::Booster, "BurnProof", 1}, "Free"};
    Fire(reward);
    Fire(gain);
    Step();
    Fire(gain);
    Fire(reward);
    Step();
    Fire(reward);
    Step();
    Fire(gain);
    Step();
    EXPECT_THAT(Logged(kCloudLog, "get_consumable", "a_custom_attrib_2"),
                ElementsAre("\"Free\"", "\"Free\"", "\"Free\"", "\"gems\""));
}

TEST(Analytics, ABoosterGainedInAGrantIsToldInItOnceWhetherItReportsItselfOrNot) {
    StartAnalytics();
    const level::CollectBoosterSignal gain{{persistence::BoosterTypes::BurnProof, 1}, "gems", 5};
    const battlepass::MilestoneRewardSignal reward{
        {"", economy::RewardType::Booster, "BurnProof", 1}, "Free"};
    economy::Run({.name = "chest", .Execute = [&] {
                      Fire(gain);
                      Fire(reward);
                      Fire(gain);
                  }});
    // No frame has passed: what it tells was told before the grant was written, and is its own.
    EXPECT_THAT(Logged(kCloudLog, "get_consumable", "a_custom_attrib_2"),
                ElementsAre("\"Free\"", "\"gems\""));
    Step();
    EXPECT_EQ(Logged(kCloudLog, "get_consumable", "a_custom_attrib_2").size(), 2u);
}

TEST(Analytics, WaveAttemptsCountUntilTheWaveIsWon) {
    struct Calendar : Tracked {
        void Answer(calendar::WaveQuery& query) { query.wave = {1, 2, 3, 4}; }
    } mode;
    SignalManager::Subscribe(&mode, &Calendar::Answer);
    StartAnalytics();
    Fire<calendar::OnWaveAbandoned>();
    Fire<calendar::OnWaveFailed>();
    Fire<calendar::OnWaveCompleted>();
    Fire<calendar::OnWaveCompleted>();
    EXPECT_THAT(Logged(kFirebaseLog, "KVRLevelComplete", "AttemptNo"),
                ElementsAre("1.0", "2.0", "2.0", "0.0"));
}

TEST(Analytics, ASpendInAWaveTellsTheWaveAndThenWhatItBought) {
    struct LiveFeatures : Tracked {
        void AnswerWave(calendar::WaveQuery& query) { query.wave = {1, 2, 3, 4, 5}; }
        void AnswerPass(battlepass::BattlePassQuery& query) {
            query = {.currentEventId = 7, .currentMilestone = 2, .milestoneCount = 5};
        }
    } live;
    SignalManager::Subscribe(&live, &LiveFeatures::AnswerWave);
    SignalManager::Subscribe(&live, &LiveFeatures::AnswerPass);
    StartAnalytics();
    Fire(economy::CollectCurrencySignalData{economy::Gems(100)});
    economy::CurrencyManager::Spend({{economy::Gems(9)}, "battle_pass", "milestone_skip"});
    const Json sunk = kCloudLog.Read().back()["values"];
    std::vector<std::string> values;
    for (int slot = 1; slot <= 5; ++slot) {
        values.push_back(sunk[Format("a_custom_attrib_{0}", slot)].AsString() + "=" +
                         sunk[Format("m_custom_metric_{0}", slot)].Dump());
    }
    EXPECT_THAT(values,
                ElementsAre("battle_pass=9.0", "milestone_skip=3.0", "=4.0", "=5.0", "7=4.0"));
}

TEST(Analytics, AdRevenuePassesOneMilestoneAReport) {
    persistence::DataController<persistence::AdRevenueMilestonesAnalyticsDataVariable>::Data()
        ->facebookAdRevenueMilestones = {0.5f, 1, 2};
    for (const float revenue : {0.4f, 1.7f, 0.01f, 0.01f, 0.01f})
        TrackPeriodicAdrevenueEvent(revenue);
    EXPECT_THAT(Logged(kSocialLog),
                ElementsAre("ad_revenue_0_5_usd", "ad_revenue_1_0_usd", "ad_revenue_2_0_usd"));
}

TEST(AnalyticsLog, StaysBounded) {
    for (int i = 0; i < 3000; ++i) kSocialLog.Write(std::string(1000, 'x'));
    EXPECT_LT(kSocialLog.Read().size() * 1000, 2 * platform::AnalyticsLog::kMostBytes);
}

}  // namespace
}  // namespace corvane::test
