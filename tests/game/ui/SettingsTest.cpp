/*
 * Checks the rules behind the settings screen and the player's profile: age limits, valid names,
 * the login offer, copying the user ID, and a failed fetch after login. Rules are tried by writing
 * to the shared records and calling the function that reads them. Screen tests spawn the popup and
 * drive it by a click or by signals. FakeLogin stands in for the login service and has to be
 * registered before the code that asks for it runs.
 */
#include "engine/host/Clipboard.h"
#include "engine/ui/Button.h"
#include "game/persistence/profile/NameRules.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/records/Settings.h"
#include "game/ui/public/IAccountLogin.h"
#include "game/ui/public/PlayerAge.h"
#include "game/ui/settings/SettingsScreenUI.h"
#include "support/LocalServices.h"

namespace corvane::ui {

namespace {

using namespace test;

using persistence::profileRecord;

TEST(PlayerAge, AChildStaysUnderAgeWhateverTheAdsChoice) {
    // The age limit lies between 12 and 13. At 12, agreeing to personalised ads changes nothing;
    // at 40, declining them is enough to be treated as under age for ads.
    const std::tuple<int, bool, bool> cases[] = {
        {12, true, true}, {13, true, false}, {40, false, true}};
    for (const auto& [age, wantsPersonalisedAds, isUnderAge] : cases) {
        profileRecord->playerAge = age;
        persistence::settingsRecord->personalisedAdsStatus = wantsPersonalisedAds;
        EXPECT_EQ(IsUnderAgeForAds(), isUnderAge) << age;
    }
}

TEST(NameRules, NamesAreShortPlainAndFriendly) {
    // "Al" is too short with 2 characters and "SixteenLettersXx" too long with 16, while letters
    // beyond ASCII are fine. The trailing newline has its own case because some patterns accept
    // one before the end of the text.
    const std::pair<const char*, bool> cases[] = {
        {"Liz", true},    {"Zoë99", true}, {"料理長", true}, {"Al", false},
        {"a b c", false}, {"<b>x", false}, {"abc\n", false}, {"SixteenLettersXx", false},
        {"xSHITx", false}};
    const profile::PlayerProfanityFilter filter;
    for (const auto& [name, isValid] : cases) {
        // The pattern judges form and the filter judges words; a name has to pass both.
        EXPECT_EQ(profile::PassesNamePattern(name) && filter.IsValidName(name), isValid) << name;
    }
    // The pictograph here is two code points, a hand and a skin tone, and both must go along with
    // the spaces.
    EXPECT_EQ(profile::BatchRegexValidator("Profile/Pictographs").Replace(" Bo👍🏽b1 ", ""),
              "Bob1");
}

struct FakeLogin : ui::IAccountLogin {
    bool HasAccount() const override { return hasAccount; }
    bool IsLoginEnabled() const override { return true; }
    void ReadyToStartMainGame() override { hasRestarted = true; }

    // Static, so that a test can set and read the flags without holding the instance; they keep
    // their values from one test to the next.
    static inline bool hasAccount = false;
    static inline bool hasRestarted = false;
};

TEST(SettingsScreen, AChildIsOfferedNoLoginButKeepsTheOneItHas) {
    DependencyResolver::Register<ui::IAccountLogin, FakeLogin>();
    profileRecord->playerAge = 13;
    EXPECT_TRUE(SettingsScreenUI::CanShowSaveProgressButton());
    profileRecord->playerAge = 12;
    EXPECT_FALSE(SettingsScreenUI::CanShowSaveProgressButton());
    // The age is still 12 here, so it is the existing account alone that brings the button back.
    FakeLogin::hasAccount = true;
    EXPECT_TRUE(SettingsScreenUI::CanShowSaveProgressButton());
}

TEST(SettingsScreen, ATapOnTheUserIdCopiesIt) {
    UseLocalServices();
    const std::string id = LogInAs("chef");
    Spawn("<SoundChannelManager/>");
    Spawn("<SettingsPopup/>");
    Step();
    FindObject("btnCopyPlayfabID")->GetComponent<Button>()->Click();
    EXPECT_EQ(Clipboard::LastCopied(), id);
}

TEST(SettingsScreen, AFailedFetchAfterLoginIsReportedAndReloadsNothing) {
    DependencyResolver::Register<ui::IAccountLogin, FakeLogin>();
    Spawn("<SoundChannelManager/>");
    const auto screen = Spawn("<SettingsPopup/>");
    // Puts the screen in the middle of a login, the state in which the fetch is requested.
    SettingsScreenUI::isLoginProgressOnGoing = true;
    Fire<backend::FetchPlayFabDataFromSettings>();
    EXPECT_TRUE(FindObject("dataSyncLoader"));
    // The false reports a failed fetch. The loader must go and a popup appear, while the screen
    // stays open, no restart happens and the login no longer counts as under way.
    Fire(backend::DataFetchCompleteFromSettings{false});
    Step();
    EXPECT_FALSE(FindObject("dataSyncLoader"));
    EXPECT_TRUE(FindObject("GenericPopup"));
    EXPECT_TRUE(screen->IsActive());
    EXPECT_FALSE(FakeLogin::hasRestarted);
    EXPECT_FALSE(SettingsScreenUI::isLoginProgressOnGoing);
}

}  // namespace

}  // namespace corvane::ui
