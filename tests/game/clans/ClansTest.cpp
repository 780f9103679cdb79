/*
 * Exercises clans from plain records (emblem text, capacity sums, the rotation of names) up to
 * joins, payments and member rows run against local services. The fixture puts those services in
 * place, logs a player in and notes the join and leave signals in the order they come. Service
 * answers arrive only while the engine is stepped, so a test acts, calls test::Step and then
 * checks. The stored clan data, the gem balance and the live-ops settings are shared by the calls
 * of a test, which is why several tests compare with a value read beforehand or put a field back
 * by hand.
 */
#include <set>

#include "game/clans/core/AutoJoinClanNames.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanEventSignals.h"
#include "game/clans/public/ClanLeaderboard.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/clans/screens/ClanJoining.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanRows.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/UIGenericPopup.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/rewards/RewardController.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "platform/cloud/Cloud.h"
#include "platform/http/Http.h"
#include "platform/http/KeptRequest.h"
#include "platform/http/Network.h"
#include "support/LocalServices.h"

namespace corvane::clans {
namespace {

using persistence::CurrencyTypes;

// The written form is compared as exact text, key order and the spaces round the colons included,
// so a change of layout fails here. Reading is looser: the keys come in the other order and
// without spaces.
TEST(ClanEmblem, IsWrittenInItsOneLayoutAndReadInAny) {
    const EmblemObject emblem{"A1", "B1"};
    EXPECT_EQ(emblem.ToJson(), R"({"IconSprite" : "A1", "BackgroundSprite" : "B1"})");
    const auto read = EmblemObject::Parse(R"({"BackgroundSprite":"B1","IconSprite":"A1"})");
    EXPECT_EQ(read.IconSprite, "A1");
    EXPECT_EQ(read.BackgroundSprite, "B1");
    // Another clan's emblem is outside input: what is no emblem has no picture, and no fault.
    for (const char* other : {"", "not json", "[1, 2]", R"({"IconSprite": 3})"}) {
        // The last input has a right key holding a number: it must read as empty, not be turned
        // into text.
        const auto none = EmblemObject::Parse(other);
        EXPECT_TRUE(none.IconSprite.empty() && none.BackgroundSprite.empty()) << other;
    }
}

TEST(ClanRecords, RoomAndRolesAreCountedWithoutOverflow) {
    Clan clan;
    clan.MaxMemberCount = 5;
    // The clan's own 5 places and the 30 passed in are added, giving 35.
    EXPECT_EQ(clan.Capacity(30), 35);
    clan.MaxMemberCount = 0;
    EXPECT_EQ(clan.Capacity(2147483647), 2147483647) << "the services' default limit";
    // 10 + 2147483647 does not fit a 32-bit int. The sum has to stop at the largest value, since a
    // wrapped one would be negative and leave the clan without room.
    clan.MaxMemberCount = 10;
    EXPECT_EQ(clan.Capacity(2147483647), 2147483647);
    clan.MemberRoleMapping = {{"p1", 1}};
    EXPECT_EQ(clan.GetPlayerRole("p1"), 1);
    // A player missing from the mapping gets -1, while a score that was not set reads as 0 below,
    // whether or not its name is a known one.
    EXPECT_EQ(clan.GetPlayerRole("p2"), -1);
    EXPECT_EQ(clan.GetScore("Trophies"), 0);
    EXPECT_EQ(clan.GetScore("Unknown"), 0);
}

TEST(AutoJoinClanNames, GiveEveryNameOnceARound) {
    struct Case {
        const char* stored;
        std::vector<std::string> expectedFree;
        const char* usedAfter;
    };
    // Each row gives the saved list, the names still free and the list after the first free one is
    // taken. With "A,B" only C is free, and taking it completes the round. The last row was saved
    // with its round already full: all three are free again, the old entries stay, and A is added
    // behind them.
    const Case cases[] = {
        {"", {"A", "B", "C"}, "A"},
        {"A,B", {"C"}, ""},  // the round is complete: the list is emptied before it is saved
        {"X", {"A", "B", "C"}, "X,A"},  // a name no longer set takes nothing, but stays noted
        {"A,B,C", {"A", "B", "C"}, "A,B,C,A"},
    };
    for (const auto& [stored, expectedFree, usedAfter] : cases) {
        NameRotation rotation{{"A", "B", "C"}, {}};
        // The order matters: the saved list is read first, and Free is looked at before Take,
        // because Take uses up a name and so changes what is free. Take's argument is an index
        // into the free names, not into the full set.
        rotation.ReadUsed(stored);
        EXPECT_EQ(rotation.Free(), expectedFree) << stored;
        EXPECT_EQ(rotation.Take(0), expectedFree.front()) << stored;
        EXPECT_EQ(rotation.UsedText(), usedAfter) << stored;
    }
}

// Holds one logged-in player, "cook", and the ids of the clans joined and left, so a test can
// check which signals were sent, how often and in what order.
struct Clans : testing::Test {
    void SetUp() override {
        // The services are put in place first, so that the login below is made against them.
        test::UseLocalServices();
        Template<>("Backend.in-game").Instantiate();
        playerId = test::LogInAs("cook");
        // The returned managers are not used here. The calls make sure both exist before a test
        // fires a currency signal or credits a reward.
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
        // Both handlers write into this fixture's vectors, so they must not outlive it; they are
        // subscribed under the listener member, which lives as long as the fixture.
        SignalManager::Subscribe<ClanJoinedSignal>(
            &listener, [this](const ClanJoinedSignal& s) { joined.push_back(s.clanId); });
        SignalManager::Subscribe<ClanLeftSignal>(
            &listener, [this](const ClanLeftSignal& s) { left.push_back(s.clanId); });
    }

    static ClanSystem& System() { return ClanSystem::Me(); }

    // Sends one request and returns its answer. The call itself must be accepted and must not run
    // the callback; three steps then let the answer come. It has to come within them, as the
    // callback writes into a local of this function.
    static ClanAnswer Ask(Ref<backend::ApiEvent> event, const char* payload = "{}") {
        ClanAnswer answer;
        // A mark that stays until the callback overwrites it. It proves below that the call
        // returned first, and a request without an answer hands this text back to the test.
        answer.error = "no answer";
        const auto result =
            ClanSystem::Call(event, Json::Parse(payload), [&](const ClanAnswer& a) { answer = a; });
        EXPECT_TRUE(result.IsOk()) << result.Name();
        EXPECT_EQ(answer.error, "no answer") << "an answer never comes inside the call";
        test::Step(3);
        return answer;
    }

    engine::Tracked listener;
    std::string playerId;
    std::vector<std::string> joined;
    std::vector<std::string> left;
};

TEST_F(Clans, ARefusalIsAFailureWithItsCode) {
    const auto events = ClanApiEvents::Me();
    const ClanAnswer refused = Ask(events->switchOrJoin, R"({"clanId": "no-such-clan"})");
    EXPECT_FALSE(refused.ok);
    // The code comes twice: as a number for the program to decide by, and as text inside the
    // message for the player.
    EXPECT_EQ(refused.faultCode, 6);
    // The player is told a refusal's kind and its code.
    EXPECT_EQ(refused.message.messageKey, "ErrorMsg2");
    EXPECT_EQ(refused.message.code, "6");
    // The refused join must leave nothing behind: the services still know the player in no clan.
    const ClanAnswer status = Ask(events->status);
    ASSERT_TRUE(status.ok);
    EXPECT_EQ(status.data.AsString(), "NotMember");
    const ClanAnswer joinedClan = Ask(events->autoJoin, R"({"clanName": "HappyChefs"})");
    ASSERT_TRUE(joinedClan.ok) << joinedClan.error;
    EXPECT_FALSE(joinedClan.data["groupId"].AsString().empty());
}

TEST(ClanFailureText, TellsEveryRefusalByItsKindAndCode) {
    // A full clan, too few followers, a step not allowed, an unfit name.
    for (const int code : {3, 4, 5, 7}) {
        ClanAnswer refused;
        refused.faultCode = code;
        refused.message = {"ErrorMsg2", std::to_string(code)};
        // FailureText puts the key's sentence first and adds " - " and the code, so code 3 ends in
        // "later. - 3". The sentence is the same for the four codes, which leaves the number as
        // the only difference.
        EXPECT_EQ(FailureText(refused),
                  "Our kitchen had a hiccup. Please try again later. - " + std::to_string(code));
    }
}

TEST_F(Clans, ATrophyReportThatCannotGoSaysSoAndOneTheServicesRefuseIsSilent) {
    // The modules are registered before the lookup on the next line, which asks for the
    // leaderboard by its interface.
    persistence::GameModule::RegisterAll();
    auto& trophies = DependencyResolver::Require<IClanLeaderboard>();
    const Json payload = Json::Object({{"score", 5}, {"scoreId", "Trophies"}});
    std::vector<ScoreAnswer> answers;
    // Counts the popups that are open, not the objects found, so one that is closed but still
    // there does not count.
    const auto popups = [] {
        return std::ranges::count_if(FindObjectsOfType<ui::UIGenericPopup>(),
                                     [](const auto& popup) { return popup->IsOpen(); });
    };

    // The network stays off through the steps as well, so the whole attempt is made offline, and
    // comes back only before the second report.
    platform::Network::SetOnline(false);
    trophies.ReportScore(payload, "", [&](ScoreAnswer answer) { answers.push_back(answer); });
    test::Step(3);
    platform::Network::SetOnline(true);
    // Both reports end in the same Refused answer. Only the popup tells them apart: one here, none
    // when the services themselves say no.
    EXPECT_EQ(answers, std::vector{ScoreAnswer::Refused});
    ASSERT_EQ(popups(), 1);
    // The first popup is closed and given two steps, so that the count after the second report
    // starts from none.
    FindObjectsOfType<ui::UIGenericPopup>().front()->Close();
    test::Step(2);

    // Outside any clan the services refuse the score: its trophies wait, without a word.
    trophies.ReportScore(payload, "", [&](ScoreAnswer answer) { answers.push_back(answer); });
    test::Step(3);
    EXPECT_EQ(answers, (std::vector{ScoreAnswer::Refused, ScoreAnswer::Refused}));
    EXPECT_EQ(popups(), 0);
}

// Trophies that the feature granting them has told of count for the house when accepted, but are
// told once: only the others are told as the house takes them.
TEST_F(Clans, TrophiesToldByTheirFeatureAreNotToldAgainWhenTheHouseTakesThem) {
    persistence::GameModule::RegisterAll();
    auto& trophies = DependencyResolver::Require<IClanLeaderboard>();
    std::vector<int> told;
    SignalManager::Subscribe<TrophiesCollectedSignal>(
        &listener, [&](const TrophiesCollectedSignal& signal) {
            told.push_back(signal.amountOfTrophiesEarned);
        });
    // Read first because the check at the end is on the growth, whatever the stored total was.
    const int lifetime = System().Data().TotalTrophiesCollectedLifetime;
    // Five trophies are noted as told. Accepting 3 leaves 2 of them, so nothing is told; of the
    // next 12 those 2 are taken off and 10 are told; then none are left and 4 are told in full.
    Fire(TrophiesToldByTheirFeatureSignal{5});
    trophies.OnTrophiesAccepted(3);   // some of them
    trophies.OnTrophiesAccepted(12);  // the rest, and a quest's 10
    trophies.OnTrophiesAccepted(4);
    EXPECT_EQ(told, (std::vector{10, 4}));
    // 3 + 12 + 4 = 19: the lifetime total counts each accepted trophy, told before or not.
    EXPECT_EQ(System().Data().TotalTrophiesCollectedLifetime, lifetime + 19);
}

TEST_F(Clans, AJoinKeepsTheClanAndEndsTheOldOnesCountersOnce) {
    auto& data = System().Data();
    System().OnJoined("c1");
    EXPECT_EQ(data.clanId, "c1");
    EXPECT_EQ(data.clanIdForSwitchCheck, "c1") << "the next look must not take c1 for a switch";
    EXPECT_TRUE(System().switchedToClanId.empty()) << "a first join is greeted by its gift";
    // Set after the first join, so that the repeated join has something to keep and the switch
    // something to end.
    data.TotalTrophiesCollectedInCurrentClan = 25;
    data.TotalCoinsSourcedInCurrentClan = 500;
    System().OnJoined("c1");
    EXPECT_EQ(data.TotalTrophiesCollectedInCurrentClan, 25) << "the same clan again is no switch";
    System().OnJoined("c2");
    EXPECT_EQ(data.TotalTrophiesCollectedInCurrentClan, 0);
    EXPECT_EQ(data.TotalCoinsSourcedInCurrentClan, 0);
    // Filled only by a move from one clan to another; after the first join it was still empty.
    EXPECT_EQ(System().switchedToClanId, "c2");
    // Three calls but two signals: the repeated "c1" sends neither a join nor a leave.
    EXPECT_EQ(joined, (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(left, (std::vector<std::string>{"c1"}));
}

TEST_F(Clans, AJoinWhoseAnswerIsCutShortWaitsForTheServicesWordAndNeverSaysItFailed) {
    persistence::GameModule::RegisterAll();
    level::LevelProgressManager::SetLevel(12);
    // Another player founds the clan, so that "cook" has one to join that is not their own.
    test::LogInAs("other cook");
    const std::string clan = Ask(ClanApiEvents::Me()->autoJoin, R"({"clanName": "OtherPans"})")
                                 .data["groupId"]
                                 .AsString();
    ASSERT_FALSE(clan.empty());
    test::LogInAs("cook");
    // Kept so that the handler below can pass requests on to the services before it spoils an
    // answer.
    services::Services& services = test::UseLocalServices();
    // The network is cut as the answer comes: the services have done the join.
    for (const bool isCutShort : {true, false}) {
        // The request is handled first and its answer broken afterwards; the other way round the
        // join would not have happened. Requests that do not name SwitchOrJoinClan get their
        // answer whole.
        platform::Http::UseLocalServices([&](const platform::HttpRequest& request) {
            platform::HttpResponse answer = services.Handle(request);
            if (request.body.find("SwitchOrJoinClan") == std::string::npos) return answer;
            if (!isCutShort) return platform::HttpResponse::NoConnection("cut");
            // Half of the body is dropped, so an answer does arrive but its JSON is incomplete.
            // The second turn of the loop has no answer at all, and both must be treated alike.
            answer.body.resize(answer.body.size() / 2);
            return answer;
        });
        // Empty at the start of each turn, which tells "no answer yet" from an answer that reports
        // a loss.
        std::optional<ClanAnswer> answered;
        SendJoin(clan, JoinFrom::Search,
                 [&](const ClanAnswer& answer, bool) { answered = answer; });
        test::Step(3);
        // Whole answers are back before the system asks the services what became of the join.
        test::UseLocalServices();
        ASSERT_TRUE(answered) << isCutShort;
        EXPECT_TRUE(answered->isLost) << isCutShort;
        // Told that it waits for the services' word, and nothing else.
        const auto open = std::ranges::count_if(FindObjectsOfType<ui::UIGenericPopup>(),
                                                [](const auto& popup) { return popup->IsOpen(); });
        EXPECT_EQ(open, 1) << isCutShort;
        for (const auto& popup : FindObjectsOfType<ui::UIGenericPopup>()) popup->Close();
        // Nothing in this test calls OnJoined. Within these steps the system has to learn from the
        // services that the player is in the clan.
        test::Step(6);
        EXPECT_EQ(System().ClanId(), clan) << isCutShort;
        // Prepares the next turn, which must start outside the clan. The services move the player
        // to a clan of their own; the stored id is cleared by hand, so that finding it again
        // proves the next turn's work.
        Ask(ClanApiEvents::Me()->autoJoin, R"({"clanName": "OwnPans"})");
        System().Data().clanId.clear();
    }
}

TEST_F(Clans, ThePlayersClanIsReadAheadOnceTheLoginIsDone) {
    level::LevelProgressManager::SetLevel(12);
    const ClanAnswer made = Ask(ClanApiEvents::Me()->autoJoin, R"({"clanName": "HappyChefs"})");
    ASSERT_TRUE(made.ok) << made.error;
    // Stores the id only. The clan's record is still missing, as the next line checks, and has to
    // be read from the services.
    System().OnJoined(made.data["groupId"].AsString());
    ASSERT_FALSE(System().CurrentClan());
    Fire<core::ReadyToStartGame>();
    Fire<core::ReadyToStartGame>();  // a second login adds no second read
    EXPECT_FALSE(System().CurrentClan()) << "the answer comes later, never inside the call";
    test::Step(5);
    ASSERT_TRUE(System().CurrentClan()) << "read with no screen open";
    EXPECT_EQ(System().CurrentClan()->Id, made.data["groupId"].AsString());
}

TEST_F(Clans, TheJoinRewardPaysOnce) {
    const auto gems = [] { return economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency); };
    ClanLiveOpsData::Me()->RewardId = "gems_50";
    const unsigned before = gems();
    int done = 0;
    // Both credits are asked for before a step is made, so the second cannot rely on the first
    // being finished. One payment results, but each caller's callback runs, since a popup waits
    // for it.
    System().CreditJoinReward([&] { ++done; });
    System().CreditJoinReward([&] { ++done; });
    test::Step(3);
    EXPECT_EQ(gems(), before + 50);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(System().Data().IsFirstTimeRewardGiven);
    // The flag is taken back so that the next credit is tried at all, this time with a reward that
    // does not exist.
    System().Data().IsFirstTimeRewardGiven = false;
    ClanLiveOpsData::Me()->RewardId = "no_such_reward";
    System().CreditJoinReward([&] { ++done; });
    test::Step(3);
    EXPECT_EQ(done, 3) << "a gift that cannot be paid still lets its popup close";
    // A failed payment must not mark the gift as given, or the player would lose it.
    EXPECT_FALSE(System().Data().IsFirstTimeRewardGiven);
}

TEST_F(Clans, AMembersRowNamesThemAndCountsThePlayersTrophiesOnTheirWay) {
    const auto liveOps = ClanLiveOpsData::Me();
    // Trophies earned but not yet taken by the services. Only the player's own row adds them: 50 +
    // 7 = 57, while a mate with the same score shows 50.
    persistence::gameDataRecord->unsyncedLeaderboardTrophies = 7;
    struct Case {
        const char* id;
        const char* name;
        const char* member;
        const char* shownName;
        const char* trophies;
    };
    // Needs a variable of its own: the table below keeps only a pointer into this string.
    const std::string me = System().PlayerId();
    // The name comes from the player's profile first, then from the avatar's info, and stays empty
    // when neither has one.
    const Case cases[] = {
        {me.c_str(), "Ada", "{}", "Ada", "57"},
        {"someone", "Ada", "{}", "Ada", "50"},
        {"someone", "", R"({"avatarInfo": {"name": "Sam"}})", "Sam", "50"},
        {"someone", "", "{}", "", "50"},
    };
    for (const auto& [id, name, avatar, shownName, trophies] : cases) {
        PlayerClanMembershipInfo member;
        member.id = id;
        member.player.Name = name;
        member.avatar = Json::Parse(avatar);
        member.membershipData = ClanMember{};
        // Stored under the score id from the live-ops settings, so the row has to look the score
        // up by that same id.
        member.membershipData->Scores[liveOps->scoreIdForPlayerTrophiesInClan] = 50;
        const auto row = Template<ClanMemberRow>("ClanMemberRow").Instantiate();
        row->Show(member, 3);
        EXPECT_EQ(row->Object()->Find("memberName")->GetComponent<Text>()->GetText(), shownName);
        EXPECT_EQ(row->Object()->Find("memberTrophies")->GetComponent<Text>()->GetText(), trophies)
            << id;
        EXPECT_EQ(row->Object()->Find("memberRank")->GetComponent<Text>()->GetText(), "3");
        // The player sees their own portrait; a mate, a figure of their own.
        EXPECT_EQ(row->Object()->Find("memberPortrait")->IsActive(), id == me) << id;
        EXPECT_EQ(row->Object()->Find("memberFigure")->IsActive(), id != me) << id;
    }
}

TEST(ClanMemberRow, EachMateKeepsAFaceOfTheirOwn) {
    std::set<std::string> skins;
    for (int i = 1; i <= 20; ++i) {
        const std::string id = Format("cook-{0}", i);
        // The look is asked for by id alone, with no row made, so the same id must give the same
        // skin again.
        const auto look = ClanMemberRow::LookOf(id);
        EXPECT_EQ(look.skin, ClanMemberRow::LookOf(id).skin) << "a mate looks the same each time";
        skins.insert(look.skin);
    }
    // Up to five repeats among twenty pass: two ids may well arrive at the same skin.
    EXPECT_GE(skins.size(), 15u) << "a house of twenty should not look alike";
}

TEST_F(Clans, AGoldenTicketsHolderIsNamedInGoldUntilItsEnd) {
    // A tracked object apart from the fixture's listener, so that this one handler can be taken
    // off by itself at the end.
    const engine::Tracked pass;
    // The row asks by signal and the handler answers by writing into the query: the key under
    // which a player's CustomInfo holds the end time.
    SignalManager::Subscribe<profile::GoldenFrameQuery>(
        &pass, [](profile::GoldenFrameQuery& query) { query.playerInfoKey = "bpEnd"; });
    const std::int64_t now = core::ServerTime::EpochSeconds();
    // The end is kept as text, in seconds since the epoch. Ten minutes to either side of now leave
    // room for the clock to move during the test. Text that is no number, and a missing value,
    // give a plain name.
    const std::pair<Json, bool> cases[] = {{Json(std::to_string(now + 600)), true},
                                           {Json(std::to_string(now - 600)), false},
                                           {Json("soon"), false},
                                           {Json(), false}};
    for (const auto& [end, isGolden] : cases) {
        PlayerClanMembershipInfo member;
        member.player.Name = "Ada";
        member.player.CustomInfo = Json::Object({{"bpEnd", end}});
        const auto row = Template<ClanMemberRow>("ClanMemberRow").Instantiate();
        row->Show(member, 1);
        const std::string shown =
            row->Object()->Find("memberName")->GetComponent<Text>()->GetText();
        // Gold shows as a material tag inside the name's text, so the tag is looked for and the
        // name itself is checked apart from it.
        EXPECT_EQ(Contains(shown, "material="), isGolden) << end.Dump();
        EXPECT_TRUE(Contains(shown, "Ada"));
    }
    SignalManager::UnsubscribeAll(&pass);
}

TEST_F(Clans, GemsForANewClanAreKeptOrGivenBackOnce) {
    const auto gems = [] { return economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency); };
    // Gives the player gems to spend; the balance is read after it and later checks count from
    // there.
    Fire(economy::CollectCurrencySignalData{economy::Gems(100), "test"});
    const unsigned before = gems();
    auto& data = System().Data();

    EXPECT_FALSE(System().PayForNewClan(1000)) << "too few gems: the store opens instead";
    // A payment that was turned down must not count as gems sunk.
    EXPECT_EQ(data.TotalGemsSunk, 0);
    // The gems leave the balance at once and their amount is noted in pendingCreate, where it
    // stays until the clan is settled. That note is what blocks the second payment.
    ASSERT_TRUE(System().PayForNewClan(50));
    EXPECT_FALSE(System().PayForNewClan(50)) << "one new clan at a time";
    EXPECT_EQ(gems(), before - 50);
    EXPECT_EQ(data.pendingCreate.gems, 50);
    // An empty id means that no clan was made, so the gems go back. The second call finds nothing
    // pending and must not pay them out again.
    System().SettleNewClan("");
    System().SettleNewClan("");
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(data.TotalGemsSunk, 50) << "what was sunk stays counted, as its spend reported";

    ASSERT_TRUE(System().PayForNewClan(50));
    // An id closes the payment for good: the gems stay spent, and the player is in the new clan as
    // its leader.
    System().SettleNewClan("c9");
    EXPECT_EQ(gems(), before - 50);
    EXPECT_EQ(data.clanId, "c9");
    EXPECT_TRUE(System().IsLeader());
    EXPECT_EQ(data.pendingCreate.gems, 0);

    // Left over from a kill: the services know the player in no clan, so the gems come back.
    data.clanId.clear();
    ASSERT_TRUE(System().PayForNewClan(50));
    // Asks the services before deciding, hence the steps. "c9" was only told to the system here,
    // so the services know of no clan and the 50 pending gems return.
    System().SettlePendingCreate();
    test::Step(3);
    EXPECT_EQ(gems(), before - 50) << "the first clan's gems stay spent, the second's come back";
    EXPECT_EQ(data.pendingCreate.gems, 0);

    // Left over from a kill with the call that founds it still to go again: the services know
    // the player in no clan yet, but may make it once it goes, so the gems wait for its answer.
    const std::string kind = platform::Cloud::KindOf("ExecuteFunction", "CreateClan");
    // The id is made from the kind of call and the clan's name; keeping a request under it makes
    // the founding call count as still to be sent.
    const std::string call = platform::KeptRequest::IdFor(kind, "Mighty Whisks");
    platform::KeptRequest::SendsAs(call, "/Client/ExecuteFunction", "{}",
                                   platform::Cloud::PlayerId());
    ASSERT_TRUE(System().PayForNewClan(50));
    System().SettlePendingCreate();
    test::Step(3);
    EXPECT_EQ(data.pendingCreate.gems, 50) << "given back, they would pay for a clan made later";
    // Ends the kept call. The next settling finds none outstanding, so the services' word that
    // there is no clan now decides and the gems come back.
    platform::KeptRequest::Answered(kind, call);
    System().SettlePendingCreate();
    test::Step(3);
    EXPECT_EQ(gems(), before - 50) << "refused, the call leaves the services' word the last";
    EXPECT_EQ(data.pendingCreate.gems, 0);
}

}  // namespace
}  // namespace corvane::clans
