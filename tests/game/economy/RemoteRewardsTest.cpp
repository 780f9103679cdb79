/*
 * Publishes remote values that name a reward and checks what each feature then holds: an id from
 * the catalogue is taken, while an unknown one is refused and the earlier one stays. A table gives
 * each feature its remote text and a way to read the reward back, and one loop puts them through
 * the same ids.
 */
#include "game/account/SdkLoginConfig.h"
#include "game/calendar/data/CalendarSettings.h"
#include "game/monetization/iap/PreRegConfigData.h"
#include "game/persistence/remote/DataController.h"
#include "game/social/community/CommunityPopup.h"
#include "support/LocalServices.h"

namespace corvane::test {
namespace {

/// A remote value that names a reward, and where the feature keeps it.
struct Named {
    const char* feature;
    /// The remote values with `{}` in place of the reward id.
    const char* remote;
    // Called anew after each publication, so it reads the value now in force.
    std::function<std::string()> reward;
    // True where an empty id is a valid value, meaning no reward.
    bool mayBeNone = false;
};

// Swaps the three characters {0} for the id in quotes. The text must contain them, or replace
// throws.
std::string Published(std::string remote, const std::string& rewardId) {
    return remote.replace(remote.find("{0}"), 3, "\"" + rewardId + "\"");
}

TEST(RemoteRewards, ARewardThatIsNotInTheCatalogueIsRefusedAsTheShippedOnesAre) {
    const Named named[] = {
        {"community", R"({"CommunityRemoteConfig": {"rewardID": {0}}})",
         [] {
             return persistence::DataController<social::CommunityRemoteConfig>::Data()->rewardID;
         }},
        {"calendar milestone",
         R"({"FirebaseKVRData": {"milestoneWiseReward": ["box_bronze", {0}, "box_gold"]}})",
         [] { return calendar::KVRCommonData::Get()->milestoneWiseReward.at(1); }},
        {"calendar day", R"({"FirebaseKVRData": {"rewardForTheDay": {0}}})",
         [] { return calendar::KVRCommonData::Get()->rewardForTheDay; }, true},
        {"pre-registration",
         R"({"PreRegConfigData": {"preRegData": {"skuID": "pre_registration", "rewardID": {0}}}})",
         [] {
             return persistence::DataController<monetization::PreRegConfigData>::Data()
                 ->preRegData.rewardID;
         }},
        {"login",
         R"({"SdkLoginConfig": {"loginRewards": [{"LoginType": "CorvaneId", "RewardId": {0}}]}})",
         [] { return account::SdkLoginConfig::Me()->loginRewards.at(0).RewardId; }, true},
    };
    for (const Named& each : named) {
        // A good id goes in first, so a refusal shows as "box_silver" still standing. The trailing
        // space in "gems_5 " checks that ids are matched exactly.
        PublishRemoteValues(Published(each.remote, "box_silver"));
        EXPECT_EQ(each.reward(), "box_silver") << each.feature;
        for (const char* refused : {"no_such_reward", "", "gems_5 "}) {
            if (each.mayBeNone && std::string_view(refused).empty()) continue;
            PublishRemoteValues(Published(each.remote, refused));
            EXPECT_EQ(each.reward(), "box_silver") << each.feature << " took \"" << refused << '"';
        }
        if (each.mayBeNone) {
            PublishRemoteValues(Published(each.remote, ""));
            EXPECT_EQ(each.reward(), "") << each.feature;
        }
    }
}

}  // namespace
}  // namespace corvane::test
