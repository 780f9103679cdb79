/*
 * Follows the community popup through its cooldown, its two icons and its reward. Each test starts
 * with a cleared record at a fixed time and moves that time by hand; the controller and its
 * configuration are shared objects, so SetUp writes what the tests rely on.
 */
#include "game/core/time/ServerTime.h"
#include "game/persistence/remote/DataController.h"
#include "game/social/community/CommunityPopup.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace social;
using engine::DateTime;

void SetNow(const DateTime& when) {
    // The local clock and the server's time are set together, so both agree on the moment under
    // test.
    Clock::UseVirtual(when);
    core::ServerTime::SetServerTime(when);
}

/// Open to everyone: a day of cooldown, and the map's icon for two hours after each showing.
class Community : public testing::Test {
protected:
    void SetUp() override {
        auto config = persistence::DataController<CommunityRemoteConfig>::Data();
        config->unlockCondition = {};
        // Both times are in minutes: 24 * 60 makes the day, and 120 the two hours.
        config->coolDownTime = 24 * 60;
        config->worldMapIconTime = 120;
        SetNow(start);
        communityRecord.Set({});
    }

    CommunityPopupProgressController& controller = CommunityPopupProgressController::Me();
    DateTime start{2027, 1, 4, 9};
};

TEST_F(Community, ShowsAgainAfterItsCooldownUntilTheRewardIsClaimed) {
    EXPECT_TRUE(controller.CanShowPopUp());
    EXPECT_FALSE(controller.CanShowWMIcon());
    EXPECT_FALSE(controller.CanShowSettingsIcon());
    controller.OnAutoPopupShown();
    EXPECT_FALSE(controller.CanShowPopUp());
    EXPECT_TRUE(controller.CanShowWMIcon());
    EXPECT_TRUE(controller.CanShowSettingsIcon());

    // One second past the two hours, when the map's icon must be gone.
    SetNow(start.AddSeconds(2 * 3600 + 1));
    EXPECT_FALSE(controller.CanShowWMIcon());
    SetNow(start.AddDays(1));
    EXPECT_TRUE(controller.CanShowPopUp());

    // The cooldown is over, so only the claimed reward can be holding the popup back.
    CommunityPopupProgressController::Data().isRewardClaimed = true;
    EXPECT_FALSE(controller.CanShowPopUp());
    EXPECT_TRUE(controller.CanShowSettingsIcon());
}

TEST_F(Community, OnlyTheServersLinkMakesTheRewardDue) {
    // Cleared first because the controller is shared and could still carry a reward that is due.
    controller.canGiveReward = false;
    controller.CheckIsFromCommunity("https://zivoduv.example/link/community");
    controller.CheckIsFromCommunity("https://zivoduv.example/news");
    EXPECT_FALSE(controller.canGiveReward);
    controller.CheckIsFromCommunity("https://zivoduv.example/link/Community?from=server");
    EXPECT_TRUE(controller.canGiveReward);
}

}  // namespace
}  // namespace corvane::test
