#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/support/Clock.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"
#include "game/backend/public/BackendSignals.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/BattlePassConfig.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/store/LocalDataStore.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/ui/public/GenericPopups.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"
#include "services/Database.h"
#include "services/cloud/Call.h"
#include "services/functions/CloudFunction.h"
#include "support/ClanCook.h"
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
        // Kept after the call returns, for what the game sends later: it holds nothing of this
        // frame's.
        platform::Http::UseLocalServices([this, loss](const platform::HttpRequest& sent) {
            Note(sent);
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
        platform::Http::UseLocalServices([this, isCut](const platform::HttpRequest& sent) {
            Note(sent);
            return isCut ? platform::HttpResponse::NoConnection("cut") : services->Handle(sent);
        });
        platform::Cloud::SendKeptAgain();
        test::Step(3);
    }

    /// Each send's id, and what it asked: its function, or its route.
    void Note(const platform::HttpRequest& sent) {
        ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
        const std::string function =
            Json::TryParse(sent.body).value_or(Json())["FunctionName"].AsString();
        asked.push_back(function.empty() ? sent.url.substr(sent.url.rfind('/') + 1) : function);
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
    std::vector<std::string> asked;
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
// one flush of an entry of the journal; and its strike only ever with what the answer
// brings, in that step, also when the feature sends another request before it saves the answer.
TEST_F(KeptRequests, AnIdIsOnTheDiskAsItsRequestLeavesAndLeavesItWithTheAnswersStep) {
    EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", 1)));
    engine::SetDurableWrites(true);
    platform::Http::BeforeEachSend(
        [] { return persistence::LocalDataStore::Main().SettleBehind(); });
    for (const int n : {5, 6}) {
        const bool sendsFirst = n == 6;
        SCOPED_TRACE(sendsFirst ? "another request before the answer's step" : "the step at once");
        persistence::LocalDataStore::Main().Flush();
        persistence::LocalDataStore::Main().Settle();
        const std::size_t first = ids.size();
        std::map<std::string, std::string> asItLeft;
        std::vector<std::map<std::string, std::string>> cuts;
        int flushesBeforeItLeft = 0;
        {
            test::PowerCut disk;
            platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
                ids.push_back(platform::FindHeader(sent.headers, platform::kRequestIdHeader));
                // The answer being taken in is not yet held, whatever leaves before its step.
                const auto held = engine::ParseInt64(
                    platform::FindHeader(sent.headers, platform::kAnswersHeldHeader));
                const auto order = platform::OrderOfRequest(ids[first]);
                EXPECT_TRUE(held && order && *held <= order->number) << ids.back();
                if (ids.size() == first + 1) {
                    asItLeft = disk.Left(engine::Paths::Data());
                    flushesBeforeItLeft = disk.Flushes();
                    disk.afterEach = [&] { cuts.push_back(disk.Left(engine::Paths::Data())); };
                }
                return services->Handle(sent);
            });
            platform::Cloud::Call("ExecuteFunction", Function("Tally", n), [&](const Json&) {
                if (sendsFirst) {
                    platform::Cloud::Call("ExecuteFunction", Function("Tally", 100),
                                          [](const Json&) {});
                }
                const persistence::Transaction taken;
                persistence::LocalDataStore::Main().SetKey("Tallied", n);
                persistence::LocalDataStore::Main().SetKey("TalliedTimes", 1);
            });
            test::Step(3);
            disk.afterEach = nullptr;
            cuts.push_back(disk.Left(engine::Paths::Data()));
        }
        ASSERT_EQ(ids.size(), first + (sendsFirst ? 2 : 1));
        EXPECT_EQ(flushesBeforeItLeft, 1);

        // Whether the request waits to go again, and whether its answer was taken in.
        const auto after = [&](const std::map<std::string, std::string>& left) {
            const std::string copy = engine::Paths::Data() + "/after-the-cut";
            test::PowerCut::Restore(left, copy);
            persistence::LocalDataStore store(copy);
            bool waits = false;
            for (const auto& [kind, waiting] :
                 store.GetKey<platform::WaitingRequests>("KeptRequests")) {
                for (const platform::WaitingRequest& request : waiting) {
                    waits = waits || (request.id == ids[first] && !request.route.empty());
                }
            }
            return std::pair(waits, store.GetKey<int>("Tallied", 0) == n);
        };
        EXPECT_EQ(after(asItLeft), std::pair(true, false));
        for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
            const auto [waits, isTaken] = after(cuts[cut]);
            EXPECT_NE(waits, isTaken) << "cut " << cut;
        }
        EXPECT_EQ(after(cuts.back()), std::pair(false, true));
    }
    platform::Http::BeforeEachSend(nullptr);
    engine::SetDurableWrites(false);
}

TEST_F(KeptRequests, TheServicesForgetOnlyTheAnswersThatTheDeviceHolds) {
    const auto kept = [&] {
        return services->database.Value("SELECT count(*) FROM numberedReplies WHERE number >= 0")
            .AsInt();
    };
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", n)));
    // Each request tells that the device holds the answers before it: those are forgotten.
    EXPECT_LT(kept(), 20);
    EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", 100), Loss::Answer));
    for (int n = 21; n <= 40; ++n) EXPECT_TRUE(Send("ExecuteFunction", Function("Tally", n)));
    persistence::LocalDataStore::CloseMain();  // as after a relaunch
    std::vector<int> statuses;
    platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
        platform::HttpResponse answer = services->Handle(sent);
        statuses.push_back(answer.status);
        return answer;
    });
    platform::Cloud::SendKeptAgain();
    test::Step(3);
    // The one whose answer was lost is answered as the first time, and counted once.
    EXPECT_EQ(statuses, std::vector<int>{200});
    EXPECT_EQ(Tallied(), 100 + 40 * 41 / 2);
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(KeptRequests, AReadIsAskedAfreshAndARefusedChangeIsAnswered) {
    for (int i = 0; i < 2; ++i) Send("GetUserData", Json::Object(), Loss::Answer);
    // The league's reads are named for what they give.
    for (const char* read : {"GetCVIdData", "ClanLeagueStatus", "ClanLeagueLeaderboard"}) {
        for (int i = 0; i < 2; ++i) Send("ExecuteFunction", Function(read, 0), Loss::Answer);
    }
    EXPECT_EQ(Waiting(), 0u) << "a read waits to go again";
    // A refusal is an answer too: asked again, it is a new request.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(Send("ExecuteFunction", Function("Tally", -1)));
    ASSERT_EQ(ids.size(), 10u);
    for (std::size_t i = 0; i < ids.size(); i += 2) EXPECT_NE(ids[i], ids[i + 1]) << i;
}

// Every request of the game's that changes the services and that no screen meets in the game's own
// lost-answer sweep: its answer lost once the services did it and the game relaunched, it goes
// again by itself at the launch, under its id, and is answered from what they kept; cut off on its
// way, it goes when the network is back, and is done once however often that comes. A late answer
// reaches the feature that sent its kind, as the on-time answer would have: what it grants or
// records is there after the relaunch.
TEST_F(KeptRequests, EveryChangeWithNoScreenGoesAgainByItselfAndIsDoneOnce) {
    Template<>("Backend.in-game").Instantiate();
    persistence::GameModule::RegisterAll();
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
    const auto names = [] { return persistence::profileRecord->previousName; };
    // What the late answer left in its feature; none for a call that the game itself never sends
    // so (the scores go under their reports' own kinds, the trophies' and the followers'), or a
    // test's own.
    std::size_t lateAt = 0;  // where the late answer's send is among `asked`
    const auto readAfresh = [&](const char* read) {
        return
            [&, read] { return std::ranges::count(asked.begin() + lateAt, asked.end(), read) > 0; };
    };
    // A golden ticket whose expiry the servers have yet to hear.
    auto& pass = battlepass::BattlePassProgressData::Me();
    pass.Record().expiryTime = 1'800'000'000;
    pass.Save();
    const std::string passKey = battlepass::CoreBattlePassConfigData::Me()->playerInfoKeyOnAzure;
    ASSERT_FALSE(passKey.empty());
    // A record that the cloud save has yet to take, uploaded as it is.
    const std::string& profile = persistence::profileRecord.Key();
    persistence::profileRecord.Save();
    const std::string uploaded =
        persistence::LocalToServerDataMapping::ReadLocalDataToWriteOnServer({profile})[profile];
    const auto isUploaded = [profile] {
        return std::ranges::count(persistence::LocalDataStore::Main().PendingKeys(), profile) == 0;
    };
    struct Change {
        const char* name;
        Json request;
        std::function<bool()> reached;
    };
    const Change changes[] = {
        {"UpdateUserData", Json::Object({{"Data", Json::Object({{profile, uploaded}})}}),
         isUploaded},
        {"UpdateUserPublisherData", Json::Parse(R"({"Data": {"kitchen": "open"}})")},
        {"UpdatePlayerStatistics",
         Json::Parse(R"({"Statistics": [{"StatisticName": "Coins", "Value": 5}]})")},
        {"UpdateUserTitleDisplayName", Json::Parse(R"({"DisplayName": "Annie"})"),
         [&] { return names().playfab == "Annie"; }},
        {"AddOrUpdateContactEmail", Json::Parse(R"({"EmailAddress": "ann@example.com"})")},
        {"AndroidDevicePushNotificationRegistration", Json::Parse(R"({"DeviceToken": "t"})")},
        {"ExecuteFunction",
         function(
             "ReportPlayerScore",
             Json::Parse(R"({"score": 10, "scoreId": "Subscribers", "gameCode": "zivoduv"})"))},
        {"ExecuteFunction",
         function("UpdateCustomInfo",
                  Json::Object({{"customInfo", Json::Object({{passKey, "1800000000"}})},
                                {"gameCode", "zivoduv"}})),
         [] {
             return battlepass::BattlePassProgressData::Me().Record().azureExpiryTime ==
                    1'800'000'000;
         }},
        {"ExecuteFunction",
         function("ManageAvatar",
                  Json::Parse(R"({"avatarInfo": {"name": "Annie"}, "gameCode": "zivoduv"})")),
         [&] { return names().cosmosDb == "Annie"; }},
        {"ExecuteFunction", function("AutoJoin", Json::Parse(R"({"clanName": "HappyChefs"})")),
         [] { return !clans::ClanSystem::Me().ClanId().empty(); }},
        {"ExecuteFunction",
         function("ReportScoreToClan", Json::Parse(R"({"score": 5, "scoreId": "Trophies"})"))},
        {"ExecuteFunction", function("SendMessageToClan", message), readAfresh("GetClanBoard")},
        {"ExecuteFunction", function("ClanBoosterUse", message), readAfresh("GetClanBoard")},
        {"ExecuteFunction",
         function("RequestSuperFanToClan", Json::Parse(R"({"type": 2, "maxHelp": 2})")),
         [] { return !clans::SuperfanSystem::Me().Data().countedRequestId.empty(); }},
        {"ExecuteFunction", function("RequestLifeToClan", Json::Parse(R"({"type": 1})"))},
        {"ExecuteFunction", function("SendRewardToClan", Json::Parse(R"({"rewardId": 3})"))},
        {"ExecuteFunction",
         function("ClanLeagueAddParticipant", Json::Parse(R"({"leagueId": 0})"), true),
         readAfresh("ClanLeagueLeaderboard")},
        // Sent again, it is answered with less than the first time: that the trophies counted.
        {"ExecuteFunction",
         function("ClanLeagueReportScore", Json::Parse(R"({"value": 5})"), true)},
        {"ExecuteFunction", Function("Tally", 3)},
    };
    // Every answer kept, those forgotten since their device told that it holds them among them.
    services->database.Run("CREATE TABLE IF NOT EXISTS everKept (n INTEGER)");
    services->database.Run(
        "CREATE TRIGGER IF NOT EXISTS countKept AFTER INSERT ON numberedReplies "
        "WHEN NEW.number >= 0 BEGIN INSERT INTO everKept VALUES (1); END");
    services->database.Commit();
    const auto kept = [&] {
        return services->database
            .Value("SELECT (SELECT COUNT(*) FROM keptReplies) + (SELECT COUNT(*) FROM everKept)")
            .AsInt64();
    };
    for (const auto& [name, request, reached] : changes) {
        const std::string what = name + (" " + request["FunctionName"].AsString());
        const std::int64_t before = kept();
        lateAt = asked.size();
        EXPECT_FALSE(Send(name, request, Loss::Answer)) << what;
        ASSERT_EQ(kept(), before + 1) << what << ": the sweep's request changes nothing";
        if (reached) {
            EXPECT_FALSE(reached()) << what << ": the sweep's feature holds it already";
        }
        const std::vector<std::string> sent = ids;
        persistence::LocalDataStore::CloseMain();  // as after a relaunch
        lateAt = asked.size();
        SendKeptAgain();
        ASSERT_GT(ids.size(), sent.size()) << what << " did not go again by itself";
        EXPECT_EQ(ids[sent.size()], sent.back()) << what << " went again under another id";
        EXPECT_EQ(std::ranges::count(ids, sent.back()), 2) << what;
        EXPECT_EQ(Waiting(), 0u) << what << ": its answer was not taken in";
        if (reached) {
            EXPECT_TRUE(reached()) << what << ": its late answer did not reach its feature";
        }
        const std::int64_t done = kept();
        EXPECT_LE(done, before + 1 + static_cast<std::int64_t>(ids.size() - sent.size() - 1))
            << what << " was done twice";

        // Cut off on its way (another of its kind: the one above was answered).
        EXPECT_FALSE(Send(name, request, Loss::Request)) << what;
        const std::int64_t cut = kept();
        SendKeptAgain(true);
        EXPECT_EQ(kept(), cut) << what;
        ASSERT_EQ(Waiting(), 1u) << what << " was dropped with the network cut";
        const std::string again = ids.back();
        SendKeptAgain();
        EXPECT_EQ(std::ranges::count(ids, again), 3) << what << " went again more than once";
        const std::size_t sends = ids.size();
        SendKeptAgain();
        EXPECT_EQ(
            std::ranges::count(ids.begin() + static_cast<std::ptrdiff_t>(sends), ids.end(), again),
            0)
            << what << " went again once answered";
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

// A help sent to a mate's request whose answer was lost: at the relaunch it goes again by itself,
// and its late answer pays the help's reward as the on-time one would, once.
TEST_F(KeptRequests, AHelpWhoseAnswerCameLateIsPaidOnce) {
    Template<>("Backend.in-game").Instantiate();
    persistence::GameModule::RegisterAll();
    economy::CurrencyManager::Me();
    economy::RewardController::Me();
    services::Cook bob("bob", services);
    const Json clan = bob.Run("AutoJoin", Json::Object({{"clanName", "Pans"}}))["groupId"];
    const std::string asked =
        bob.Run("RequestSuperFanToClan", Json::Parse(R"({"type": 2, "maxHelp": 3})"))["Id"]
            .AsString();
    ASSERT_FALSE(asked.empty());
    const auto function = [](const char* name, const Json& data) {
        return Json::Object(
            {{"FunctionName", name}, {"FunctionParameter", Json::Object({{"data", data}})}});
    };
    ASSERT_TRUE(
        Send("ExecuteFunction", function("SwitchOrJoinClan", Json::Object({{"clanId", clan}}))));
    const std::uint32_t coins = economy::CurrencyManager::CurrentCoins();
    EXPECT_FALSE(Send(
        "ExecuteFunction",
        function("SendSuperFanToClan", Json::Object({{"id", asked}, {"type", 2}, {"dataId", 1}})),
        Loss::Answer));
    persistence::LocalDataStore::CloseMain();
    SendKeptAgain();
    SendKeptAgain();
    const auto& paid = clans::SuperfanSystem::Me().Data().paidHelpIds;
    EXPECT_EQ(std::ranges::count(paid, asked), 1) << "the late help was not paid once";
    EXPECT_GT(economy::CurrencyManager::CurrentCoins(), coins);
    EXPECT_EQ(Waiting(), 0u);
}

// A switch taken inside a step, as its late answer is, tells the clan left on its board once: the
// word goes once the step is on the disk, never for one that a kill cut off, under the id kept
// with the switch; its answer lost, it goes again under that id at the next login.
TEST_F(KeptRequests, ASwitchTellsTheClanLeftOnceItsStepIsOnTheDisk) {
    Template<>("Backend.in-game").Instantiate();
    persistence::GameModule::RegisterAll();
    const auto function = [](const char* name, const Json& data) {
        return Json::Object(
            {{"FunctionName", name}, {"FunctionParameter", Json::Object({{"data", data}})}});
    };
    ASSERT_TRUE(
        Send("ExecuteFunction", function("AutoJoin", Json::Object({{"clanName", "HappyChefs"}}))));
    services::Cook bob("bob", services);
    const std::string to =
        bob.Run("CreateClan", Json::Parse(R"({"Name": "Pans", "Type": "Open"})"))["groupId"]
            .AsString();
    const std::string player = platform::Cloud::PlayerId();
    const std::string from =
        services->database.Value("SELECT clan FROM clanMembers WHERE player = ?1", {player})
            .AsString();
    ASSERT_FALSE(from.empty());
    ASSERT_FALSE(to.empty());
    ASSERT_NE(from, to);
    auto& clans = clans::ClanSystem::Me();
    clans.OnJoined(from);
    test::Step(3);
    ASSERT_TRUE(
        Send("ExecuteFunction", function("SwitchOrJoinClan", Json::Object({{"clanId", to}}))));
    const auto posted = [&] {
        return services->database
            .Value("SELECT COUNT(*) FROM boardEntries WHERE clan = ?1 AND player = ?2",
                   {from, player})
            .AsInt64();
    };
    const std::int64_t before = posted();
    bool isLosing = false;  // the board's answers
    platform::Http::UseLocalServices([&](const platform::HttpRequest& sent) {
        Note(sent);
        const platform::HttpResponse answer = services->Handle(sent);
        return isLosing && asked.back() == "SendMessageToClan"
                   ? platform::HttpResponse::NoConnection("lost")
                   : answer;
    });
    const auto takeSwitch = [&](bool isKilled) {
        try {
            const persistence::Transaction step;
            clans.OnJoined(to);
            if (isKilled) throw std::runtime_error("killed before the step reached the disk");
        } catch (const std::runtime_error&) {
        }
        test::Step(3);
    };
    takeSwitch(true);
    EXPECT_EQ(clans.ClanId(), from);
    EXPECT_EQ(posted(), before) << "the clan left heard of a switch that was never saved";
    isLosing = true;
    takeSwitch(false);
    EXPECT_EQ(clans.ClanId(), to);
    EXPECT_EQ(posted(), before + 1) << "the clan left did not hear of the switch once";
    EXPECT_FALSE(clans.Data().owedLeaveMessage.id.empty()) << "an unanswered word is owed no more";
    isLosing = false;
    Fire(backend::LoginSuccess{player});
    SendKeptAgain();
    EXPECT_EQ(posted(), before + 1) << "the clan left heard of the switch twice";
    EXPECT_TRUE(clans.Data().owedLeaveMessage.id.empty()) << "its word is still owed";
    EXPECT_EQ(Waiting(), 0u);
}

// The record as the version before kept it: each call's id and fingerprint, and nothing that
// could send it again.
struct KeptByAnEarlierVersion {
    std::string id;
    std::string asks;
    FIELDS(id, asks)
};
constexpr std::string_view kKeptByAnEarlierVersion = R"({
  "/Client/ExecuteFunction/AutoJoin": [{"id": "t1798900000-0a1b", "asks": "5f1e"}],
  "/Client/ExecuteFunction/SendSuperFanToClan": [{"id": "t1798900000-2c3d", "asks": "8a9b"}],
  "followers report": [{"id": "t1798900000-4e5f", "asks": "c0d1"}]
})";

// What an earlier version kept never goes again, since what it asked is lost: each is dropped,
// its feature hears of it as of a call too old to go again, and where it cost the player something
// they are told. A kind that its own feature sends again is left to it, and one that waits for its
// form (a password) stays.
TEST_F(KeptRequests, WhatAnEarlierVersionKeptIsDroppedWithAWordWhereItMattered) {
    Template<>("Backend.in-game").Instantiate();
    persistence::GameModule::RegisterAll();
    persistence::LocalDataStore::Main().SetKey(
        "KeptRequests",
        *TryFromJsonText<std::map<std::string, std::vector<KeptByAnEarlierVersion>>>(
            kKeptByAnEarlierVersion));
    persistence::LocalDataStore::CloseMain();  // the new version's launch
    Send(
        "AddUsernamePassword",
        Json::Parse(R"({"Username": "annie", "Email": "a@example.com", "Password": "Sesame-123"})"),
        Loss::Answer);
    ids.clear();
    ASSERT_FALSE(ui::IsMessageOpen());
    SendKeptAgain();
    test::Step(2);
    EXPECT_TRUE(ids.empty()) << "a call went again as it never went: " << ids.front();
    const std::string kept =
        persistence::LocalDataStore::Main().StoredText("KeptRequests").value_or("");
    for (const char* dropped : {"AutoJoin", "SendSuperFanToClan"}) {
        EXPECT_EQ(kept.find(dropped), std::string::npos) << dropped << " is kept still";
    }
    for (const char* left : {"followers report", "AddUsernamePassword"}) {
        EXPECT_NE(kept.find(left), std::string::npos) << left << " was dropped";
    }
    EXPECT_TRUE(ui::IsMessageOpen()) << "the player was not told of the help's reward";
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
