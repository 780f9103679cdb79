/*
 * Runs the social service against a scripted SDK that gives one prepared answer to each login,
 * query and request. A test sets the answer, makes the call and then looks at what the callback
 * received or at what the SDK was asked. The SDK calls back before it returns, so results can be
 * checked at once, without running frames.
 */
#include "platform/social/FBService.h"
#include "support/Scene.h"

namespace corvane::platform {
namespace {

using namespace engine;

/// Gives one answer to everything, and notes what was asked.
struct ScriptedSdk : SocialSdk {
    void Init(Action<> done) override { done(); }
    void LogIn(const std::vector<std::string>&, Done done) override { done(answer); }
    void LogOut() override {}
    std::string AccessToken() const override { return {}; }
    std::string UserId() const override { return {}; }
    void Query(const std::string& method, const std::string& path, Done done) override {
        asked = method + " " + path;
        done(answer);
    }
    void AppRequest(const AppRequestOptions& options, Done done) override {
        // Notes only the data sent along, which the gift test later feeds back as a received
        // request.
        asked = options.data;
        done(answer);
    }

    // Left empty, it plays an SDK that gives no response at all.
    std::optional<SocialAnswer> answer;
    std::string asked;
};

TEST(Social, SortsFailures) {
    using enum FBResultReasons;
    // In the second case the error is present though its text is empty, and it outranks the cancel
    // flag; only a cancel without an error is reported as the user's own.
    const std::pair<std::optional<SocialAnswer>, FBResultReasons> cases[] = {
        {std::nullopt, FailedNullResponse},
        {SocialAnswer{.error = "", .isCancelled = true}, FailedWithError},
        {SocialAnswer{.isCancelled = true}, FailedAsUserCancelled}};
    for (const auto& [answer, expected] : cases) {
        ScriptedSdk sdk;
        sdk.answer = answer;
        // Starts at a value that no case expects, so a callback that is never called fails the
        // test.
        FBResultReasons reported = Successful;
        FBService(sdk).Login(
            {}, [&](FBResultReasons reason, const std::string&) { reported = reason; });
        EXPECT_EQ(reported, expected);
    }
}

TEST(Social, ListsFriendsById) {
    ScriptedSdk sdk;
    // The same id comes twice, and the later entry has to win.
    sdk.answer = {.data = Json::Parse(
                      R"({"data": [{"id": "1", "name": "old"}, {"id": "1", "name": "new"}]})")};
    std::map<std::string, Json> friends;
    // The spaces around the fields must be gone from the path that is asked.
    FBService(sdk).RetriveFriendsList(" id,name ", 5, "next",
                                      [&](const decltype(friends)& found) { friends = found; }, {});
    EXPECT_EQ(sdk.asked, "GET /me/friends/?fields=id,name&limit=5&after=next");
    EXPECT_EQ(friends.at("1")["name"].AsString(), "new");
}

TEST(Social, AGiftArrivesAsItWasSent) {
    ScriptedSdk sdk;
    FBService social(sdk);
    // The receivers come as one text parted by commas, so "7,8" must become two.
    sdk.answer = {.data = Json::Object({{"request", "r1"}, {"to", "7,8"}})};
    AppRequestResult sent;
    social.AskSendGiftItem({}, {"life", 2, GiftOption::Send},
                           [&](const AppRequestResult& result) { sent = result; }, {});
    EXPECT_THAT(sent.receivers, testing::ElementsAre("7", "8"));

    // sdk.asked still holds the data of the gift sent above; it is copied into the answer before
    // the next query overwrites it. The null entry has to be skipped, which leaves one gift.
    sdk.answer = {
        .data = Json::Object(
            {{"data", Json::Array({nullptr, Json::Object({{"id", "r1"}, {"data", sdk.asked}})})}})};
    std::vector<GiftRequestItem> gifts;
    social.RetriveGiftOrRequestList([&](const decltype(gifts)& found) { gifts = found; }, {});
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].info.count, 2);
    EXPECT_EQ(gifts[0].info.askSend, GiftOption::Send);
}

}  // namespace
}  // namespace corvane::platform
