/*
 * Follows values published from a server until the game uses them: settings records, experiments,
 * version rules and downloaded config files. The early tests publish JSON and read the records
 * back, or set a record's fields directly and check its arithmetic. The later ones cover the
 * folder store that keeps downloads by version, then run whole launches in which a wanted version
 * is published, fetched, stored and loaded. A failed or unfit value must leave something usable
 * behind, either the last good value or the shipped one.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/core/signals/BootstrapAnalyticsSignal.h"
#include "game/persistence/configdownloads/AddressablesVersionConfigData.h"
#include "game/persistence/configdownloads/ConfigDataAssetFetcher.h"
#include "game/persistence/configdownloads/VersionedLocalFileDataStore.h"
#include "game/persistence/remote/AppSettings.h"
#include "game/persistence/remote/EconomySettings.h"
#include "game/persistence/remote/FirebaseExpHandler.h"
#include "game/persistence/remote/LevelSettings.h"
#include "game/persistence/remote/UpgradeMartSettings.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"
#include "game/persistence/update/ForceUpdateController.h"
#include "platform/device/UrlOpener.h"
#include "support/LocalServices.h"

namespace corvane::persistence {
namespace {

using namespace testing;
using test::PublishRemoteValues;

TEST(RemoteSettings, AValueAppliesWholeOrNotAtAll) {
    // The same record is held throughout, so published values have to reach it in place.
    const auto lives = DataController<LifeSystemFirebaseData>::Data();
    const auto cost = lives->livesRefillCost;
    PublishRemoteValues(R"({"LifeSystem": {"maxLives": 9}})");
    EXPECT_TRUE(lives->IsSyncedWithServer());

    // In the first case maxLives is valid by itself, but the wrongly typed cost beside it must
    // keep the 2 from being applied. The others are text where a record belongs and a record that
    // declines to override. After each, the 9 accepted earlier remains, not the default.
    for (const std::string ignored :
         {R"({"maxLives": 2, "livesRefillCost": "free"})", R"("<html>")",
          R"({"maxLives": 2, "overrideDefaults": false})"}) {
        PublishRemoteValues(R"({"LifeSystem": )" + ignored + "}");
        EXPECT_EQ(lives->maxLives, 9u) << ignored;
        EXPECT_EQ(lives->livesRefillCost, cost);
    }
}

TEST(RemoteSettings, AnUnusableWorldTableGivesWayToTheShippedOne) {
    const auto shipped = WorldRestaurantDataSync::LiveOpsData()->worlds.size();
    PublishRemoteValues(
        R"({"WorldRestaurantMapping": {"worlds": [{"WorldId": 1, "restaurants": [{"RestaurantId": 1}]}]}})");
    EXPECT_EQ(WorldRestaurantDataSync::LiveOpsData()->worlds.size(), 1u);
    // Unlike the lives above, a bad table does not leave the last published one in place: the
    // count returns from 1 to the shipped number. An empty list of worlds is readable JSON but
    // still counts as bad.
    for (const std::string bad : {R"("{oops")", R"({"worlds": []})"}) {
        PublishRemoteValues(R"({"WorldRestaurantMapping": )" + bad + "}");
        EXPECT_EQ(WorldRestaurantDataSync::LiveOpsData()->worlds.size(), shipped);
    }
}

TEST(RemoteSettings, ExperimentsAndTypedReadsFallBackToZero) {
    PublishRemoteValues(
        R"({"Tips": {"runningStatus": true, "experimentName": "tips", "variantName": "b", "value": 4},
                            "Word": "many"})");
    FirebaseExpHandler experiments;
    EXPECT_EQ(experiments.GetData<int>("Tips"), 4);
    EXPECT_EQ(experiments.GetData<int>("Word"), 0);
    // Reading Tips gives the inner value and notes which variant is running. Word is plain text,
    // so it reads as 0 and adds no entry.
    EXPECT_THAT(experiments.dataDict, ElementsAre(Pair("tips", "b")));
    EXPECT_EQ(RemoteConfigWrapper::GetLongValue("Word"), 0);
}

TEST(RemoteSettings, SmallRulesFollowTheirRecords) {
    FeedbackDataVariables feedback;
    // Only levels 1 and 2 of restaurant 1 qualify, so 0 is outside the range as well as 3.
    for (const auto& [level, restaurant, shows] :
         {std::tuple{1, 1, true}, {2, 1, true}, {3, 1, false}, {0, 1, false}, {1, 2, false}}) {
        EXPECT_EQ(feedback.IsUnlocked(level, restaurant), shows) << level << " " << restaurant;
    }
    feedback.killSwitch = true;
    EXPECT_FALSE(feedback.IsUnlocked(1, 1));

    LevelLoseRewardDataVariables loss;
    loss.levelLoseRewardInPercentage = 30;
    EXPECT_EQ(loss.GetRewardValue(250), 75);
    // 30 percent of -25 is -7.5, which is cut towards zero.
    EXPECT_EQ(loss.GetRewardValue(-25), -7);

    UpgradeMartDataVariable mart;
    EXPECT_EQ(mart.GemsToFinish(95.7), 10);
    // One gem is the least charged, even with no time left. The same floor answers a ratio of 0,
    // which could not be divided by.
    EXPECT_EQ(mart.GemsToFinish(0), 1);
    mart.deliveryTimeToGemRatio = 0;
    EXPECT_EQ(mart.GemsToFinish(5000), 1);

    GameDataVariables kitchen;
    kitchen.restaurantSpecificVariablesArray = {{1, 2, 3}, {1, 2, 9}};
    // When two entries name the same pair, the first wins, giving 3 and not 9. The pair is
    // ordered, so asking for 2, 1 finds nothing.
    EXPECT_EQ(kitchen.TryGetRestaurantSpecificVariables(1, 2)->noBurnLevel, 3);
    EXPECT_FALSE(kitchen.TryGetRestaurantSpecificVariables(2, 1));
    EXPECT_FALSE(
        PostBoosterData{}.GetPostBoosterDataCollection(BoosterTypes::ExtraCustomerPremium));
}

TEST(RemoteSettings, AnUpdateIsForcedUpToAndIncludingTheNamedVersion) {
    Log::SetLevel(Log::Level::None);
    ForceUpdateVersionFirebaseData retired;
    retired.versionStr = "1.4.0";
    // A shorter version such as 1.4 is covered by 1.4.0, and 1.10.0 is newer than 1.4.0 because
    // parts compare as numbers. An installed version that cannot be read counts as retired.
    for (const auto& [installed, isRetired] : {std::pair{"1.4.1", false},
                                               {"1.4.0", true},
                                               {"1.4", true},
                                               {"1.10.0", false},
                                               {"x", true}}) {
        EXPECT_EQ(retired.CompareTo(installed) >= 0, isRetired) << installed;
    }

    EXPECT_EQ(retired.GetStoreLink(11), "");
    retired.platformToStores = {{8, "https://apple"}, {11, "market://details?id=z"}};
    EXPECT_EQ(retired.GetStoreLink(11), "market://details?id=z");
    // A platform with no entry of its own gets the link listed under 8; with an empty table the
    // link is empty.
    EXPECT_EQ(retired.GetStoreLink(2), "https://apple");
}

TEST(RemoteSettings, OnlyWebAndStoreLinksOpen) {
    // A known scheme is not enough: a space or a line break anywhere in the link also has it
    // refused.
    for (const char* link :
         {"file:///etc/passwd", "--help", "https://a b", "javascript:x", "https://a\n", ""}) {
        EXPECT_FALSE(platform::UrlOpener::Open(link)) << link;
    }
    EXPECT_TRUE(platform::UrlOpener::Open("market://details?id=a.b&x=%20"));
}

TEST(RemoteSettings, AnAnnouncedContentVersionCountsFromTheNextLaunch) {
    EXPECT_EQ(AddressablesVersionConfigData::GetVersion(), "1.0");
    PublishRemoteValues(R"({"AddressablesVersion_1_0_0": {"versionStr": "1.10"}})");
    EXPECT_EQ(AddressablesVersionConfigData::GetVersion(), "1.0");
    // The announced version is already on disk while this launch still answers 1.0, so content
    // does not change version in the middle of a run. The reset below stands for the next launch,
    // which picks the file up.
    EXPECT_TRUE(IsPlainFile(Paths::Data() + "/Addressables/config/infos/1.0.0/1.10/version.bin"));
    DependencyResolver::Reset();
    EXPECT_EQ(AddressablesVersionConfigData::GetVersion(), "1.10");
}

TEST(VersionedStore, ASubModuleNeverReachesOutsideItsModule) {
    const std::string module = Paths::Data() + "/Addressables";
    // This folder shares its name with a version that is cleared below, so a clear working from
    // the wrong root would delete the file.
    const std::string outside = Paths::Data() + "/1.0/kept.txt";
    MakeFolder(Paths::Data() + "/1.0");
    WriteFile(outside, "kept");
    // The leading slash does not make the sub-module an absolute path; its files land in
    // config/infos/1.0.0 under the module.
    const VersionedLocalFileDataStore rooted(module, "/1.0.0");
    for (const char* version : {"1.0", "1.1", "1.2"}) rooted.WriteData(version, "version", version);
    rooted.ClearVersionData("1.0");
    rooted.ClearAllExceptVersions({"1.2"});

    EXPECT_EQ(rooted.GetLatestVersion(), "1.2");
    EXPECT_FALSE(rooted.HasVersion("1.1", "version"));
    EXPECT_TRUE(IsPlainFile(module + "/config/infos/1.0.0/1.2/version.bin"));
    EXPECT_EQ(ReadFile(outside), "kept");
    EXPECT_THROW(VersionedLocalFileDataStore(module, "../../infos"), std::invalid_argument);
}

TEST(VersionedStore, TheContentCheckRefusesASubModuleThatLeavesItsModule) {
    test::ExpectCaughtExceptions();
    test::UseContent({
        {"AWSConfig.json", R"({"$type": "AWSConfig", "moduleConfigs":
             [{"Module": "IAP", "URLSubPath": "shop", "configFileName": "config"}]})"},
        {"IAPVersion.json", R"({"$type": "VersionFirebaseData", "key": "IAPVersion"})"},
        {"ConfigSOs/IAP/Away.json", R"({"$type": "ConfigDataAsset", "module": "IAP",
             "isSubModule": true, "fileName": "../../infos"})"},
        {"Configs/IAP/config.json", "{}"},
    });
    // The bad folder name is reported against the asset that holds it, so the check itself runs to
    // its end instead of stopping on an exception.
    EXPECT_THAT(ContentReport::CheckEverything().Problems(),
                Contains(AllOf(HasSubstr("Away.json"), HasSubstr("leads out of its module"))));
}

// No config in these tests has a price of 0, so a 0 would mean the field was never filled in.
struct Menu {
    int price = 0;
    FIELDS(price)
};

// Sets up one module with a shipped config priced 1 at version 1.0. Uploaded files carry other
// prices, so the price read back tells which version was loaded.
class ConfigModule : public Test {
protected:
    ConfigModule() {
        test::UseContent({
            {"AWSConfig.json", R"({"$type": "AWSConfig", "defaultURL": "/storage",
                 "moduleConfigs": [{"Module": "PlayerRoom", "URLSubPath": "shop", "configFileName": "config"}]})"},
            {"PlayerRoomVersion.json",
             R"({"$type": "VersionFirebaseData", "key": "PlayerRoomVersion",
                 "versionStr": "1.0", "resourcesVersionStr": "1.0"})"},
            {"ConfigSOs/PlayerRoom/Menu.json",
             R"({"$type": "ConfigDataAsset", "module": "PlayerRoom"})"},
            {"ConfigSOs/PlayerRoom/Later.json",
             R"({"$type": "DynamicConfigDataAsset", "module": "PlayerRoom"})"},
            {"Configs/PlayerRoom/config.json", R"({"price": 1})"},
        });
    }

    static void Upload(const std::string& version, const char* text) {
        // The path has to agree with the defaultURL, URLSubPath and configFileName given in
        // AWSConfig.json above, or the download finds nothing.
        test::PutServiceFile("storage/shop/" + version + "/config.json", text);
    }

    /// Goes through a launch at which this version is wanted.
    static int PriceWhenWanting(const std::string& version, bool allowsLower = true) {
        // Drops the assets of the previous launch, so that the next load starts from fresh ones.
        Resources::Unload("ConfigSOs");
        PublishRemoteValues(Json::Object({{"PlayerRoomVersion",
                                           Json::Object({{"versionStr", version},
                                                         {"AllowLowerVersion", allowsLower}})}})
                                .Dump());
        int reports = 0;
        test::Spawn<ConfigDataAssetFetcher>()->FetchAndLoadS3ConfigsAndCallback([&] { ++reports; });
        test::Step(5);
        // The callback has to come exactly once, whether the download worked or not, since
        // start-up waits on it.
        EXPECT_EQ(reports, 1);
        return LoadConfigFromResources<Menu>("Menu").price;
    }

    // Looks at the module's folder on disk, apart from what the loaded assets hold.
    const VersionedLocalFileDataStore cache{Paths::Data() + "/PlayerRoom", ""};
};

TEST_F(ConfigModule, AVersionThatFailedToArriveIsAskedForAgain) {
    EXPECT_EQ(PriceWhenWanting("2.0"), 1);
    for (const char* unfit : {"<html>Sign in</html>", R"({"price": "dear"})"}) {
        Upload("2.0", unfit);
        EXPECT_EQ(PriceWhenWanting("2.0"), 1);
        // An unfit file is not kept. Were it stored as 2.0, the good upload below would never be
        // fetched.
        EXPECT_EQ(cache.GetLatestVersion(), "");
    }
    Upload("2.0", R"({"price": 2})");
    EXPECT_EQ(PriceWhenWanting("2.0"), 2);
    // A version already stored is not downloaded again, so changing a file under the same number
    // has no effect here.
    Upload("2.0", R"({"price": 99})");
    EXPECT_EQ(PriceWhenWanting("2.0"), 2);
}

TEST_F(ConfigModule, ADownloadIsReportedToAnalyticsAfterTheModuleHasLoaded) {
    std::vector<std::string> heard;
    const Tracked listener;
    SignalManager::Subscribe<core::BootstrapAnalyticsSignal>(
        &listener, [&](const core::BootstrapAnalyticsSignal& it) {
            heard.push_back(it.eventName + " " + it.attributes.at(0));
        });
    Upload("2.0", R"({"price": 2})");
    // Only 2.0 was uploaded, so the second round fails. Even then the module reports itself loaded
    // first, and the analytics event follows.
    for (const char* version : {"2.0", "3.0"}) {
        Resources::Unload("ConfigSOs");
        PublishRemoteValues(
            Json::Object({{"PlayerRoomVersion", Json::Object({{"versionStr", version}})}}).Dump());
        Resources::Load<ConfigDataAsset>("ConfigSOs/PlayerRoom/Menu")->ExternalInitialize([&] {
            heard.push_back("loaded");
        });
        test::Step(5);
    }
    EXPECT_THAT(heard, ElementsAre("loaded", "local_data_update success", "loaded",
                                   "local_data_update fail"));
}

TEST_F(ConfigModule, KeepsTwoVersionsAndGoesBackOnlyWhenAllowed) {
    for (const int minor : {8, 9, 10}) {
        Upload(Format("1.{0}", minor), Json::Object({{"price", minor}}).Dump().c_str());
        EXPECT_EQ(PriceWhenWanting(Format("1.{0}", minor)), minor);
    }
    // Storing 1.10 pushes out 1.8 and leaves 1.9 and 1.10, so age goes by number and not by text.
    EXPECT_FALSE(cache.HasVersion("1.8", "config"));
    // Going down from 1.10 is refused without permission, even though 1.8 can still be downloaded.
    // With permission 1.9 loads, and a name that is no version then leaves 1.9 in use.
    EXPECT_EQ(PriceWhenWanting("1.8", false), 10);
    EXPECT_EQ(PriceWhenWanting("1.9"), 9);
    EXPECT_EQ(PriceWhenWanting("../../infos"), 9);
    EXPECT_FALSE(cache.WriteData("..", "config", "{}"));
}

TEST_F(ConfigModule, ADynamicOneFetchesItsVersionWhenItIsFirstRead) {
    Upload("2.0", R"({"price": 2})");
    PublishRemoteValues(R"({"PlayerRoomVersion": {"versionStr": "2.0"}})");
    // The first read cannot wait for the download, so it answers with the shipped price and sets
    // the fetch going; the new price shows once the steps have run.
    EXPECT_EQ(LoadConfigFromResources<Menu>("Later").price, 1);
    test::Step(5);
    EXPECT_EQ(LoadConfigFromResources<Menu>("Later").price, 2);
}

TEST_F(ConfigModule, StartUpGoesOnWithNoRemoteValue) {
    bool isDone = false;
    test::Spawn<ConfigDataAssetFetcher>()->FetchAndLoadS3ConfigsAndCallback([&] { isDone = true; });
    // Checked without a step in between: with no version published, the callback comes before the
    // call returns.
    EXPECT_TRUE(isDone);
}

}  // namespace
}  // namespace corvane::persistence
