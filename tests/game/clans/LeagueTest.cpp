/*
 * Checks the league rules: which ranks move up, stay or move down, which reward a rank earns, and
 * how long a bought trophy booster multiplies. Zones and rewards are plain lookups on records
 * built in the test. The booster lives in stored state that its managers share, and its end is
 * reached by skipping the clock.
 */
#include "game/clans/league/League.h"
#include "game/clans/quests/QuestData.h"
#include "support/Scene.h"

namespace corvane::clans::league {
namespace {

// The counts are narrowed to the fields' types, so the size must stay within 255.
League MakeLeague(int size, int up, int down) {
    return {.id = 1,
            .leaderboardSize = std::uint8_t(size),
            .topPromoteCount = std::int16_t(up),
            .bottomDemoteCount = std::int16_t(down)};
}

TEST(LeagueZones, TheTopMoveUpTheBottomMoveDownAndTheRestStay) {
    using enum PromotionStates;
    // With 30 places and 5 moving down, the lower zone starts at 30 - 5 + 1 = 26, so 25 still
    // stays. With 30 moving down it starts at rank 1.
    const struct {
        League league;
        int rank;
        PromotionStates zone;
    } cases[] = {
        {MakeLeague(30, 5, 5), 1, PROMOTE}, {MakeLeague(30, 5, 5), 5, PROMOTE},
        {MakeLeague(30, 5, 5), 6, SAME},    {MakeLeague(30, 5, 5), 25, SAME},
        {MakeLeague(30, 5, 5), 26, DEMOTE}, {MakeLeague(30, 5, 5), 30, DEMOTE},
        {MakeLeague(30, 0, 30), 1, DEMOTE}, {MakeLeague(30, 0, 0), 30, SAME},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ZoneOf(each.league, each.rank), each.zone) << each.rank;
}

TEST(LeagueRewards, ARankFindsTheFirstEntryThatHoldsItBothEndsIncluded) {
    ClanLeaderboardLiveOps settings;
    // Rank 5 lies in both 1 to 5 and 1 to 10, and the earlier entry wins, so a narrow range has to
    // stand before the wide one that covers it.
    settings.leagueRewards.rewards = {{1, 1, 5, "chest_gold", "league1_top"},
                                      {1, 3, 10, "chest_silver", "league1_high"},
                                      {2, 1, 30, "chest_wood", "league2_low"}};
    EXPECT_EQ(settings.GetRewardOfRankForLeague(1, 5), "league1_top");
    EXPECT_EQ(settings.GetRewardOfRankForLeague(1, 6), "league1_high");
    EXPECT_EQ(settings.GetRewardOfRankForLeague(1, 10), "league1_high");
    // Past the last range, and in a league without entries, the reward id is empty.
    EXPECT_EQ(settings.GetRewardOfRankForLeague(1, 11), "");
    EXPECT_EQ(settings.GetRewardOfRankForLeague(3, 1), "");
    EXPECT_EQ(settings.GetRewardEntryOfRankForLeague(2, 30)->chestId, "chest_wood");
    EXPECT_EQ(settings.GetRewardsForLeague(1).size(), 2u);
}

TEST(TrophyBooster, ItMultipliesUntilItsTimeIsOverEvenIfNobodyLooks) {
    const auto settings = ClanLeaderboardLiveOps::Me();
    // The numbers below rest on this factor, such as 15 trophies becoming 30, so the test stops if
    // the settings hold another.
    ASSERT_EQ(settings->_boosterTrophyMultiplier, 2.0f);
    const auto booster = LeaderboardBoosterManager::Create();
    EXPECT_EQ(booster->Multiplier(), 1.0f);
    booster->OnBoosterPurchased();
    EXPECT_EQ(booster->CurrentTimer(), std::int64_t(settings->_boosterTimeInSeconds));
    // A second screen's manager answers from the same stored state.
    const auto other = LeaderboardBoosterManager::Create();
    EXPECT_EQ(DependencyResolver::Require<ITrophyMultiplierResolver>().Multiplier(), 2.0f);
    EXPECT_EQ(int(15 * other->Multiplier()), 30);

    // One second past the full time. No step is made before the reads below, so the booster has to
    // be over without a frame counting it down.
    Clock::Skip(double(settings->_boosterTimeInSeconds) + 1);
    EXPECT_EQ(other->Multiplier(), 1.0f);
    EXPECT_FALSE(quests::QuestsPlayfabData::Data().BoosterData.IsActive);
    EXPECT_FALSE(booster->IsActive());
}

}  // namespace
}  // namespace corvane::clans::league
