#include "support/ClanCook.h"

namespace corvane::services {
namespace {

/// A member of one clan, asking for superfans and sending them as the game does.
struct Fan : Cook {
    using Cook::Cook;

    std::string Ask(int maxHelp = 5) {
        return Run("RequestSuperFanToClan", Json::Object({{"type", 2}, {"maxHelp", maxHelp}}))["Id"]
            .AsString();
    }
    Json Send(const std::string& request, int character = 1, Json more = Json::Object()) {
        more["type"] = 2;
        more["id"] = request;
        more["dataId"] = character;
        return Run("SendSuperFanToClan", more);
    }

    /// The superfans that the services keep for this player.
    std::vector<Json> Gifts() {
        const Json data = Call("GetUserReadOnlyData", R"({"Keys": ["Superfan"]})");
        const auto shelf = Json::TryParse(data["Data"]["Superfan"]["Value"].AsString());
        return shelf ? (*shelf)["superfanWallet"].Items() : std::vector<Json>{};
    }
};

/// Three players in a clan of their own, with no simulated cooks around.
struct SuperfanServices : testing::Test {
    void SetUp() override {
        test::PutServiceFile("clans.json", R"({"rules": {"simulatedClans": 0}})");
        const Json clan =
            ann.Run("AutoJoin", Json::Object({{"clanName", "HappyChefs"}}))["groupId"];
        for (Fan* mate : {&bob, &cat}) {
            mate->Run("SwitchOrJoinClan", Json::Object({{"clanId", clan}}));
            ASSERT_FALSE(mate->failed);
        }
    }

    Fan ann{"ann"}, bob{"bob"}, cat{"cat"};
};

TEST_F(SuperfanServices, AHelpPutsAGiftOnTheRequestersOwnShelf) {
    const std::string request = ann.Ask();
    ASSERT_FALSE(ann.failed);
    // Bob names a bot, and acts as himself; Cat helps in the same second.
    bob.Send(request, 2, Json::Object({{"playerId", "sfbot-mira"}}));
    cat.Send(request, 1);
    ASSERT_FALSE(bob.failed || cat.failed);
    auto gifts = ann.Gifts();
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_EQ(gifts[0]["sender"], Json(bob.player));
    EXPECT_EQ(gifts[0]["receiver"], Json(ann.player));
    EXPECT_EQ(gifts[0]["report"]["characterId"], Json(2));
    EXPECT_EQ(gifts[0]["meta"]["senderName"], Json("bob"));
    EXPECT_LT(gifts[0]["sentTime"].AsInt64(), gifts[1]["sentTime"].AsInt64()) << "each its own";

    const Json members = ann.Run("GetClanMemeberDetials");
    for (const Json& member : members.Items()) {
        const bool isHelper = member["id"] == Json(bob.player) || member["id"] == Json(cat.player);
        EXPECT_EQ(member["membershipData"]["Scores"]["HelpSentClan"].AsInt(), isHelper ? 1 : 0);
    }
    // Ann's upload of her own record leaves the gifts that she has not taken yet.
    ann.Call("UpdateUserData", R"({"Data": {"Superfan": "{\"superfanWallet\": []}"}})");
    EXPECT_EQ(ann.Gifts().size(), 2u);
    // Her own shelf is not hers to write.
    ann.Call("UpdateUserReadOnlyData", R"({"Data": {"Superfan": "{}"}})");
    EXPECT_EQ(ann.Gifts().size(), 2u);
}

TEST_F(SuperfanServices, AHelpThatDoesNotFitIsRefusedAndSendsNothing) {
    const std::string request = ann.Ask();
    struct Case {
        Fan* helper;
        int character;
        const char* why;
    };
    bob.Send(request, 1);
    for (const auto& [helper, character, why] :
         {Case{&ann, 1, "her own request"}, Case{&bob, 1, "a second help"},
          Case{&cat, 7, "no such superfan"}, Case{&cat, 0, "no superfan at all"}}) {
        helper->Send(request, character);
        EXPECT_TRUE(helper->failed) << why;
    }
    EXPECT_EQ(ann.Gifts().size(), 1u);
}

TEST_F(SuperfanServices, TheDaysAllowanceRefusesOneMoreUntilTheNextDay) {
    test::PutServiceFile("remote-config.json", R"({"SuperFanLiveOps": {"dailyHelpQuota": 1}})");
    const std::string annAsks = ann.Ask();
    const std::string catAsks = cat.Ask();
    bob.Send(annAsks);
    EXPECT_FALSE(bob.failed);
    bob.Send(catAsks);
    EXPECT_TRUE(bob.failed) << "past the allowance";
    EXPECT_TRUE(cat.Gifts().empty());
    Clock::Skip(86400);
    bob.Send(cat.Ask());
    EXPECT_FALSE(bob.failed) << "a later day";
    EXPECT_EQ(cat.Gifts().size(), 1u);
}

TEST_F(SuperfanServices, TheBotsSendOneSuperfanForEveryTimeSpanUpToTheMaximum) {
    test::PutServiceFile("remote-config.json", R"({"SuperFanLiveOps": {
        "botHelpTimeSpanInMins": 30, "superfanBots": ["b0", "b1", "b2", "b3", "b4", "b5"],
        "superfanBotNames": ["Zero", "One"]}})");
    const std::string request = ann.Ask(5);
    bob.Send(request);
    struct Step {
        int minutes;  ///< since the request
        int helps;    ///< sent by this run
        std::size_t gifts;
    };
    int elapsed = 0;
    for (const auto& [minutes, helps, gifts] :
         {Step{20, 0, 1}, Step{65, 2, 3}, Step{70, 0, 3}, Step{160, 2, 5}}) {
        Clock::Skip((minutes - elapsed) * 60);
        elapsed = minutes;
        const Json answer = ann.Run("RunSuperfanBots");
        ASSERT_FALSE(ann.failed);
        EXPECT_EQ(answer["helps"], Json(helps)) << minutes;
        EXPECT_EQ(ann.Gifts().size(), gifts) << minutes;
    }
    // Bob's help came first; the bots took the next places, and the request is full.
    const auto gifts = ann.Gifts();
    EXPECT_EQ(gifts[1]["sender"], Json("b1"));
    EXPECT_EQ(gifts[1]["meta"]["senderName"], Json("One"));
    EXPECT_EQ(gifts[4]["sender"], Json("b4"));
    bob.Run("RunSuperfanBots");
    EXPECT_TRUE(cat.Gifts().empty()) << "the bots answer only the caller's own requests";
}

}  // namespace
}  // namespace corvane::services
