#include <map>

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/Outlets.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/public/RewardSource.h"
#include "game/persistence/Record.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/store/LocalDataStore.h"
#include "support/WholeGame.h"

namespace corvane::economy {
namespace {

using persistence::CurrencyTypes;

constexpr char kGems[] = "gems_5";
/// Grants that fail: lives while they are full, as on the map; coins with trophies, which the test
/// lets nothing credit.
constexpr const char* kFailing[] = {"lives_3", "clan_quest_1"};

/// What analytics heard while it lives: each event's name and the texts it carried.
struct Told : engine::Tracked {
    Told() {
        analytics::SendAnalyticsSignal::Get()->Register(
            {this, [this](const analytics::AnalyticsSignalDetails& details) {
                 for (const auto& event : details.providerAndDetails) {
                     std::vector<std::string> texts;
                     for (const auto& attribute : event.attributes)
                         texts.push_back(attribute.value);
                     events.emplace_back(event.eventName, texts);
                 }
             }});
    }

    /// The "*_sourced" events, by the texts they carried.
    std::vector<std::vector<std::string>> Sourced() const {
        std::vector<std::vector<std::string>> sourced;
        for (const auto& [name, texts] : events) {
            if (name.ends_with("_sourced")) sourced.push_back(texts);
        }
        return sourced;
    }
    /// Events that carried this text, but for taps: the popup's Collect names its claim's
    /// source whatever the grant does.
    long Carrying(std::string_view text) const {
        return std::ranges::count_if(events, [text](const auto& event) {
            return event.first != "ui_button_click" && std::ranges::count(event.second, text) > 0;
        });
    }
    /// The "reward_received" events written to the events log since this began.
    long Received() const { return ReceivedInLog() - receivedBefore; }
    static long ReceivedInLog() {
        return std::ranges::count_if(analytics::kEventsLog.Read(), [](const engine::Json& line) {
            return line["event"] == "reward_received";
        });
    }
    /// Names heard more than once.
    std::vector<std::string> Repeated() const {
        std::map<std::string, int> counts;
        for (const auto& event : events) ++counts[event.first];
        std::vector<std::string> repeated;
        for (const auto& [name, count] : counts) {
            if (count > 1) repeated.push_back(name);
        }
        return repeated;
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> events;
    long receivedBefore = ReceivedInLog();
};

class GrantReports : public test::WholeGame {
protected:
    void SetUp() override {
        WholeGame::SetUp();
        ASSERT_EQ(LifeSystem::Me().Balance(), LifeSystem::Me().Max());
    }

    const RewardHandler noTrophies{RewardType::Trophies, [](const Reward&) { return false; }};

    /// Claims the reward as a feature does and collects it on its popup.
    void ClaimOnPopup(CurrentReward claim) {
        Run({"until not Rewards 5"});
        economy::Run({.name = "test_claim",
                      .Execute = [&] { ClaimRewards(claim); },
                      .Report = [] { flow::Raise(kShowRewardsEvent); }});
        Run({"until Rewards 5", "tap btnCollect", "until not Rewards 5"});
    }

    /// Credits it as a feature without a popup does; whether it was.
    static bool CreditAtOnce(const RewardSource& source, const std::string& rewardId) {
        bool isCredited = false;
        Credit(source, rewardId, [&isCredited] { isCredited = true; });
        return isCredited;
    }

    static std::uint32_t Gems() { return Balance(CurrencyTypes::PremiumCurrency); }
};

/// Every feature that declares where its rewards come from, on the popup and without one: a
/// credited grant is told once under the feature's own tag, or not at all by the grant when the
/// feature tells of it where it claims it; a grant that failed is never told.
TEST_F(GrantReports, EverySourceTellsACreditedGrantOnceUnderItsTagAndAFailedOneNever) {
    ASSERT_FALSE(RewardSource::All().empty());
    for (const RewardSource* source : RewardSource::All()) {
        const auto& [claim, tag, tell] = source->details;
        SCOPED_TRACE(claim);
        const std::size_t sourced = tell ? 1 : 0;
        {
            const std::uint32_t gems = Gems();
            const Told told;
            ClaimOnPopup({.rewardId = kGems, .source = claim});
            EXPECT_EQ(Gems(), gems + 5);
            ASSERT_EQ(told.Sourced().size(), sourced);
            if (tell) {
                EXPECT_EQ(told.Sourced()[0].at(0), tag);
            }
            EXPECT_EQ(told.Carrying("narration_reward"), 0);
            EXPECT_EQ(told.Received(), 1);
            EXPECT_THAT(told.Repeated(), testing::IsEmpty());
        }
        {
            const Told told;
            EXPECT_TRUE(CreditAtOnce(*source, kGems));
            EXPECT_EQ(told.Received(), 1);
            ASSERT_EQ(told.Sourced().size(), sourced);
            if (tell) {
                EXPECT_EQ(told.Sourced()[0].at(0), tag);
            }
            EXPECT_THAT(told.Repeated(), testing::IsEmpty());
        }
        for (const char* failing : kFailing) {
            const Told told;
            EXPECT_FALSE(CreditAtOnce(*source, failing));
            ClaimOnPopup({.rewardId = failing, .source = claim});
            EXPECT_THAT(told.Sourced(), testing::IsEmpty()) << failing;
            EXPECT_EQ(told.Carrying(tag), 0) << failing;
            EXPECT_EQ(told.Received(), 0) << failing;
        }
    }
}

/// A claim whose popup a kill took away is credited on the next visit to the map, and told there
/// once, as its popup would have told it. One that an earlier version kept, with its id alone, is
/// credited and told by nobody, since nothing says how.
TEST_F(GrantReports, AClaimCreditedOnTheMapAfterAKillIsToldOnceAsItsPopupWouldHave) {
    const auto visitMap = [] {
        CurrentReward::Instance() = {};  // what the popup was to show died with the game
        Fire<CheckForPendingRewardsCollect>();
        Fire<CheckForPendingRewardsCollect>();
    };
    for (const RewardSource* source : RewardSource::All()) {
        const auto& [claim, tag, tell] = source->details;
        SCOPED_TRACE(claim);
        const std::uint32_t gems = Gems();
        const Told told;
        economy::Run({.name = "test_claim",
                      .Execute = [&] { ClaimRewards({.rewardId = kGems, .source = claim}); }});
        visitMap();
        EXPECT_EQ(Gems(), gems + 5);
        ASSERT_EQ(told.Sourced().size(), tell ? 1u : 0u);
        if (tell) {
            EXPECT_EQ(told.Sourced()[0].at(0), tag);
        }
    }
    {
        const Told told;
        economy::Run({.name = "test_claim", .Execute = [&] {
                          ClaimRewards({.rewardId = kGems, .extraValues = kStreakRewardMode});
                      }});
        visitMap();
        ASSERT_EQ(told.Sourced().size(), 1u);
        EXPECT_EQ(told.Sourced()[0].at(0), kStreakRewardMode);
    }
    const persistence::Record<std::vector<std::string>> earlier{"RemainingRewards"};
    earlier.Set({kGems});
    persistence::LocalDataStore::CloseMain();
    const std::uint32_t gems = Gems();
    const Told told;
    visitMap();
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_THAT(told.Sourced(), testing::IsEmpty());
}

/// A claim of no declared source is told by the popup itself, by what it says it is.
TEST_F(GrantReports, ThePopupTellsAnUndeclaredClaimOnceByItsModeAndAFailedOneNever) {
    struct Case {
        const char* mode;
        const char* tag;
    };
    for (const Case& c : {Case{"", "narration_reward"}, Case{kStreakRewardMode, kStreakRewardMode},
                          Case{kStoreAdRewardMode, kStoreAdRewardMode}}) {
        SCOPED_TRACE(c.tag);
        {
            const Told told;
            // Both ids of one claim under its mode, not the first alone.
            ClaimOnPopup({.rewardIds = {kGems, kGems}, .extraValues = c.mode});
            const auto sourced = told.Sourced();
            ASSERT_EQ(sourced.size(), 2u);
            for (const auto& texts : sourced) EXPECT_EQ(texts.at(0), c.tag);
        }
        for (const char* failing : kFailing) {
            const Told told;
            ClaimOnPopup({.rewardId = failing, .extraValues = c.mode});
            EXPECT_THAT(told.Sourced(), testing::IsEmpty()) << failing;
            EXPECT_EQ(told.Carrying(c.tag), 0) << failing;
        }
    }
}

}  // namespace
}  // namespace corvane::economy
