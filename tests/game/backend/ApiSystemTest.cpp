/*
 * Drives the api layer from the event that asks for a call to the answer its callback gets, with
 * local services in the server's place. A call has two outcomes: the Result returned at once,
 * which says whether it was accepted, and an ApiAnswer that arrives some steps later. Tests of the
 * whole path therefore set up the api objects and log in before they ask, then step the game
 * before they check. The last test needs neither, since it feeds the prefetch cache from an object
 * of its own.
 */
#include "game/backend/api/MasterApiExecutionSystem.h"
#include "game/backend/periodic/ApiDataPrefetchManager.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/DataPrefetch.h"
#include "game/backend/tenant/Entities.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/ServerTime.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/KeptRequest.h"
#include "platform/http/Network.h"
#include "services/functions/CloudFunction.h"
#include "support/LocalServices.h"

namespace corvane::backend {
namespace {

using namespace testing;

// Returns only the immediate verdict: OkResult means the call was accepted, not that the server
// agreed. The api is found by its event asset, so "GetPlayerInfo" loads "GetPlayerInfoEvent".
Result Invoke(const std::string& api, const char* data = "{}", ApiCallback callback = {}) {
    return ApiEventInvoker::Invoke(Resources::Load<ApiEvent>(api + "Event"), callback,
                                   Json::Parse(data));
}

ApiAnswer Ask(const std::string& api, const char* data = "{}") {
    ApiAnswer answer;
    EXPECT_EQ(Invoke(api, data, [&](bool, const ApiAnswer& given) { answer = given; }).Name(),
              "OkResult");
    // The callback writes into the local answer, so it has to run within these steps. If none
    // came, the caller would get a default ApiAnswer.
    test::Step(3);
    return answer;
}

TEST(ApiSystem, SaysAtOnceWhyACallIsNotSent) {
    EXPECT_EQ(Invoke("GetPlayerInfo").Code(), 1001);
    Template<>("Backend.in-game").Instantiate();
    EXPECT_EQ(Invoke("Nothing").Code(), 1101);
    EXPECT_EQ(ApiEventInvoker::Invoke(Resources::Create<PlayfabFunctionEvent>()).Code(), 1103);
    // Before the login, even a request that needs no data gets 1203. The next two calls come after
    // it, so there the code can only be about their data: a boolean value, and a number among the
    // keys.
    EXPECT_EQ(Invoke("GetPlayerInfo").Code(), 1203);

    test::LogInAs("ann");
    EXPECT_EQ(Invoke("UpdateCustomInfo", R"({"shouldReplace": true})").Code(), 1203);
    EXPECT_EQ(Invoke("RemoveCustomInfo", R"({"keysToRemove": ["a", 1]})").Code(), 1203);
    // The config knows the api by its own id, ending in "Api", while Invoke goes by the event's
    // name.
    MasterApiExecutionSystem::Instance()->ApiConfig().UpdateEnableStatus(
        R"({"apiInfos": [{"id": "GetPlayerInfoApi", "isEnabled": false}]})");
    EXPECT_EQ(Invoke("GetPlayerInfo").Code(), 1104);
    platform::Network::SetOnline(false);
    EXPECT_EQ(GetMessageForError(Invoke("GetPlayerInfo")).messageKey, "ErrorMsg4");
}

TEST(ApiSystem, ScoresAndCustomInformationReachTheServer) {
    Template<>("Backend.in-game").Instantiate();
    std::vector<ScoreSent> outcomes;
    const auto report = [&](int change, const std::string& id = {}) {
        Fire(ReportScoreSignal{"Subscribers", change,
                               [&](ScoreSent sent) { outcomes.push_back(sent); }, id});
        test::Step(3);
    };
    // Nobody is logged in yet, so this report ends as NoAnswer and its 99 must be missing from the
    // final score.
    report(99);
    test::LogInAs("ann");
    for (const int change : {10, -30, 4}) report(change);
    // Sent again under its id, a report counts once; another under that id is the same report's.
    const std::string id = platform::KeptRequest::NewId();
    report(6, id);
    report(6, id);
    report(7, id);
    using enum ScoreSent;
    EXPECT_THAT(outcomes,
                ElementsAre(NoAnswer, Counted, Counted, Counted, Counted, Counted, Counted));

    Ask("UpdateCustomInfo", R"({"a": "1", "b": "2"})");
    // A removeAll that is not a clear yes must not empty everything: only "a" goes, and "b" stays.
    Ask("RemoveCustomInfo", R"({"removeAll": "maybe", "keysToRemove": ["a"]})");
    const auto player = DataOf<tenant::PlayerData>(Ask("GetPlayerInfo")).value();
    // The total stops at zero on its way down: 10, then 10 - 30 gives 0, then 4, then 10 with the
    // 6. The two repeats under the same id add nothing, though each is told as Counted.
    EXPECT_EQ(player.GetScore("Subscribers"), 10);
    EXPECT_THAT(player.CustomInfo, ElementsAre(Pair("b", "2")));

    // Ask still sees OkResult here, so the refusal comes in the answer and not at the call.
    const ApiAnswer refused = Ask("ReportPlayerScore", R"({"scoreId": "Tips", "score": -1})");
    EXPECT_EQ(std::get<ErrorContract>(refused).mainCode, MainErrorCode::Validation);
    for (const char* api : {"ManageAvatar", "RetrieveLocation", "RetrieveModuleMapping"}) {
        EXPECT_TRUE(DataOf<Json>(Ask(api))) << api;
    }
}

TEST(ApiSystem, AnAnswerOfNothingIsToldAsBadDataWithItsCode) {
    test::UseContent({{"Apis.json", R"({"$assets": {
        "Online": {"$type": "ReachabilityChecker"}, "Executor": {"$type": "PlayfabFunctionCall"},
        "EmptyEvent": {"$type": "PlayfabFunctionEvent"},
        "EmptyHandler": {"$type": "IOHandler"},
        "EmptyApi": {"$type": "MasterApi", "apiName": "Empty", "apiEvent": "EmptyEvent",
                     "ioHandler": "EmptyHandler"}}})"}});
    const services::CloudFunction empty("Empty", [](const services::Call&) { return Json(); });
    test::LogInAs("ann");
    test::Spawn(R"(<Object with="MasterApiExecutionSystem"/>)");

    // The function ran and returned a null Json, yet the caller gets an error, with the same 1203
    // that malformed request data gets.
    const ErrorText told = GetMessageForError(Ask("Empty"));
    EXPECT_EQ(told.messageKey, "ErrorMsg1");
    EXPECT_EQ(told.code, "1203");
}

TEST(ApiSystem, PrefetchRetriesTimeOutsAndPeriodicFetchesKeepTheirCooldown) {
    test::UseContent({{"Apis.json", R"({"$assets": {
        "Online": {"$type": "ReachabilityChecker"}, "Executor": {"$type": "PlayfabFunctionCall"},
        "Handler": {"$type": "IOHandler"}, "Event": {"$type": "PlayfabFunctionEvent"},
        "Api": {"$type": "MasterApi", "apiName": "Slow"},
        "Cooldowns": {"$type": "ApiCooldownHandler", "cooldownInfo": [{"ApiIdentifier": "slow", "cooldownInSec": 60}]},
        "Step": {"$type": "ApiPrefetchInfo", "apiId": "slow", "retryCount": 2},
        "Refresh": {"$type": "PeriodicApiExecutionScriptable", "eventId": "slow", "cooldown": 20,
                    "fetchInLoad": true, "isFetchPeriodically": true}}})"}});
    // Static, so that the lambda below can count without a capture.
    static int calls = 0;
    const services::CloudFunction slow("Slow", [](const services::Call&) -> Json {
        ++calls;
        services::Refuse(services::Code::FunctionTimeLimitExceeded, "Too slow.");
    });
    ServerTime::SetServerTime(Clock::UtcNow());
    test::LogInAs("ann");
    test::Spawn(
        R"(<Object with="MasterApiExecutionSystem ApiPrefetchManager PeriodicApiExecutor" checkInterval="5"/>)");

    Fire<ReadyToStartGame>();
    test::RunFor(1);
    // One first try and the two retries of retryCount make 3. The exchange sets the count back to
    // 0 for the periodic part.
    EXPECT_EQ(std::exchange(calls, 0), 3);

    Fire(StartStopPeriodicFetchSignal{true});
    test::RunFor(130);
    // Three calls in 130 seconds fit the 60 second cooldown, at about 0, 60 and 120. The event's
    // own cooldown of 20 would allow at least six.
    EXPECT_EQ(calls, 3);
    Fire(StartStopPeriodicFetchSignal{false});
    test::RunFor(130);
    EXPECT_EQ(calls, 3);
}

TEST(ApiSystem, APrefetchThatAnOfflineStartSkippedRunsWhenItIsRestarted) {
    struct Rounds : engine::Tracked {
        Rounds() {
            SignalManager::Subscribe<PrefetchDoneSignal>(this, [this] { ++count; });
        }
        int count = 0;
    } rounds;
    Template<>("Backend.in-game").Instantiate();
    test::LogInAs("ann");
    platform::Network::SetOnline(false);
    Fire<ReadyToStartGame>();
    test::Step(3);
    // A skipped round must not be announced as done, or listeners would go on without its data.
    EXPECT_EQ(rounds.count, 0);

    platform::Network::SetOnline(true);
    RestartPrefetch();
    test::Step(3);
    EXPECT_EQ(rounds.count, 1);
}

TEST(ApiDataPrefetch, AFailedRefreshKeepsTheLastGoodData) {
    struct Flaky : IDataPrefetchObject {
        void Fetch(Done done) override {
            ++count;
            // Succeeds on the first fetch only, and hands over the count as data, so a response
            // shows which fetch it came from.
            done({count == 1, count});
        }
        int count = 0;
    };
    const auto cache = test::Spawn<ApiDataPrefetchManager>();
    cache->Add(std::make_shared<Flaky>(), 30);
    // The cache holds one object for each type, and Get finds it by that type, so a second Flaky
    // is refused.
    EXPECT_THROW(cache->Add(std::make_shared<Flaky>()), std::invalid_argument);
    test::RunFor(29);
    EXPECT_FALSE(cache->DidLastApiFail<Flaky>());
    // Passes the 30 second mark, at 31, so the second fetch runs and fails.
    test::RunFor(2);

    ApiDataResponse cached;
    cache->Get<Flaky>(true, [&](const ApiDataResponse& response) { cached = response; });
    // The 2 is the failed fetch's own data, and shows that Get answered from the cache: another
    // fetch would have made it 3. The good 1 is kept beside it.
    EXPECT_EQ(cached.Object, Json(2));
    EXPECT_EQ(cached.LastSuccessfulObject, Json(1));
}

}  // namespace
}  // namespace corvane::backend
