/*
 * Covers the player's profile at two levels. Name rules and default names are called directly,
 * while name delivery, the name popup, won skins and default profiles run in the whole game,
 * driven by scripted steps, signals and flow events. The tests share profileRecord: they write it
 * to set a scene up and read it to see what the game kept.
 */
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/profile/NameRules.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/profile/avatar/AvatarRewardScreenView.h"
#include "platform/cloud/Cloud.h"
#include "support/LocalServices.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using namespace profile;
using persistence::profileRecord;

TEST(NameRules, BadWordsAreStarredOut) {
    const PlayerProfanityFilter filter;
    // Both forms put one star for each letter of the word. This one also lower-cases the rest,
    // while the clan description keeps its capitals.
    EXPECT_EQ(filter.AppendProfaneWords("No BasTard Here"), "no ******* here");
    EXPECT_EQ(filter.AppendProfaneWordsClanDescription("No BasTard Here"), "No ******* Here");
    EXPECT_FALSE(BatchRegexValidator("Profile/Pictographs").IsValid("Bo👍"));
    EXPECT_FALSE(IsAcceptableName("<b>\nAda"));
    profileRecord->playerName = "Bastardo";
    EXPECT_TRUE(IsAcceptableName("Bastardo"));
}

TEST(NameRules, TheDefaultNameEndsInANumberOrElseInThePlayersId) {
    // Skips the five letters of "Guest". Without a login a number of at least 1000 follows; after
    // it, the last four characters of the player's id.
    EXPECT_GE(ParseInt(GetDefaultPlayerName().substr(5)), 1000);
    UseLocalServices();
    const std::string id = LogInAs("device");
    EXPECT_EQ(GetDefaultPlayerName(), "Guest" + id.substr(id.size() - 4));
}

using Profile = WholeGame;

const flow::Event kAssignDefaultProfile{"AssignDefaultProfile"};

TEST_F(Profile, ANameReachesBothServersOnceTheyCanBeReached) {
    if (platform::Cloud::PlayerId().empty()) LogInAs("device");
    Run({"network off"});
    profileRecord->playerName = "Ada";
    Fire<PlayerNameChangedSignal>();
    Run({"wait 1", "network on", "wait 1"});
    // The network alone is not enough: the name waits for ReadyToStartGame as well.
    EXPECT_NE(profileRecord->previousName.playfab, "Ada");

    Fire<ReadyToStartGame>();
    profileRecord->playerName = "Grace";  // while "Ada" is under way
    Run({"wait 2"});
    EXPECT_EQ(backend::LoggedInPlayer().PlayerProfileInfo.DisplayName, "Ada");
    // The remembered name has to be the one sent, not the one now in the record, or "Grace" would
    // pass for delivered.
    EXPECT_EQ(profileRecord->previousName.playfab, "Ada");
    EXPECT_EQ(profileRecord->previousName.cosmosDb, "Ada");
}

TEST_F(Profile, TheMapOffersANewNameOnceUnlessTheCloudSaysOtherwise) {
    PublishRemoteValues(
        R"({"PlayerNamePopup": {"unlockCondition": {"world": 1, "restaurant": 1, "level": 6}}})");
    Win(5);
    Run({"until PlayerName 20", "wait 1", "map"});
    // Coming back from the settings would be another chance to show the popup, so staying on the
    // map proves that it was used up.
    Run({"tap btnSettings", "back", "wait 1", "expect WorldMap"});
    persistence::CloudValues cloud;
    cloud["PlayerNamePopup"] = R"({"hasAutoPopupShown": false})";
    persistence::ServerToLocalDataMapping::WriteServerDataInLocalCache(cloud);
    Run({"tap btnSettings", "back", "until PlayerName"});
}

TEST_F(Profile, AWonSkinCanBeWornOnceItsCardIsShown) {
    AvatarRewardScreenView::CurrentRewardSkinName = "Gala";
    // Spawned before the skin changes, so it has to follow the change rather than read it once at
    // the start.
    const auto picture = Spawn<Image>("<ProfilePicture/>");
    flow::Raise(kShowAvatarRewardEvent);
    Run({"wait 0.6", "tap equipButton", "wait 1.5"});
    // The tap at 0.6 seconds came too early and must leave the old skin on. Only the second tap,
    // after the wait, equips the new one.
    EXPECT_EQ(profileRecord->avatarData.SelectedSkin, "Normal");
    Run({"tap equipButton", "expect text Equipped", "back", "until WorldMap",
         R"(expect record PlayerProfile /avatarData/SelectedSkin "Gala")"});
    EXPECT_EQ(picture->GetSprite(), Resources::Load<Sprite>("portraits/nellGala"));
}

TEST_F(Profile, ANewPlayerCanBeGivenAProfileUnasked) {
    profileRecord->playerName.clear();
    profileRecord->avatarData = {};
    flow::Raise(flow::kPreGameEvent);
    flow::Raise(kAssignDefaultProfile);
    EXPECT_TRUE(profileRecord->playerName.starts_with("Guest"));
    EXPECT_EQ(profileRecord->avatarData.avatarGender, AvatarGender::Female);

    const auto views = Spawn(R"(<Object><PlayerCharacterToggle name="his" avatarGender="Male"/>
        <Image with="PlayerCharacterIconComponent"/></Object>)");
    // The profile just assigned is female, so the toggle for the male character must not be found.
    EXPECT_FALSE(FindObject("his"));
    const auto icon = Spawn<Image>(
        R"(<Image with="AvatarSettingComponent" maleIcon="portraits/ned" femaleIcon="portraits/nell"/>)");
    EXPECT_EQ(icon->GetSprite(), Resources::Load<Sprite>("portraits/nell"));
    EXPECT_EQ(views->GetComponentInChildren<Image>()->GetSprite(),
              Resources::Load<Sprite>("portraits/nell"));
}

}  // namespace
}  // namespace corvane::test
