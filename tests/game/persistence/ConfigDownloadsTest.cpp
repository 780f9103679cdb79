#include <iostream>
#include <map>

#include "engine/support/Paths.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/configdownloads/VersionedLocalFileDataStore.h"
#include "game/persistence/economy/RewardCatalogue.h"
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

/// The document with one change of the same shape: a list emptied, its first item doubled or
/// dropped, a text that names nothing, a number of another value, a flag turned. Of a list, only
/// the first item is changed inside, as the others are of its shape.
std::vector<Json> ChangesOf(const Json& value) {
    std::vector<Json> changes;
    if (value.IsObject()) {
        for (const auto& [name, member] : value.Members()) {
            for (Json change : ChangesOf(member)) {
                Json changed = value;
                changed[name] = std::move(change);
                changes.push_back(std::move(changed));
            }
        }
    } else if (value.IsArray() && !value.Items().empty()) {
        const auto listWith = [&](std::optional<Json> first, int firstCopies) {
            Json list = Json::Array();
            for (int i = 0; i < firstCopies; ++i) list.Push(first ? *first : value.Items()[0]);
            for (std::size_t i = 1; i < value.Items().size(); ++i) list.Push(value.Items()[i]);
            return list;
        };
        changes.push_back(Json::Array());
        changes.push_back(listWith(std::nullopt, 2));
        changes.push_back(listWith(std::nullopt, 0));
        for (Json change : ChangesOf(value.Items()[0])) changes.push_back(listWith(change, 1));
    } else if (value.IsString()) {
        changes.emplace_back("no_such_thing");
    } else if (value.IsBool()) {
        changes.emplace_back(!value.AsBool());
    } else if (value.IsNumber()) {
        for (const std::int64_t other : {std::int64_t{0}, std::int64_t{-1}, value.AsInt64() + 1})
            changes.emplace_back(other);
    }
    return changes;
}

/// How many problems the rule finds with the text served by the asset; none if reading it throws,
/// as a text that does not even read is no text of the right shape.
std::size_t ProblemsWith(ConfigDataAsset& asset, const std::string& json, ContentRule::Check rule) {
    ContentReport report;
    bool isRead = true;
    asset.WhileServing(json, [&] {
        try {
            rule(report);
        } catch (const std::exception&) {
            isRead = false;
        }
    });
    return isRead ? report.Problems().size() : 0;
}

// For every module, each rule that names it, walked from the rules themselves: a change of the
// shipped copy that keeps its shape and breaks the rule is found, and it is refused as a download,
// and as a version kept on the device at a launch, where the version kept before it is read.
TEST(ConfigDownloads, EveryRuleOfAModuleRefusesADownloadOrAKeptVersionThatBreaksIt) {
    test::UseLocalServices();
    std::map<Modules, std::vector<std::string>> paths;
    for (const auto& asset : Resources::LoadAll<ConfigDataAsset>("ConfigSOs"))
        paths[asset->module].push_back(asset->Path());
    std::size_t rulesWalked = 0;
    int walked = 0;
    int modulesWithRules = 0;
    int refused = 0;
    std::string modulesWalked;
    for (const auto& [module, assetPaths] : paths) {
        if (!ContentRule::Of(EnumName(module)).empty()) {
            ++modulesWithRules;
            modulesWalked += (modulesWalked.empty() ? "" : " ") + EnumName(module);
        }
        for (const ContentRule::Check rule : ContentRule::Of(EnumName(module))) {
            SCOPED_TRACE(Format("rule {0} of {1}", ++rulesWalked, EnumName(module)));
            std::string path, broken;
            for (const std::string& candidate : assetPaths) {
                const auto asset = Resources::Load<ConfigDataAsset>(candidate);
                const Json shipped = Json::Parse(asset->GetStringData());
                ASSERT_EQ(ProblemsWith(*asset, shipped.Dump(), rule), 0u) << candidate;
                for (const Json& change : ChangesOf(shipped)) {
                    if (ProblemsWith(*asset, change.Dump(), rule) == 0) continue;
                    path = candidate;
                    broken = change.Dump();
                    break;
                }
                if (!path.empty()) break;
            }
            ASSERT_FALSE(path.empty()) << "no change of the module's shape breaks the rule";
            SCOPED_TRACE(path);
            auto asset = Resources::Load<ConfigDataAsset>(path);
            const std::string shipped = asset->GetStringData();
            const VersionedLocalFileDataStore cache{Paths::Data() + "/" + EnumName(module),
                                                    asset->isSubModule ? asset->fileName : ""};
            ++walked;
            const std::string sent = Format("9.{0}.0", walked), good = Format("9.{0}.4", walked),
                              kept = Format("9.{0}.5", walked);
            Download(*asset, broken, sent);
            EXPECT_EQ(asset->GetStringData(), shipped) << "the download is in use";
            EXPECT_FALSE(cache.HasVersion(sent, "config"));
            if (asset->GetStringData() == shipped && !cache.HasVersion(sent, "config")) ++refused;

            // Kept by an earlier build, after a good one, and wanted at the next launch.
            const std::string whole = Json::Parse(shipped).Dump();
            ASSERT_TRUE(cache.WriteData(good, "config", whole) &&
                        cache.WriteData(kept, "config", broken));
            test::PublishRemoteValues(
                Json::Object({{EnumName(module) + "Version", Json::Object({{"versionStr", kept}})}})
                    .Dump());
            Resources::Unload("ConfigSOs/" + EnumName(module));
            asset = Resources::Load<ConfigDataAsset>(path);
            EXPECT_EQ(asset->GetStringData(), whole) << "the good version kept is not in use";
            EXPECT_FALSE(cache.HasVersion(kept, "config"));
            if (asset->GetStringData() == whole && !cache.HasVersion(kept, "config")) ++refused;
        }
    }
    EXPECT_GE(rulesWalked, 9u);
    std::cout << Format(
        "The modules' walk: {0} rules of the {1} modules that have any, of {2}, each "
        "broken by a download and by a version kept on the device\n",
        rulesWalked, modulesWithRules, paths.size());
    // In the same words as the sweeps', and kept in the test's report for whoever reads it later.
    std::cout << Format(
        "walked: {0} modules, {1} with rules ({2}), {3} rules, {4} broken versions "
        "refused, {5} found\n",
        paths.size(), modulesWithRules, modulesWalked, rulesWalked, refused, 2 * walked - refused);
    RecordProperty("modules", static_cast<int>(paths.size()));
    RecordProperty("modulesWithRules", modulesWalked);
    RecordProperty("rules", static_cast<int>(rulesWalked));
    RecordProperty("refused", refused);
}

/// The first item of the list at `member` of the document changed by `change`.
std::string WithFirstOf(const std::string& text, const char* member,
                        const std::function<void(Json&)>& change) {
    Json document = Json::Parse(text);
    Json list = Json::Array();
    for (Json item : document[member].Items()) {
        if (list.Size() == 0) change(item);
        list.Push(std::move(item));
    }
    document[member] = std::move(list);
    return document.Dump();
}

// Downloads of the right shape that a player would have been given: an achievement whose second
// milestone reuses the first's id (the achievements then fail to load at every launch), a segment
// that takes another's restaurant, a calendar restaurant with no waves (played on the story
// level's data), and a merge event whose levels skip the second. Each is refused, and the one in
// use kept.
TEST(ConfigDownloads, ADownloadThatBreaksTheShippedCopysRulesIsRefused) {
    test::UseLocalServices();
    const struct {
        const char* asset;
        std::function<std::string(const std::string&)> change;
    } cases[] = {
        {"ConfigSOs/Achievements/AchievementData",
         [](const std::string& text) {
             return WithFirstOf(text, "achievements", [](Json& achievement) {
                 Json milestones = Json::Array();
                 for (Json milestone : achievement["milestones"].Items()) {
                     milestone["MilestoneId"] = 1;
                     milestones.Push(std::move(milestone));
                 }
                 achievement["milestones"] = std::move(milestones);
             });
         }},
        {"ConfigSOs/Achievements/SegmentData",
         [](const std::string& text) {
             const Json second = Json::Parse(text)["segments"].Items().at(1);
             return WithFirstOf(text, "segments", [&](Json& segment) {
                 segment["WorldId"] = second["WorldId"];
                 segment["RestaurantId"] = second["RestaurantId"];
             });
         }},
        {"ConfigSOs/KVR/W1R1",
         [](const std::string& text) {
             Json document = Json::Parse(text);
             document["levelsData"] = Json::Array();
             document["recommendedUpgrades"] = Json::Array();
             return document.Dump();
         }},
        {"ConfigSOs/MergeEvent/MergeEventConfig",
         [](const std::string& text) {
             return WithFirstOf(text, "events", [](Json& event) {
                 Json levels = Json::Array();
                 for (Json level : event["levels"]["levels"].Items()) {
                     if (level["levelNo"] != Json(2)) levels.Push(std::move(level));
                 }
                 event["levels"]["levels"] = std::move(levels);
             });
         }},
    };
    int walked = 0;
    for (const auto& [path, change] : cases) {
        SCOPED_TRACE(path);
        const auto asset = Resources::Load<ConfigDataAsset>(path);
        ASSERT_TRUE(asset);
        const std::string before = asset->GetStringData();
        const std::string version = Format("9.{0}.0", ++walked);
        Download(*asset, change(before), version);
        EXPECT_EQ(asset->GetStringData(), before) << "the broken one is in use";
        EXPECT_FALSE(VersionedLocalFileDataStore(Paths::Data() + "/" + EnumName(asset->module),
                                                 asset->fileName)
                         .HasVersion(version, "config"));
    }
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
    std::cout << Format("The modules' files: {0}, each sent a download of another shape\n",
                        assets.size());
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
