#include "engine/support/Paths.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/modules/AWSConfig.h"
#include "game/persistence/modules/ConfigDataAsset.h"
#include "game/persistence/modules/VersionedLocalFileDataStore.h"
#include "support/LocalServices.h"

namespace corvane::persistence {
namespace {

using namespace testing;

/// Publishes the download as this version of the asset's module, and lets it arrive.
void Download(const ConfigDataAsset& asset, const std::string& json,
              const std::string& version = "9.9.9") {
    const auto config = AWSConfig::GetInstance();
    const std::string folder = config->BaseUrl().substr(1) + "/" +
                               config->GetModuleConfig(asset.module).URLSubPath + "/" +
                               (asset.isSubModule ? asset.Name() + "/" : "");
    test::PutServiceFile(
        folder + version + "/" + config->GetModuleConfig(asset.module).configFileName + ".json",
        json);
    test::PublishRemoteValues(Json::Object({{EnumName(asset.module) + "Version",
                                             Json::Object({{"versionStr", version}})}})
                                  .Dump());
    test::Step(5);
}

/// The first value that says anything turned into one of another kind: a number where there was a
/// list or a record, a text where there was a number.
Json OfAnotherShape(Json value) {
    if (value.IsObject()) {
        const Json members = value;
        for (const auto& [name, member] : members.Members()) {
            if (member.IsNull()) continue;
            value[name] = member.IsNumber() ? Json("many") : Json(7);
            return value;
        }
    }
    if (value.IsArray() && value.Size() > 0) return Json::Array({Json(7)});
    return Json(7);
}

// Every module file that the content holds, each sent a download of another shape than its
// shipped copy: none of them replaces the one in use, nor is kept for the next launch; the same
// file whole, sent next, is taken.
TEST(ConfigDownloads, ABrokenDownloadOfAnyModuleIsRefusedAndTheOneInUseKept) {
    test::UseLocalServices();
    const auto assets = Resources::LoadAll<ConfigDataAsset>("ConfigSOs");
    ASSERT_GE(assets.size(), 20u);
    int walked = 0;
    for (const auto& asset : assets) {
        SCOPED_TRACE(asset->Path());
        const VersionedLocalFileDataStore cache{Paths::Data() + "/" + EnumName(asset->module),
                                                asset->isSubModule ? asset->fileName : ""};
        const std::string before = asset->GetStringData();
        const std::string broken = Format("9.{0}.0", ++walked), whole = Format("9.{0}.1", walked);
        Download(*asset, OfAnotherShape(Json::Parse(before)).Dump(), broken);
        EXPECT_TRUE(asset->GetStringData() == before) << "the broken one is in use";
        EXPECT_FALSE(cache.HasVersion(broken, "config"));

        Download(*asset, Json::Parse(before).Dump(), whole);
        EXPECT_TRUE(cache.HasVersion(whole, "config"));
    }
}

// A catalogue of groups that names a reward that the catalogue lacks is refused whole: the group
// in use pays as it did, and one that it would have left whole is not changed either.
TEST(ConfigDownloads, ARewardGroupThatNamesAnUnknownRewardIsRefusedWhole) {
    test::UseLocalServices();
    const auto groups = Resources::Load<ConfigDataAsset>("ConfigSOs/Rewards/RewardGroups");
    ASSERT_TRUE(groups);
    const auto paid = economy::RewardsOf("box_bronze");
    ASSERT_EQ(paid.size(), 2u);
    Json catalogue = Json::Parse(groups->GetStringData());
    Json changed = Json::Array();
    for (Json group : catalogue["rewardGroups"].Items()) {
        if (group["id"].AsString() == "box_bronze") {
            group["rewards"] = Json::Array({Json("coins_200"), Json("no_such_reward")});
        }
        changed.Push(group);
    }
    catalogue["rewardGroups"] = changed;
    Download(*groups, catalogue.Dump());
    ASSERT_EQ(economy::RewardsOf("box_bronze").size(), paid.size());
    EXPECT_EQ(economy::RewardsOf("box_bronze").back().id, paid.back().id);

    // Whole, the same change is taken.
    changed.Push(Json::Object({{"id", "box_new"}, {"rewards", Json::Array({Json("coins_200")})}}));
    catalogue["rewardGroups"] = changed;
    std::string whole = catalogue.Dump();
    for (const char* unknown : {"no_such_reward"}) whole.replace(whole.find(unknown), 14, "gems_2");
    Download(*groups, whole);
    EXPECT_THAT(economy::RewardsOf("box_new"), SizeIs(1));
}

// The files of a module come apart: a catalogue of groups that names a reward which only the same
// version's catalogue of rewards brings is taken once that one is, whichever lands first.
TEST(ConfigDownloads, AGroupThatNamesARewardOfItsOwnVersionIsTakenOnceThatRewardIsIn) {
    test::UseLocalServices();
    const auto groups = Resources::Load<ConfigDataAsset>("ConfigSOs/Rewards/RewardGroups");
    const auto rewards = Resources::Load<ConfigDataAsset>("ConfigSOs/Rewards/Rewards");
    ASSERT_TRUE(groups && rewards);
    Json groupList = Json::Parse(groups->GetStringData());
    groupList["rewardGroups"].Push(
        Json::Object({{"id", "box_later"}, {"rewards", Json::Array({Json("coins_777")})}}));
    Json rewardList = Json::Parse(rewards->GetStringData());
    rewardList["rewards"].Push(Json::Object(
        {{"id", "coins_777"}, {"RewardType", 2}, {"InteralSystemID", ""}, {"Quantity", 777}}));

    Download(*groups, groupList.Dump(), "9.8.0");
    EXPECT_THAT(economy::RewardsOf("box_later"), SizeIs(0)) << "taken before its reward is in";
    Download(*rewards, rewardList.Dump(), "9.8.0");
    ASSERT_THAT(economy::RewardsOf("box_later"), SizeIs(1));
    EXPECT_EQ(economy::RewardsOf("box_later").front().Quantity, 777);
}

}  // namespace
}  // namespace corvane::persistence
