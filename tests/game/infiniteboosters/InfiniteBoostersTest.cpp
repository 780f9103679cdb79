/*
 * Checks how long unlimited boosters run and when they count as active. Every test gets a fresh
 * controller, adds time in minutes through AddDuration and reads back an expiry in Unix seconds,
 * where 0 means no period. Time comes from the device clock, which a test can skip forward, and
 * the last test replaces the saved data underneath a controller that is already in use.
 */
#include "game/core/level/LevelMode.h"
#include "game/core/time/ServerTime.h"
#include "game/infiniteboosters/InfiniteBoosters.h"
#include "game/persistence/sync/DataMappings.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace infiniteboosters;

struct InfiniteBoosters : testing::Test {
    InfiniteBoosterProgressController controller;
    static std::int64_t Now() { return core::ServerTime::DeviceTime().UnixSeconds(); }
};

TEST_F(InfiniteBoosters, APeriodGrowsFromNowOrFromItsEnd) {
    EXPECT_FALSE(controller.IsInfiniteBoosterActive(BoosterTypes::BurnProof));
    EXPECT_EQ(controller.GetExpiryTime(BoosterTypes::BurnProof), 0);
    controller.AddDuration(BoosterTypes::BurnProof, 30);
    const std::int64_t end = controller.GetExpiryTime(BoosterTypes::BurnProof);
    // Thirty minutes are 1800 seconds. The tolerance of 1 covers a second that ticks over between
    // the two clock readings.
    EXPECT_NEAR(end, Now() + 1800, 1);
    controller.AddDuration(BoosterTypes::BurnProof, 30);
    EXPECT_EQ(controller.GetExpiryTime(BoosterTypes::BurnProof), end + 1800);
    EXPECT_TRUE(controller.IsInfiniteBoosterActive(BoosterTypes::BurnProof));
    EXPECT_FALSE(controller.IsInfiniteBoosterActive(BoosterTypes::InstantCook));

    // The two periods together end 3600 seconds after the first call, so 3601 lands just past the
    // end. The next 15 minutes must then count from now, giving 900, and not from the old end.
    Clock::Skip(3601);
    EXPECT_FALSE(controller.IsInfiniteBoosterActive(BoosterTypes::BurnProof));
    controller.AddDuration(BoosterTypes::BurnProof, 15);
    EXPECT_NEAR(controller.GetExpiryTime(BoosterTypes::BurnProof), Now() + 900, 1);
}

TEST_F(InfiniteBoosters, AnUnlimitedTypeGivenDirectlyChangesNothing) {
    controller.AddDuration(BoosterTypes::InfiniteBurnProof, 30);
    for (const BoosterTypes type : kPreGameTypes) EXPECT_EQ(controller.GetExpiryTime(type), 0);
}

TEST_F(InfiniteBoosters, NoneRunsInTheCalendarsWaves) {
    controller.AddDuration(BoosterTypes::PriceDoubler, 30);
    // The mode only masks the booster. Its period is kept, so it is active again as soon as the
    // mode is back to normal.
    level::SetLevelMode(level::LevelMode::CalendarWave);
    EXPECT_FALSE(controller.IsInfiniteBoosterActive(BoosterTypes::PriceDoubler));
    level::SetLevelMode(level::LevelMode::Normal);
    EXPECT_TRUE(controller.IsInfiniteBoosterActive(BoosterTypes::PriceDoubler));
}

TEST_F(InfiniteBoosters, ARestoreFromTheCloudIsSeenAtOnce) {
    controller.AddDuration(BoosterTypes::InstantCook, 30);
    persistence::CloudValues cloud;
    // Doubled braces are literal ones for Format, and {0} takes the expiry. The entry is filed
    // under InfiniteBurnProof, while the controller is asked about BurnProof below.
    cloud["InfiniteBooster"] = Format(
        R"({{"infiniteBoosterProgressData":{{"InfiniteBurnProof":{{"boosterType":20,"expiryTime":{0}}}}}}})",
        Now() + 600);
    persistence::ServerToLocalDataMapping::WriteServerDataInLocalCache(cloud);
    EXPECT_TRUE(controller.IsInfiniteBoosterActive(BoosterTypes::BurnProof));
    EXPECT_FALSE(controller.IsInfiniteBoosterActive(BoosterTypes::InstantCook))
        << "the copy that the cloud replaced is gone";
}

}  // namespace
}  // namespace corvane::test
