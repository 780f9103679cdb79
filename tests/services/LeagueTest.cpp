#include <fmt/core.h>

#include <thread>

#include "support/ServicesPhone.h"

namespace corvane::services {
namespace {

using namespace testing;

/// A player of the league, calling its functions as the game does.
struct Player : Phone {
    explicit Player(std::string name) : Phone{std::move(name)} { LogIn(); }

    /// The function's "data", or null with `failed` set.
    Json Run(const std::string& function, Json data = Json::Object(), int featureId = 7) {
        const Json parameter = Json::Object(
            {{"gameId", "zivoduv_0"}, {"featureId", featureId}, {"dbIndex", 1}, {"data", data}});
        const Json result =
            Call("ExecuteFunction",
                 Json::Object({{"FunctionName", function}, {"FunctionParameter", parameter}})
                     .Dump())["FunctionResult"];
        failed = !result["error"].IsNull() || status != 200;
        return result["data"];
    }

    Json InClan(const char* name) {
        const Json answer =
            Call("ExecuteFunction",
                 Json::Object({{"FunctionName", "AutoJoin"},
                               {"FunctionParameter",
                                Json::Object({{"data", Json::Object({{"clanName", name}})}})}})
                     .Dump());
        return answer["FunctionResult"]["data"]["groupId"];
    }

    /// The outcomes waiting for this player, as the game reads them.
    Json Outcomes() {
        const Json data = Call("GetUserReadOnlyData", R"({"Keys": ["LeaderboardReward"]})");
        const std::string text = data["Data"]["LeaderboardReward"]["Value"].AsString("{}");
        return Json::Parse(text)["Clans"];
    }

    Json Status() { return Run("ClanLeagueStatus"); }

    /// Skips to the next moment at which a round runs.
    void UntilRunning() {
        for (int hour = 0; hour < 24 && Status()["status"].AsInt() != 2; ++hour) Clock::Skip(3600);
        ASSERT_EQ(Status()["status"], Json(2));
    }

    bool failed = false;
};

TEST(League, AClanPlaysItsBucketAgainstRivalsAndOnlyTheCallerScores) {
    Player ann{"ann"}, bob{"bob"};
    const Json clan = ann.InClan("Ann's Pans");
    ann.UntilRunning();
    const Json board = ann.Run("ClanLeagueLeaderboard");
    ASSERT_FALSE(ann.failed);
    EXPECT_EQ(board["leagueProfile"]["leagueId"], Json(1));
    const auto& rows = board["leaderboard"].Items();
    ASSERT_EQ(rows.size(), 30u);
    for (std::size_t at = 1; at < rows.size(); ++at) {
        EXPECT_EQ(rows[at]["position"], Json(std::int64_t(at)));
        EXPECT_GE(rows[at - 1]["score"].AsInt64(), rows[at]["score"].AsInt64());
    }

    // Bob names Ann's clan and Ann, but he is in no clan: he reports nothing for her.
    bob.Run("ClanLeagueReportScore",
            Json::Object({{"value", 900}, {"participantId", clan}, {"reporterId", ann.player}}));
    EXPECT_TRUE(bob.failed);
    const Json after = ann.Run("ClanLeagueReportScore", Json::Object({{"value", 900}}));
    const auto own = std::ranges::find_if(after["leaderboard"].Items(),
                                          [&](const Json& row) { return row["id"] == clan; });
    ASSERT_NE(own, after["leaderboard"].Items().end());
    EXPECT_GE((*own)["score"].AsInt64(), 900);
    EXPECT_TRUE((*own)["reporterWiseLastUpdateTime"].Contains(ann.player));

    for (const auto& [value, feature] : {std::pair{0, 7}, {1001, 7}, {10, 3}}) {
        ann.Run("ClanLeagueReportScore", Json::Object({{"value", value}}), feature);
        EXPECT_TRUE(ann.failed) << value << " " << feature;
    }
}

TEST(League, TrophiesSentAgainToTheClanUnderTheLeagueReportsIdCountOnce) {
    Player ann{"ann"};
    ann.InClan("Ann's Pans");
    ann.UntilRunning();
    const auto own = [&] {
        Player reader = ann;  // a read of its own, under no id
        reader.requestId.clear();
        return reader.Run("GetPlayerClanInfo")["membershipData"]["Scores"]["Trophies"].AsInt();
    };
    ann.requestId = "report";
    const Json first = ann.Run("ClanLeagueReportScore", Json::Object({{"value", 5}}));
    ASSERT_FALSE(ann.failed);
    ASSERT_EQ(first["leaderboard"].Size(), 30u);
    // The game whose answer was lost sends the same trophies again, to the round: it learns that
    // they counted, and no more, since only that is kept; the leaderboard is a read's. To the
    // clan, after the round, it is another request under a used id, refused.
    const std::size_t keptBytes = test::UseLocalServices()
                                      .database.Value("SELECT MAX(LENGTH(answer)) FROM keptReplies")
                                      .AsInt64();
    EXPECT_LT(keptBytes, first.Dump().size() / 4);
    EXPECT_TRUE(ann.Run("ClanLeagueReportScore", Json::Object({{"value", 5}})).IsNull());
    EXPECT_FALSE(ann.failed);
    ann.Run("ReportScoreToClan", Json::Object({{"score", 5}, {"scoreId", "Trophies"}}));
    EXPECT_EQ(ann.status, 409);
    EXPECT_EQ(ann.error, platform::CloudErrorCode::RequestIdTaken);
    EXPECT_EQ(own(), 5);
}

TEST(League, AThingClaimedCountsOnceWhicheverInstanceOfTheAccountReportsIt) {
    Player ann{"ann"};
    const Json clan = ann.InClan("Ann's Pans");
    ann.UntilRunning();
    // Ann's own trophies and what her clan has reported in the round.
    const auto counts = [&] {
        Player reader = ann;
        reader.requestId.clear();
        const Json reported = test::UseLocalServices().database.Value(
            "SELECT reported FROM leagueEntries WHERE clan = ?1 ORDER BY round DESC LIMIT 1",
            {clan});
        return std::pair{
            reader.Run("GetPlayerClanInfo")["membershipData"]["Scores"]["Trophies"].AsInt64(),
            reported.AsInt64()};
    };
    const auto [ownBefore, roundBefore] = counts();
    struct Report {
        const char* function;
        Json data;
        std::int64_t own, round;  ///< what the two instances add together
    };
    const auto claims = [](std::int64_t trophies, const char* claim) {
        return Json::Object({{claim, trophies}});
    };
    const Report reports[] = {
        {"ClanLeagueReportScore", Json::Object({{"value", 5}, {"claims", claims(5, "quest 12 1")}}),
         5, 5},
        {"ReportScoreToClan",
         Json::Object({{"score", 7}, {"scoreId", "Trophies"}, {"claims", claims(7, "day 3")}}), 7,
         0},
        // The same quest again, in a report with trophies of no claim: those count each time.
        {"ClanLeagueReportScore", Json::Object({{"value", 8}, {"claims", claims(5, "quest 12 1")}}),
         6, 6},
        {"ClanLeagueReportScore", Json::Object({{"value", 4}}), 8, 8},
    };
    std::int64_t own = ownBefore, round = roundBefore;
    for (const Report& report : reports) {
        // Two instances of the account claim it at once, each under an id of its own.
        std::vector<std::thread> instances;
        for (int instance = 0; instance < 2; ++instance) {
            instances.emplace_back([&, instance] {
                Player device = ann;
                device.requestId = fmt::format("{} {} {}", report.function, report.own, instance);
                device.Run(report.function, report.data);
                EXPECT_FALSE(device.failed) << report.data.Dump();
            });
        }
        for (std::thread& instance : instances) instance.join();
        own += report.own;
        round += report.round;
        EXPECT_EQ(counts(), std::pair(own, round)) << report.data.Dump();
    }

    // Claims that carry more than the report are refused, and count nothing.
    ann.requestId = "too many";
    ann.Run("ClanLeagueReportScore", Json::Object({{"value", 2}, {"claims", claims(3, "chest")}}));
    EXPECT_TRUE(ann.failed);
    EXPECT_EQ(counts(), std::pair(own, round));
}

TEST(League, RoundsThatEndWhileNobodyCallsPayEachOutcomeUntilItIsClaimed) {
    Player ann{"ann"};
    ann.InClan("Ann's Pans");
    ann.UntilRunning();
    ann.Run("ClanLeagueReportScore", Json::Object({{"value", 1000}}));
    const std::int64_t first = ann.Status()["round"].AsInt64();
    // Two rounds pass with the game closed: the first is ranked and the clan moves up; the second
    // is played in the new league.
    Clock::Skip(4 * 86400);
    ann.UntilRunning();
    ann.Run("ClanLeagueLeaderboard");
    const std::int64_t second = ann.Status()["round"].AsInt64();
    Clock::Skip(4 * 86400);
    ann.Status();
    const Json outcomes = ann.Outcomes();
    ASSERT_EQ(outcomes.Size(), 2u);
    const Json& won = outcomes.Items()[0]["report"];
    EXPECT_EQ(won["round"], Json(first));
    EXPECT_EQ(won["rank"], Json(1));
    EXPECT_EQ(won["currentLeagueId"], Json(1));
    EXPECT_EQ(won["nextLeagueId"], Json(2));
    EXPECT_EQ(outcomes.Items()[1]["report"]["currentLeagueId"], Json(2));

    // The game marks the first claimed; only that one goes, at the next call.
    ann.Call(
        "UpdateUserData", R"({"Data": {"LeaderboardReward": $}})",
        Json::Object({{"Clans", Json::Array()}, {"claimedRounds", Json::Array({first})}}).Dump());
    ann.Status();
    const Json left = ann.Outcomes();
    ASSERT_EQ(left.Size(), 1u);
    EXPECT_EQ(left.Items()[0]["report"]["round"], Json(second));
}

}  // namespace
}  // namespace corvane::services
