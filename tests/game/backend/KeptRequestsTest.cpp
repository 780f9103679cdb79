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

}  // namespace
}  // namespace corvane::backend
