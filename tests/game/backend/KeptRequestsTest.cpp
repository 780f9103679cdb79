#include "engine/support/Clock.h"
#include "engine/support/Paths.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/store/LocalDataStore.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"
#include "services/Database.h"
#include "services/cloud/Call.h"
#include "services/functions/CloudFunction.h"
#include "support/LocalServices.h"
#include "support/PowerCut.h"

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

    /// What becomes of a send: answered, its answer lost once the services did it, or cut off on
    /// its way to them.
    enum class Loss { None, Answer, Request };

    /// Sends one cloud call; whether it was answered.
    bool Send(std::string_view name, const Json& request, Loss loss = Loss::None) {
        platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
            ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
            if (loss == Loss::Request) return platform::HttpResponse::NoConnection("cut");
            const platform::HttpResponse answer = services->Handle(sent);
            return loss == Loss::Answer ? platform::HttpResponse::NoConnection("lost") : answer;
        });
        bool isAnswered = false;
        platform::Cloud::Call(name, request, [&](const Json&) { isAnswered = true; });
        test::Step(3);
        return isAnswered;
    }

    /// Sends again what waits, as the game does at a launch once logged in and when the network is
    /// back; `isCut` keeps every send from reaching the services.
    void SendKeptAgain(bool isCut = false) {
        platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
            ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
            return isCut ? platform::HttpResponse::NoConnection("cut") : services->Handle(sent);
        });
        platform::Cloud::SendKeptAgain();
        test::Step(3);
    }

    static std::size_t Waiting() { return platform::KeptRequest::ToSendAgain().size(); }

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
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 5), Loss::Answer));
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 5), Loss::Answer));
    persistence::LocalDataStore::CloseMain();  // as after a relaunch
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 5)));
    EXPECT_EQ(Tallied(), 5);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0], ids[2]);
    EXPECT_TRUE(platform::KeptRequest::AgeOf(ids[0]).has_value());

    // Answered, the same change asked again is a new one; another change waits with its own id.
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 2), Loss::Answer));
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 5)));
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 2)));
    EXPECT_EQ(Tallied(), 12);
    ASSERT_EQ(ids.size(), 6u);
    EXPECT_NE(ids[4], ids[2]);
    EXPECT_EQ(ids[5], ids[3]);
    EXPECT_NE(ids[3], ids[4]);
}

// What a power cut leaves: the id on the disk as its request leaves, with what sends it again, in
// one flush of its file and one of its folder; and its strike only ever with what the answer
// brings, in that step.
TEST_F(KeptRequests, AnIdIsOnTheDiskAsItsRequestLeavesAndLeavesItWithTheAnswersStep) {
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 1)));
    engine::SetDurableWrites(true);
    platform::Http::BeforeEachSend([] { persistence::LocalDataStore::Main().Settle(); });
    persistence::LocalDataStore::Main().Flush();
    std::map<std::string, std::string> asItLeft;
    std::vector<std::map<std::string, std::string>> cuts;
    int flushesBeforeItLeft = 0;
    {
        test::PowerCut disk;
        platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
            ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
            asItLeft = disk.Left(engine::Paths::Data());
            flushesBeforeItLeft = disk.Flushes();
            disk.afterEach = [&] { cuts.push_back(disk.Left(engine::Paths::Data())); };
            return services->Handle(sent);
        });
        platform::Cloud::Call("ExecuteFunction", Function("Tally", 5), [](const Json&) {
            const persistence::Transaction taken;
            persistence::LocalDataStore::Main().SetKey("Tallied", 5);
            persistence::LocalDataStore::Main().SetKey("TalliedTimes", 1);
        });
        test::Step(3);
        disk.afterEach = nullptr;
        cuts.push_back(disk.Left(engine::Paths::Data()));
    }
    platform::Http::BeforeEachSend(nullptr);
    engine::SetDurableWrites(false);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(flushesBeforeItLeft, 2);

    // Whether the request waits to go again, and whether its answer was taken in.
    const auto after = [&](const std::map<std::string, std::string>& left) {
        const std::string copy = engine::Paths::Data() + "/after-the-cut";
        test::PowerCut::Restore(left, copy);
        persistence::LocalDataStore store(copy);
        bool waits = false;
        for (const auto& [kind, waiting] :
             store.GetKey<platform::WaitingRequests>("KeptRequests")) {
            for (const platform::WaitingRequest& request : waiting) {
                waits = waits || (request.id == ids[1] && !request.route.empty());
            }
        }
        return std::pair(waits, store.GetKey<int>("Tallied", 0) == 5);
    };
    EXPECT_EQ(after(asItLeft), std::pair(true, false));
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        const auto [waits, isTaken] = after(cuts[cut]);
        EXPECT_NE(waits, isTaken) << "cut " << cut;
    }
    EXPECT_EQ(after(cuts.back()), std::pair(false, true));
}

TEST_F(KeptRequests, AReadIsAskedAfreshAndARefusedChangeIsAnswered) {
    for (int i = 0; i < 2; ++i) Send("GetUserData", Json::Object(), Loss::Answer);
    for (int i = 0; i < 2; ++i) Send("ExecuteFunction", Function("GetCVIdData", 0), Loss::Answer);
    // A refusal is an answer too: asked again, it is a new request.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", -1)));
    ASSERT_EQ(ids.size(), 6u);
    for (std::size_t i = 0; i < ids.size(); i += 2) EXPECT_NE(ids[i], ids[i + 1]) << i;
}

// Every request of the game's that changes the services and that no screen meets in the game's own
// lost-answer sweep: its answer lost once the services did it and the game relaunched, it goes
// again by itself at the launch, under its id, and is answered from what they kept; cut off on its
// way, it goes when the network is back, and is done once however often that comes.
TEST_F(KeptRequests, EveryChangeWithNoScreenGoesAgainByItselfAndIsDoneOnce) {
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
        {"UpdateUserData", Json::Parse(R"({"Data": {"kitchen": "open"}})")},
        {"ExecuteFunction", Function("Tally", 3)},
    };
    const auto kept = [&] {
        return services->database.Value("SELECT COUNT(*) FROM keptAnswers").AsInt64();
    };
    for (const auto& [name, request] : changes) {
        const std::string what = name + (" " + request["FunctionName"].AsString());
        const std::int64_t before = kept();
        EXPECT_FALSE(Send(name, request, Loss::Answer)) << what;
        ASSERT_EQ(kept(), before + 1) << what << ": the sweep's request changes nothing";
        const std::vector<std::string> sent = ids;
        persistence::LocalDataStore::CloseMain();  // as after a relaunch
        SendKeptAgain();
        ASSERT_EQ(ids.size(), sent.size() + 1) << what << " did not go again by itself";
        EXPECT_EQ(ids.back(), sent.back()) << what << " went again under another id";
        EXPECT_EQ(kept(), before + 1) << what << " was done twice";
        EXPECT_EQ(Waiting(), 0u) << what << ": its answer was not taken in";

        // Cut off on its way (another of its kind: the one above was answered).
        EXPECT_FALSE(Send(name, request, Loss::Request)) << what;
        const std::int64_t cut = kept();
        SendKeptAgain(true);
        EXPECT_EQ(kept(), cut) << what;
        ASSERT_EQ(Waiting(), 1u) << what << " was dropped with the network cut";
        SendKeptAgain();
        EXPECT_LE(kept(), cut + 1) << what << " was done twice after the network came back";
        const std::size_t sends = ids.size();
        SendKeptAgain();
        EXPECT_EQ(ids.size(), sends) << what << " went again once answered";
        EXPECT_EQ(Waiting(), 0u) << what;
    }
}

TEST_F(KeptRequests, WhatWaitsGoesAgainInOrderAsItsPlayerOnlyAndOneTooOldIsDropped) {
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 1), Loss::Answer));
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 2), Loss::Answer));
    EXPECT_FALSE(Send("UpdateUserTitleDisplayName", Json::Parse(R"({"DisplayName": "Annie"})"),
                      Loss::Answer));
    const std::vector<std::string> sent = ids;
    ids.clear();
    persistence::LocalDataStore::CloseMain();
    SendKeptAgain();
    EXPECT_EQ(ids, sent) << "not again in the order they went";
    EXPECT_EQ(Tallied(), 3);

    // Another player logged in on the device sends none of ann's.
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 4), Loss::Request));
    test::LogInAs("bob");
    ids.clear();
    SendKeptAgain();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(Waiting(), 1u);
    test::LogInAs("ann");

    // Past what the services keep answers for, it is refused and dropped, never counted again.
    constexpr double kDays46 = 46.0 * 24 * 3600;
    engine::Clock::MoveDate(kDays46);
    test::LogInAs("ann");  // the session of 46 days ago has long ended
    SendKeptAgain();
    engine::Clock::MoveDate(-kDays46);
    EXPECT_EQ(Tallied(), 3);
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(KeptRequests, APasswordIsNeverKeptToGoAgain) {
    Send(
        "AddUsernamePassword",
        Json::Parse(R"({"Username": "annie", "Email": "a@example.com", "Password": "Sesame-123"})"),
        Loss::Answer);
    EXPECT_EQ(Waiting(), 0u);
}

}  // namespace
}  // namespace corvane::backend
