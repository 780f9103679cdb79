#include "Launch.h"
#include "engine/support/Preferences.h"
#include "game/account/login/AccountManagement.h"
#include "game/account/service/CvLoginHandler.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/crypto/EncryptionConfigData.h"
#include "platform/http/Network.h"
#include "platform/social/FBService.h"
#include "platform/social/SimulatedSocialSdk.h"

namespace corvane::account {
namespace {

using namespace backend;
using platform::Cloud;
using testing::ElementsAre;

class Login : public Launch {
protected:
    static void LogInSocially(const std::string& name) {
        auto& sdk = platform::SimulatedSocialSdk::Me();
        sdk.dialogRequested.Clear();
        sdk.dialogRequested.Add([&sdk, name] { sdk.Submit(name, "secret", {}); });
        Fire(LoginWithSignal{AuthenticationType::Facebook, {}});
        Settle();
    }

    /// Runs one request to the account service.
    static Json Ask(auto request, const auto&... arguments) {
        Json answer;
        request(arguments..., [&](bool, const Json& reply) { answer = reply; });
        Settle();
        return answer;
    }

    static void FetchKeys() {
        persistence::DataController<persistence::EncryptionConfigData>::Data();
        test::PublishRemoteValues("{}");
    }
};

TEST_F(Login, AnIdentityIsLinkedOnceAndLeadsBackToItsPlayer) {
    const std::string first = Cloud::PlayerId();
    LogInSocially("Robin");
    EXPECT_EQ(Cloud::PlayerId(), first);
    EXPECT_TRUE(backend::LoggedInPlayer().IsLinked(LoginIdentityProvider::Facebook));

    hub->loginHandler.Logout(LoginAPIs::FacebookLoginOrLink);
    hub->loginHandler.LoginOrLink(LoginAPIs::CustomIdLogin, Json::Object({{"customId", "other"}}));
    Settle();
    ASSERT_NE(Cloud::PlayerId(), first);
    LogInSocially("Robin");
    EXPECT_EQ(Cloud::PlayerId(), first);
    EXPECT_EQ(hub->loginHandler.AuthTypeUsed, AuthenticationType::Facebook);
}

TEST_F(Login, WithoutASessionTheDeviceLogsInFirstAndOnlyTheEndIsReported) {
    const std::string own = Cloud::PlayerId();
    Authentication::Logout();
    backend::LoggedInPlayer().accountDataStatus = AccountDataStatus::NotLoggedIn;
    int successes = 0;
    SignalManager::Subscribe<LoginSuccess>(this, [&] { ++successes; });
    LogInSocially("Robin");
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Cloud::PlayerId(), own);
    EXPECT_TRUE(hub->loginHandler.HasToken(LoginAPIs::FacebookLoginOrLink));
}

TEST_F(Login, EveryFailureIsReportedOnceAndLeavesThePlayerLoggedIn) {
    const auto attempt = [](AuthenticationType type, const char* id) {
        Fire(LoginWithSignal{type, Json::Object({{kStoredCorvaneId, id}})});
        Settle();
    };
    attempt(AuthenticationType::CorvaneId, " ");
    attempt(AuthenticationType::Facebook, "");  // no dialog: cancelled
    isRefused = [](const std::string&, const Json&) { return true; };
    attempt(AuthenticationType::CorvaneId, "id");
    attempt(AuthenticationType::Frictionless, "");
    platform::Network::SetOnline(false);
    attempt(AuthenticationType::CorvaneId, "id");

    EXPECT_THAT(failures, ElementsAre(1101, 2001, 1201, 1123, 1001));
    EXPECT_FALSE(hub->loginHandler.HasToken(LoginAPIs::CorvaneIdLogin));
    EXPECT_TRUE(backend::LoggedInPlayer().IsPlayerLoggedIn());
    EXPECT_THROW(hub->loginHandler.LoginOrLink(LoginAPIs::AppleUnlink, {}), std::invalid_argument);
}

TEST_F(Login, ALinkThatIsRefusedLogsInOnlyWhereItsKindIsClaimed) {
    const std::string own = Cloud::PlayerId();
    refusals = {{"LinkCustomID", 1012}, {"LinkFacebookAccount", 1143}};
    Fire(LoginWithSignal{AuthenticationType::CorvaneId,
                         Json::Object({{kStoredCorvaneId, "CV-someone"}})});
    Settle();
    LogInSocially("Robin");
    EXPECT_THAT(failures, ElementsAre(1201, 2001));
    EXPECT_EQ(Cloud::PlayerId(), own);
    EXPECT_FALSE(hub->loginHandler.HasToken(LoginAPIs::CorvaneIdLogin));
}

TEST_F(Login, AnAccountIdCountsOnlyAfterItsCodeIsVerified) {
    EXPECT_EQ(CvLoginHandler::CvId(), "");
    CvLoginHandler::SetPlayerName("before the keys have arrived");
    FetchKeys();
    const std::string email = "robin@example.org";
    const std::string id =
        Ask(&CvLoginHandler::RegisterPlayer, "Robin", email, "long enough")["CVID"].AsString();
    CvLoginHandler::Me().LogInWith(id, email, true);
    Settle();
    EXPECT_THAT(failures, ElementsAre(1201));

    const std::string reference =
        Ask(&CvLoginHandler::SendOtp, email, id)["referenceId"].AsString();
    const std::string code =
        Ask(&CvLoginHandler::ReadMailbox, email, "").At("/messages/0/code")->AsString();
    Ask(&CvLoginHandler::VerifyOtp, reference, code);
    CvLoginHandler::Me().LogInWith(id, email, true);
    Settle();
    EXPECT_TRUE(hub->loginHandler.HasToken(LoginAPIs::CorvaneIdLogin));
    EXPECT_NE(Preferences::GetString(kStoredCorvaneId), id);

    Preferences::DeleteKey("CvLoginEmailId");
    RunLaunchCheck();
    EXPECT_EQ(CvLoginHandler::EmailId(), email);
}

TEST_F(Login, ARequestBeforeASessionWhoseAnswerIsLostIsDoneOnceWhenSentAgain) {
    FetchKeys();
    services::Services& services = test::UseLocalServices();
    const auto lose = [&] {
        platform::Http::UseLocalServices([&](const platform::HttpRequest& request) {
            services.Handle(request);
            return platform::HttpResponse::NoConnection("lost on the way back");
        });
    };
    const auto stored = [&](const char* query) {
        Json value = services.database.Value(query);
        services.database.RollBack();
        return value;
    };
    const std::string email = "robin@example.org";
    const auto sendAgain = [&](auto request, const auto&... arguments) {
        lose();
        Ask(request, arguments...);
        test::UseLocalServices();
        return Ask(request, arguments...);
    };

    lose();
    Ask(&CvLoginHandler::RegisterPlayer, "Robin", email, "long enough");
    const std::string id = stored("SELECT id FROM accounts").AsString();
    test::UseLocalServices();
    EXPECT_EQ(
        Ask(&CvLoginHandler::RegisterPlayer, "Robin", email, "long enough")["CVID"].AsString(), id);
    EXPECT_EQ(stored("SELECT id FROM accounts").AsString(), id);
    const Json sent = sendAgain(&CvLoginHandler::SendOtp, email, id);
    EXPECT_EQ(stored("SELECT count(*) FROM codes").AsInt(), 1);
    const std::string code =
        Ask(&CvLoginHandler::ReadMailbox, email, "").At("/messages/0/code")->AsString();
    EXPECT_EQ(
        sendAgain(&CvLoginHandler::VerifyOtp, sent["referenceId"].AsString(), code)["customer_id"]
            .AsString(),
        id);
    // Answered, the same request again is a new one.
    Ask(&CvLoginHandler::SendOtp, email, id);
    EXPECT_EQ(stored("SELECT count(*) FROM codes").AsInt(), 2);

    lose();
    LogInSocially("Robin");
    test::UseLocalServices();
    LogInSocially("Robin");
    EXPECT_EQ(stored("SELECT count(*) FROM socialTokens").AsInt(), 1);
    EXPECT_TRUE(backend::LoggedInPlayer().IsLinked(LoginIdentityProvider::Facebook));
}

TEST_F(Login, PasswordsAndLinksAreCheckedBeforeTheyAreSent) {
    const std::string own = Cloud::PlayerId();
    EXPECT_FALSE(
        AccountManagement::AddUsernamePassword("robin", "robin@example.org", "weak", {}, {}));
    EXPECT_FALSE(AccountManagement::LinkCustomId(" ", false, {}, {}));
    EXPECT_FALSE(Authentication::LoginWithIOSId("id", {}, {}));
    EXPECT_TRUE(AccountManagement::AddUsernamePassword("robin", "robin@example.org",
                                                       "Str0ng enough", {}, {}));
    EXPECT_TRUE(
        AccountManagement::UnlinkAndroidDeviceId(platform::Device::UniqueIdentifier(), {}, {}));
    Settle();
    EXPECT_FALSE(backend::LoggedInPlayer().IsCurrentDeviceLinked());

    Authentication::Logout();
    EXPECT_FALSE(AccountManagement::LinkAndroidDeviceId(false, {}, {}));
    Authentication::LoginWithUsernameAndPassword("robin", "Str0ng enough", {}, {});
    Settle();
    EXPECT_EQ(backend::LoggedInPlayer().CurrentPlayerId, own);
    EXPECT_EQ(backend::LoggedInPlayer().Username, "robin");
}

TEST(ServerTimeForTesters, ComesFromTheTitleData) {
    test::PutServiceFile("title-data.json",
                         R"({"DebugTimeEnabled": "True", "DebugTimestamp": "2000000000"})");
    test::LogInAs("tester");
    test::Spawn<PlayFabHandler>(
        R"(<PlayFabHandler><Field name="preLoginConditionToBePass">["Never"]</Field></PlayFabHandler>)")
        ->GetDebugTime();
    test::Step(5);
    EXPECT_EQ(ServerTime::Now().UnixSeconds(), 2000000000);
}

TEST(AccountRequests, KnowsAnAddressAndWordsAnError) {
    for (const char* good : {"a@b.co", "First.Last+{tag}@sub-domain.example.ORG"})
        EXPECT_TRUE(CvLoginHandler::IsValidEmail(good)) << good;
    for (const char* bad : {"", "a@b", "a..b@c.de", "a@-b.co", "a b@c.de", "a@b.co\n"})
        EXPECT_FALSE(CvLoginHandler::IsValidEmail(bad)) << bad;

    EXPECT_EQ(
        YRApi::MessageOf(Json::Parse(
            R"({"message": "m", "errorDetails": [{"description": "a"}, {"description": "b"}]})")),
        "a\nb\n");
    EXPECT_EQ(YRApi::MessageOf("<html>"), "");
    EXPECT_THROW(YRApi::Login("a@b.co", Json::Object({{"emailId", "again"}})),
                 std::invalid_argument);
}

}  // namespace
}  // namespace corvane::account
