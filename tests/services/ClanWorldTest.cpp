/*
 * Tests the clan services as several players see them: joining, leading, trophies, applications
 * and the simulated clans that fill the world. Each cook calls by function name and reads its
 * failed flag for a refusal. The tests skip the clock forward, and the next call brings the world
 * up to that time. Later tests run several Services side by side, either apart, to compare worlds
 * that were asked often and seldom, or on one database, to see that neither misses the other's
 * writes.
 */
#include <array>
#include <climits>

#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/ClanCook.h"

namespace corvane::services {
namespace {

using namespace testing;

// Type 0 is open to join at once and type 1 takes applications only. The minimum is the score a
// player needs to join or apply. The emblem is JSON kept as text, not as an object.
Json NewClan(const char* name, int type = 0, int minimum = 0) {
    return Json::Object({{"Name", name},
                         {"Description", "We cook"},
                         {"Emblem", R"({"IconSprite": "a", "BackgroundSprite": "b"})"},
                         {"Type", type},
                         {"MinRequiredScore", minimum},
                         {"Location", 2},
                         {"Language", "en"}});
}

/// Every clan's name and trophies, as a search for all shows them.
std::string Standings(Cook& cook) {
    // One text for the whole world, so that two worlds can be compared in one step. The search
    // also makes the services catch up with the clock, which the hourly loops below count on.
    std::string all;
    const Json clans =
        cook.Run("SearchClan", Json::Object({{"maxResult", 50}, {"filterData", Json::Object()}}));
    for (const Json& clan : clans.Items())
        all += clan["Id"].AsString() + " " + clan["Name"].AsString() + " " +
               std::to_string(clan["Scores"]["Trophies"].AsInt64()) + "\n";
    return all;
}

TEST(ClanWorld, AClanlessPlayerIsPlacedOnceAndReadsOnlyTheirOwn) {
    Cook ann{"ann"}, bob{"bob"};
    EXPECT_EQ(ann.Run("GetPlayerClanStatus"), Json("NotMember"));
    // These reads need a clan, so each must be refused to a player without one.
    for (const char* read : {"GetPlayerClanInfo", "GetClanInfo", "GetClanMemeberDetials"}) {
        ann.Run(read);
        EXPECT_TRUE(ann.failed) << read;
    }

    // Bob names Ann, but acts as himself.
    const std::string clan =
        bob.Run("AutoJoin", Json::Object({{"clanName", "HappyChefs"},
                                          {"playerMasterId", ann.player}}))["groupId"]
            .AsString();
    ASSERT_FALSE(clan.empty());
    EXPECT_EQ(ann.Run("GetPlayerClanStatus"), Json("NotMember"));
    EXPECT_EQ(bob.Run("GetPlayerClanStatus"), Json("Member"));
    // Asking to be placed again gives back the clan he is in, whatever name he sends.
    EXPECT_EQ(bob.Run("AutoJoin", Json::Object({{"clanName", "Other"}}))["groupId"], Json(clan));
    // He asks for Ann's information and must get his own.
    const Json info = bob.Run("GetPlayerClanInfo", Json::Object({{"playerMasterId", ann.player}}));
    EXPECT_EQ(info["id"], Json(bob.player));
    EXPECT_EQ(info["membershipData"]["ClanId"], Json(clan));
    EXPECT_EQ(bob.Run("GetClanInfo")["Id"], Json(clan));
    EXPECT_THAT(bob.MemberNames(), testing::Contains("bob"));
    EXPECT_GT(bob.Run("GetClanInfo")["MemberCount"].AsInt(), 1);  // a simulated clan
}

// Follows the room for new trophies as it is used up and grows back with time.
TEST(ClanWorld, TrophiesAreTakenOnlyAsFastAsPlayCouldWinThem) {
    Cook ann{"ann"};
    ann.Run("CreateClan", NewClan("Ann's Kitchen"));
    const auto report = [&](int score) {
        ann.Run("ReportScoreToClan", Json::Object({{"score", score}, {"scoreId", "Trophies"}}));
        return !ann.failed;
    };
    // The refused report must not use up any room, as the 1000 that follows is still taken.
    EXPECT_FALSE(report(2147483647));
    EXPECT_TRUE(report(1000));  // what a long time offline won, at once
    EXPECT_FALSE(report(1));    // and then nothing more at once
    // Half a minute yields no room even for one trophy, while the full minute yields exactly 200:
    // 150 and 50 are taken, and one more is refused.
    Clock::Skip(30);
    EXPECT_FALSE(report(1));
    Clock::Skip(30);
    EXPECT_TRUE(report(150));
    EXPECT_TRUE(report(50));
    EXPECT_FALSE(report(1));
    Clock::Skip(24 * 3600);
    EXPECT_TRUE(report(1000));  // the room grew back, but to no more than one report
    EXPECT_FALSE(report(1));
    // Only accepted reports count: 1000 + 150 + 50 + 1000 = 2200.
    EXPECT_EQ(ann.Run("GetClanInfo")["Scores"]["Trophies"], Json(2200));
}

TEST(ClanWorld, TwoPlayersInOneClanSeeEachOtherAndActOnlyAsThemselves) {
    Cook ann{"ann"}, bob{"bob"};
    const std::string clan = ann.Run("CreateClan", NewClan("Ann's Kitchen"))["groupId"].AsString();
    EXPECT_EQ(bob.Join(clan), clan);
    EXPECT_THAT(ann.MemberNames(), UnorderedElementsAre("ann", "bob"));
    EXPECT_THAT(bob.MemberNames(), UnorderedElementsAre("ann", "bob"));

    // The false ClanId is ignored: the 40 trophies go to the clan Bob is in.
    bob.Run("ReportScoreToClan",
            Json::Object({{"score", 40}, {"scoreId", "Trophies"}, {"ClanId", "x"}}));
    EXPECT_FALSE(bob.failed);
    EXPECT_EQ(ann.Run("GetClanInfo")["Scores"]["Trophies"], Json(40));
    const Json members = ann.Run("GetClanMemeberDetials");
    for (const Json& member : members.Items()) {
        const Json& scores = member["membershipData"]["Scores"];
        const bool isBob = member["id"] == Json(bob.player);
        EXPECT_EQ(scores["Trophies"].AsInt(), isBob ? 40 : 0);
        EXPECT_EQ(scores["TrophiesClan"].AsInt(), isBob ? 40 : 0);
        // Role 1 is the leader, Ann, who founded the clan; role 2 is a plain member.
        EXPECT_EQ(member["membershipData"]["RoleId"].AsInt(), isBob ? 2 : 1);
    }

    // Of a mate's custom info, only what marks them on the list is shown.
    bob.Run("UpdateCustomInfo", Json::Parse(R"({"gameCode": "zivoduv",
                        "customInfo": {"bpTicketExpiry": "1900000000", "secret": "x"}})"));
    ASSERT_FALSE(bob.failed);
    const Json mates = ann.Run("GetClanMemeberDetials");
    for (const Json& member : mates.Items()) {
        if (member["id"] != Json(bob.player)) continue;
        EXPECT_EQ(member["player"]["CustomInfo"]["bpTicketExpiry"], Json("1900000000"));
        EXPECT_TRUE(member["player"]["CustomInfo"]["secret"].IsNull());
    }

    // Bob's edit is refused for want of the leader's role, not for its content: Ann sends the same
    // one with another name and it is taken.
    Json edit = NewClan("Bob's Now");
    edit["id"] = clan;
    bob.Run("UpdateClanInfo", edit);
    EXPECT_TRUE(bob.failed);
    edit["Name"] = "Ann's Best";
    ann.Run("UpdateClanInfo", edit);
    EXPECT_FALSE(ann.failed);
    EXPECT_EQ(bob.Run("GetClanInfo")["Name"], Json("Ann's Best"));

    // The leader leaves: the clan stays, led by Bob.
    const std::string other = ann.Run("CreateClan", NewClan("Second Home"))["groupId"].AsString();
    // Founding a second clan takes Ann out of the first, since a player is in one clan at a time.
    EXPECT_NE(other, clan);
    EXPECT_THAT(bob.MemberNames(), ElementsAre("bob"));
    EXPECT_EQ(bob.Run("GetPlayerClanInfo")["membershipData"]["RoleId"], Json(1));
    bob.Run("UpdateClanInfo", edit);
    EXPECT_FALSE(bob.failed);
}

// Each lie is sent by Carl, who starts with no clan and too low a score. Afterwards the test looks
// at the state itself, as a refusal that still changed something would be no refusal.
TEST(ClanWorld, EveryCheckRefusesALie) {
    Cook ann{"ann"}, bob{"bob"}, carl{"carl"};
    // Gives Carl plenty of a score that is not the one clans ask for. A service that believed his
    // scoreIdForMinScoreCheck would let him in with it.
    carl.Call("UpdatePlayerStatistics",
              R"({"Statistics": [{"StatisticName": "Coins", "Value": 5000}]})");
    const std::string words =
        engine::ReadFile(engine::Paths::Content() + "/profile/Profile/BadWords.txt").value_or("x");
    // Takes the first word of the game's own list, trimmed of any line ending, to hide inside a
    // clan's name.
    const std::string badWord = engine::Trim(engine::Split(words, '\n').at(0));
    // Picky takes applications only and Open Door lets players straight in; both ask for a score
    // of 100.
    const std::string picky = ann.Run("CreateClan", NewClan("Picky", 1, 100))["groupId"].AsString();
    const std::string open =
        bob.Run("CreateClan", NewClan("Open Door", 0, 100))["groupId"].AsString();
    struct Lie {
        const char* what;
        std::string function;
        Json data;
    };
    // 31 letters, where a name may have 20.
    Json tooLong = NewClan("Named far beyond twenty letters");
    Json rude = NewClan(("Big" + badWord).c_str());
    const Lie lies[] = {
        {"joins below the minimum", "SwitchOrJoinClan", Json::Object({{"clanId", open}})},
        {"applies below the minimum", "ApplyToJoin", Json::Object({{"clanId", picky}})},
        {"names another score to check", "SwitchOrJoinClan",
         Json::Object({{"clanId", open}, {"scoreIdForMinScoreCheck", "Coins"}})},
        {"joins a closed clan", "SwitchOrJoinClan", Json::Object({{"clanId", picky}})},
        {"names a clan rudely", "CreateClan", rude},
        {"names a clan too long", "CreateClan", tooLong},
        {"writes other title data", "SetClanNameInformation", Json()},
    };
    for (const Lie& lie : lies) {
        // This call goes out by hand, since its key and value are written out here and its refusal
        // is read from the error inside the function's result.
        if (lie.function == "SetClanNameInformation") {
            const Json result = carl.Call("ExecuteFunction",
                                          R"({"FunctionName": "SetClanNameInformation",
                              "FunctionParameter": {"key": "ForceUpdateVersion", "value": "9"}})")
                                    ["FunctionResult"];
            EXPECT_FALSE(result["error"].IsNull()) << lie.what;
            continue;
        }
        carl.Run(lie.function, lie.data);
        EXPECT_TRUE(carl.failed) << lie.what;
    }
    // After all the lies Carl is still in no clan, and the title data has not gained the key.
    EXPECT_EQ(carl.Run("GetPlayerClanStatus"), Json("NotMember"));
    EXPECT_EQ(carl.Call("GetTitleData")["Data"].Contains("ForceUpdateVersion"), false);

    // Exactly the minimum, which is enough to join.
    carl.SetFollowers(100);
    EXPECT_EQ(carl.Join(open), open);
    Json edit = NewClan("Mine");
    edit["id"] = open;
    // A score that clans do not keep, a negative one, and an edit by a member who does not lead.
    for (const auto& [function, data] :
         {std::pair{"ReportScoreToClan", Json::Object({{"score", 5}, {"scoreId", "Gems"}})},
          {"ReportScoreToClan", Json::Object({{"score", -5}, {"scoreId", "Trophies"}})},
          {"UpdateClanInfo", edit}}) {
        carl.Run(function, data);
        EXPECT_TRUE(carl.failed) << function;
    }
    EXPECT_EQ(bob.Run("GetClanInfo")["Name"], Json("Open Door"));
    // The same function does accept this key, so the refusal above was for the key and not for the
    // call.
    carl.Call("ExecuteFunction", R"({"FunctionName": "SetClanNameInformation",
                                     "FunctionParameter": {"key": "AutoJoinFirstNamesUsed", "value": "Happy,Busy"}})");
    EXPECT_EQ(carl.Call("GetTitleData")["Data"]["AutoJoinFirstNamesUsed"], Json("Happy,Busy"));

    // Only the leader answers, and only requests to their own clan.
    carl.Run("ApplyToJoin", Json::Object({{"clanId", picky}}));
    // Ann names Bob's clan but gets the requests to her own, where Carl has applied.
    const Json requests = ann.Run("GetJoinRequestList", Json::Object({{"clanId", open}}));
    ASSERT_EQ(requests.Size(), 1u);
    EXPECT_EQ(requests.Items()[0]["PlayerId"], Json(carl.player));
    const Json accept =
        Json::Object({{"joinRequestId", requests.Items()[0]["Id"]}, {"response", 0}});
    // Bob leads a clan too, but not the one the request was made to; response 0 accepts.
    bob.Run("AnswerJoinRequest", accept);
    EXPECT_TRUE(bob.failed);
    EXPECT_THAT(ann.MemberNames(), ElementsAre("ann"));
    // Carl has joined another clan meanwhile, so the answer finds him gone.
    ann.Run("AnswerJoinRequest", accept);
    EXPECT_THAT(ann.MemberNames(), ElementsAre("ann"));
    // The first answer used the request up, even though nobody came in, so a second one finds
    // none.
    ann.Run("AnswerJoinRequest", accept);
    EXPECT_TRUE(ann.failed);
}

TEST(ClanWorld, SimulatedLeadersAnswerAndSimulatedCooksApply) {
    Cook ann{"ann"}, bob{"bob"};
    // The filter keeps clans of type 1, whose simulated leaders have to answer an application.
    const Json closed =
        ann.Run("SearchClan",
                Json::Object({{"maxResult", 50}, {"filterData", Json::Object({{"type", 1}})}}));
    int applied = 0;
    for (const Json& clan : closed.Items()) {
        // Ann has won nothing, so a clan with a minimum would refuse her.
        if (clan["MinRequiredScore"].AsInt() > 0) continue;
        ann.Run("ApplyToJoin", Json::Object({{"clanId", clan["Id"]}}));
        applied += ann.failed ? 0 : 1;
    }
    // Several applications are open at once, yet she must end up in one clan.
    ASSERT_GT(applied, 1);
    EXPECT_EQ(ann.Run("GetPlayerClanStatus"), Json("NotMember"));
    // Five hours are enough for a leader to answer; until then applying alone makes her no member.
    Clock::Skip(5 * 3600);
    EXPECT_EQ(ann.Run("GetPlayerClanStatus"), Json("Member"));
    EXPECT_EQ(ann.Run("GetClanInfo")["Type"], Json(1));

    const std::string clan =
        bob.Run("CreateClan", NewClan("Bob's Bistro", 1))["groupId"].AsString();
    // The list starts empty; the requests below come from simulated cooks during the two days
    // skipped.
    EXPECT_EQ(bob.Run("GetJoinRequestList").Size(), 0u);
    Clock::Skip(48 * 3600);
    const Json requests = bob.Run("GetJoinRequestList");
    ASSERT_GT(requests.Size(), 0u);
    EXPECT_LE(requests.Size(), 3u);
    const Json first = requests.Items()[0];
    EXPECT_FALSE(first["PlayerName"].AsString().empty());
    bob.Run("AnswerJoinRequest", Json::Object({{"joinRequestId", first["Id"]}, {"response", 0}}));
    EXPECT_FALSE(bob.failed);
    EXPECT_THAT(bob.MemberNames(), UnorderedElementsAre("bob", first["PlayerName"].AsString()));
    // The answered request leaves the list and the others stay.
    EXPECT_EQ(bob.Run("GetJoinRequestList").Size(), requests.Size() - 1);
}

// Compares worlds that share the clock but have a folder and a database each. Running is asked
// every hour, resting only at the start and the end, and other has its own seed.
TEST(ClanWorld, AWorldThatWasDownCatchesUpToTheSameStateAndASeedDecidesIt) {
    Services running(Paths::Data() + "/running", test::DatabaseFor(Paths::Data() + "/running")),
        resting(Paths::Data() + "/resting", test::DatabaseFor(Paths::Data() + "/resting")),
        other(Paths::Data() + "/other", test::DatabaseFor(Paths::Data() + "/other"));
    // Written before Carl's first call, so that his world is built from this seed.
    WriteFile(other.folder + "/clans.json", R"({"seed": 7})");
    Cook ann{"ann", &running}, bob{"bob", &resting}, carl{"carl", &other};
    const std::string start = Standings(ann);
    EXPECT_EQ(Standings(bob), start);
    EXPECT_NE(Standings(carl), start);
    EXPECT_THAT(start, HasSubstr("Copper Pans"));

    // One world takes thirty steps of an hour; the other later makes up the same thirty hours in a
    // single call.
    for (int hour = 0; hour < 30; ++hour) {
        Clock::Skip(3600);
        Standings(ann);
    }
    const std::string later = Standings(ann);
    // Shows that the hours changed something, or the equality below would prove nothing.
    EXPECT_NE(later, start);
    EXPECT_EQ(Standings(bob), later);
}

/// What the simulated cooks of `clans` have done, as their members' details show it, and the
/// cooks who asked to join the leader's own clan.
std::string Deeds(Cook& leader, const std::vector<std::string>& clans) {
    // Leaves out the real players, whose names differ between the two sides, and keeps the ids
    // that begin with "bot-". The time of last activity is included, so cooks must have acted at
    // the same moments and not just to the same sum.
    std::string all = Standings(leader);
    const Json requests = leader.Run("GetJoinRequestList");
    for (const Json& request : requests.Items())
        all += request["Id"].AsString() + " " + request["PlayerName"].AsString() + "\n";
    for (const std::string& clan : clans) {
        const Json members = leader.Run("GetClanMemeberDetials", Json::Object({{"clanId", clan}}));
        for (const Json& member : members.Items()) {
            const Json& data = member["membershipData"];
            if (!member["id"].AsString().starts_with("bot-")) continue;
            all += clan + " " + member["id"].AsString() + " " + data["RoleId"].Dump() + " " +
                   data["Scores"].Dump() + " " + data["LastActiveAt"].Dump() + "\n";
        }
    }
    return all;
}

/// A clan's trophies, and what its members have won and helped in all.
std::array<std::int64_t, 4> Tally(Cook& cook, const std::string& clan) {
    // Sets the first slot to the clan's trophies and the rest to zero. The loop then adds up the
    // members' trophies, those won for this clan and the helps given in it.
    std::array<std::int64_t, 4> tally{
        cook.Run("GetClanInfo", Json::Object({{"clanId", clan}}))["Scores"]["Trophies"].AsInt64()};
    const Json members = cook.Run("GetClanMemeberDetials", Json::Object({{"clanId", clan}}));
    for (const Json& member : members.Items()) {
        const Json& scores = member["membershipData"]["Scores"];
        tally[1] += scores["Trophies"].AsInt64();
        tally[2] += scores["TrophiesClan"].AsInt64();
        tally[3] += scores["HelpSentClan"].AsInt64();
    }
    return tally;
}

TEST(ClanWorld, ALongAbsenceEndsAsIfEveryHourHadBeenAskedCookByCook) {
    Services running(Paths::Data() + "/running", test::DatabaseFor(Paths::Data() + "/running")),
        resting(Paths::Data() + "/resting", test::DatabaseFor(Paths::Data() + "/resting"));
    // clans[0] is the leader's own clan; the ones after it are simulated and have the applicant's
    // request.
    struct Side {
        Cook leader, applicant;
        std::vector<std::string> clans;
    };
    // The first side is asked every hour and the second is left alone in between; otherwise both
    // do the same.
    Side sides[] = {{Cook{"ann", &running}, Cook{"amy", &running}, {}},
                    {Cook{"bob", &resting}, Cook{"ben", &resting}, {}}};
    for (Side& side : sides) {
        side.clans.push_back(
            side.leader.Run("CreateClan", NewClan("Open House", 1))["groupId"].AsString());
        const Json closed = side.applicant.Run(
            "SearchClan",
            Json::Object({{"maxResult", 50}, {"filterData", Json::Object({{"type", 1}})}}));
        for (const Json& clan : closed.Items()) {
            // Passes over clans that ask for a score and the leader's own, so that clans[1] is a
            // simulated one.
            if (clan["MinRequiredScore"].AsInt() > 0 || clan["Id"] == Json(side.clans[0])) continue;
            side.applicant.Run("ApplyToJoin", Json::Object({{"clanId", clan["Id"]}}));
            side.clans.push_back(clan["Id"].AsString());
        }
    }
    const auto before = Tally(sides[1].leader, sides[1].clans[1]);
    // The clock moves for both sides, but only the running world is called.
    const auto hours = [&](int count) {
        for (int hour = 0; hour < count; ++hour) {
            Clock::Skip(3600);
            sides[0].leader.Run("GetPlayerClanStatus");
        }
    };
    hours(20);
    // The leader takes in a cook who asked, and leaves: the clan passes to the cook.
    for (Side& side : sides) {
        const Json requests = side.leader.Run("GetJoinRequestList");
        // More than one, so that a request is still open after the answer below.
        ASSERT_GT(requests.Size(), 1u);
        side.leader.Run(
            "AnswerJoinRequest",
            Json::Object({{"joinRequestId", requests.Items()[0]["Id"]}, {"response", 0}}));
        // Both sides act at the same moment, so the resting world catches up 20 hours here and
        // another 40 at the end, each in one go.
        side.leader.Run("CreateClan", NewClan("Second House", 1));
    }
    hours(40);
    // The old clan is still among those compared, now led by the cook who was let in.
    EXPECT_EQ(Deeds(sides[1].leader, sides[1].clans), Deeds(sides[0].leader, sides[0].clans));
    EXPECT_EQ(sides[0].applicant.Run("GetPlayerClanStatus"), Json("Member"));
    // What the cooks win is the clan's too, and they help now and then.
    const auto after = Tally(sides[1].leader, sides[1].clans[1]);
    EXPECT_GT(after[0], before[0]);
    // Gains are compared, not totals, as the sums may differ before the test begins. What the clan
    // gained must equal what its members won, and all of that must count as won for this clan.
    EXPECT_EQ(after[0] - before[0], after[1] - before[1]);
    EXPECT_EQ(after[1] - before[1], after[2] - before[2]);
    EXPECT_GT(after[3], before[3]);
}

TEST(ClanWorld, WhatACallKeepsInMemoryNeverHidesAWriteFromElsewhere) {
    const std::string database = test::DatabaseFor(Paths::Data() + "/shared");
    // Two Services on one folder and one database, like two servers with a memory each.
    Services one(Paths::Data() + "/shared", database), two(Paths::Data() + "/shared", database);
    Cook ann{"ann", &one}, bob{"bob", &two};
    const std::string clan = ann.Run("CreateClan", NewClan("Ann's Kitchen"))["groupId"].AsString();
    // Read before Bob joins, so that Ann's side has had the chance to keep the old list of members
    // in memory.
    EXPECT_THAT(ann.MemberNames(), UnorderedElementsAre("ann"));

    // Another server on the same database.
    EXPECT_EQ(bob.Join(clan), clan);
    EXPECT_THAT(ann.MemberNames(), UnorderedElementsAre("ann", "bob"));

    // A world as an older version stores it: no mark of its own, and rows written in place.
    const Json record = one.database.Value("SELECT record FROM clans WHERE id = ?1", {clan});
    // The record is a clan stored as JSON text, so it is parsed, renamed and written back whole.
    Json renamed = Json::Parse(record.AsString());
    renamed["Name"] = "Renamed";
    one.database.Run("UPDATE clans SET record = ?1 WHERE id = ?2", {renamed.Dump(), clan});
    // With the version row gone no mark tells of the change, and both sides must still see the new
    // name.
    one.database.Run("DELETE FROM clanWorld WHERE name = 'version'");
    // The other Services can see the change only once it is committed.
    one.database.Commit();
    EXPECT_EQ(ann.Run("GetClanInfo")["Name"].AsString(), "Renamed");
    EXPECT_EQ(bob.Run("GetClanInfo")["Name"].AsString(), "Renamed");

    // A refused call changes nothing, in memory either.
    Json edit = NewClan("Bob's Now");
    edit["id"] = clan;
    bob.Run("UpdateClanInfo", edit);
    EXPECT_TRUE(bob.failed);  // he does not lead it
    EXPECT_EQ(ann.Run("GetClanInfo")["Name"].AsString(), "Renamed");
}

TEST(ClanWorld, TheLargestMemberLimitDoesNotOverflow) {
    // Put in place before the first call. With no simulated clans, the one Ann's AutoJoin creates
    // is the only one to be placed in.
    test::PutServiceFile("clans.json",
                         R"({"meta": {"MaxClanMembers": 2147483647},
                       "rules": {"simulatedClans": 0, "autoCreate": {"MaxMember": 20}}})");
    Cook ann{"ann"}, bob{"bob"};
    EXPECT_EQ(ann.Run("RetrieveClanSystemMeta")["MaxClanMembers"], Json(INT_MAX));
    const Json clan = ann.Run("AutoJoin", Json::Object({{"clanName", "HappyChefs"}}))["groupId"];
    // A clan made by AutoJoin takes its limit from the autoCreate rule, not from the much larger
    // one above.
    EXPECT_EQ(ann.Run("GetClanInfo")["MaxMemberCount"], Json(20));
    // Bob asks for another name but is placed with Ann, whose clan has 1 of 20 places taken. One
    // more than 2147483647 does not fit an int, so a sum with the limit has to be made with care.
    EXPECT_EQ(bob.Run("AutoJoin", Json::Object({{"clanName", "BusyCooks"}}))["groupId"], clan);
}

}  // namespace
}  // namespace corvane::services
