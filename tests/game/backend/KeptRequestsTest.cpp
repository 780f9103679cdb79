#include "game/persistence/store/LocalDataStore.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"
#include "services/Database.h"
#include "services/cloud/Call.h"
#include "services/functions/CloudFunction.h"
#include "support/LocalServices.h"

namespace corvane::backend {
namespace {

const services::Schema tallies("CREATE TABLE IF NOT EXISTS tallies (n INTEGER NOT NULL);");
const services::CloudFunction tally("Tally", [](const services::Call& call) {
    call.database.Run("INSERT INTO tallies VALUES (?1)", {call.Number("n")});
    return Json::Object({{"tallied", true}});
});

class KeptRequests : public testing::Test {
protected:
    void SetUp() override {
        test::LogInAs("ann");
        services = &test::UseLocalServices();
    }

    /// Sends one cloud call, its answer lost on the way or not; whether it was answered.
    bool Send(std::string_view name, const Json& request, bool isAnswerLost = false) {
        platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
            ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
            const platform::HttpResponse answer = services->Handle(sent);
            return isAnswerLost ? platform::HttpResponse::NoConnection("lost") : answer;
        });
        bool isAnswered = false;
        platform::Cloud::Call(name, request, [&](const Json&) { isAnswered = true; });
        test::Step(3);
        return isAnswered;
    }

    std::int64_t Tallied() {
        return services->database.Value("SELECT COALESCE(SUM(n), 0) FROM tallies").AsInt64();
    }

    static Json Function(const char* name, int n) {
        return Json::Object(
            {{"FunctionName", name}, {"FunctionParameter", Json::Object({{"n", n}})}});
    }

    services::Services* services = nullptr;
    std::vector<std::string> ids;
};

TEST_F(KeptRequests, AChangeWhoseAnswerWasLostGoesAgainUnderItsIdAfterARelaunchTooAndCountsOnce) {
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 5), true));
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 5), true));
    persistence::LocalDataStore::CloseMain();  // as after a relaunch
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 5)));
    EXPECT_EQ(Tallied(), 5);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0], ids[2]);
    EXPECT_TRUE(platform::KeptRequest::AgeOf(ids[0]).has_value());

    // Answered, the same change asked again is a new one; another change waits with its own id.
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 2), true));
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 5)));
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 2)));
    EXPECT_EQ(Tallied(), 12);
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_NE(ids[4], ids[2]);
    EXPECT_EQ(ids[5], ids[3]);
    EXPECT_NE(ids[3], ids[4]);
}

TEST_F(KeptRequests, AReadIsAskedAfreshAndARefusedChangeIsAnswered) {
    for (int i = 0; i < 2; ++i) Send("GetUserData", Json::Object(), true);
    for (int i = 0; i < 2; ++i) Send("ExecuteFunction", Function("GetCVIdData", 0), true);
    // A refusal is an answer too: asked again, it is a new request.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", -1)));
    ASSERT_EQ(ids.size(), 6u);
    for (std::size_t i = 0; i < ids.size(); i += 2) EXPECT_NE(ids[i], ids[i + 1]) << i;
}

// Every request of the game's that changes the services and that no screen meets in the game's own
// lost-answer sweep: its answer lost once the services did it, and the game relaunched, it goes
// again under its id and is answered from what they kept.
TEST_F(KeptRequests, EveryChangeWithNoScreenIsDoneOnceWhenItsAnswerIsLost) {
    const auto function = [](const char* name, Json data, bool isLeague = false) {
        Json parameter = Json::Object({{"data", std::move(data)}});
        if (isLeague) {
            parameter["gameId"] = "zivoduv_0";
            parameter["featureId"] = 7;
            parameter["dbIndex"] = 1;
        }
        return Json::Object({{"FunctionName", name}, {"FunctionParameter", parameter}});
    };
    const auto message = Json::Object({{"messageId", 1},
                                       {"messageType", 1},
                                       {"bodyData", Json::Object({{"text", "hi"}})},
                                       {"metaData", Json::Object()}});
    const std::pair<const char*, Json> changes[] = {
        {"UpdateUserPublisherData", Json::Parse(R"({"Data": {"kitchen": "open"}})")},
        {"UpdatePlayerStatistics",
         Json::Parse(R"({"Statistics": [{"StatisticName": "Coins", "Value": 5}]})")},
        {"UpdateUserTitleDisplayName", Json::Parse(R"({"DisplayName": "Annie"})")},
        {"AddOrUpdateContactEmail", Json::Parse(R"({"EmailAddress": "ann@example.com"})")},
        {"AndroidDevicePushNotificationRegistration", Json::Parse(R"({"DeviceToken": "t"})")},
        {"ExecuteFunction",
         function(
             "ReportPlayerScore",
             Json::Parse(R"({"score": 10, "scoreId": "Subscribers", "gameCode": "zivoduv"})"))},
        {"ExecuteFunction",
         function("UpdateCustomInfo",
                  Json::Parse(R"({"customInfo": {"a": "1"}, "gameCode": "zivoduv"})"))},
        {"ExecuteFunction",
         function("ManageAvatar",
                  Json::Parse(R"({"avatarInfo": {"name": "Annie"}, "gameCode": "zivoduv"})"))},
        {"ExecuteFunction", function("AutoJoin", Json::Parse(R"({"clanName": "HappyChefs"})"))},
        {"ExecuteFunction",
         function("ReportScoreToClan", Json::Parse(R"({"score": 5, "scoreId": "Trophies"})"))},
        {"ExecuteFunction", function("SendMessageToClan", message)},
        {"ExecuteFunction", function("ClanBoosterUse", message)},
        {"ExecuteFunction", function("RequestLifeToClan", Json::Parse(R"({"type": 1})"))},
        {"ExecuteFunction", function("SendRewardToClan", Json::Parse(R"({"rewardId": 3})"))},
        {"ExecuteFunction",
         function("ClanLeagueAddParticipant", Json::Parse(R"({"leagueId": 0})"), true)},
        // Sent again, it is answered with less than the first time: that the trophies counted.
        {"ExecuteFunction",
         function("ClanLeagueReportScore", Json::Parse(R"({"value": 5})"), true)},
    };
    const auto kept = [&] {
        return services->database.Value("SELECT COUNT(*) FROM keptAnswers").AsInt64();
    };
    for (const auto& [name, request] : changes) {
        const std::string what = name + (" " + request["FunctionName"].AsString());
        const std::int64_t before = kept();
        EXPECT_FALSE(Send(name, request, true)) << what;
        ASSERT_EQ(kept(), before + 1) << what << ": the sweep's request changes nothing";
        persistence::LocalDataStore::CloseMain();
        EXPECT_TRUE(Send(name, request)) << what;
        EXPECT_EQ(kept(), before + 1) << what << " was done twice";
        ASSERT_GE(ids.size(), 2u);
        EXPECT_EQ(ids.back(), ids[ids.size() - 2]) << what;
    }
}

}  // namespace
}  // namespace corvane::backend
