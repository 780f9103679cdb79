/*
 * Exercises the board on which clan mates post messages and ask each other for help. Each cook
 * calls the services as a player of its own, and its failed flag tells whether the last call was
 * refused. The first two tests follow the rules for posting and for helping between players. The
 * last one lets simulated mates act, by skipping time and then reading the board again.
 */
#include <set>

#include "support/ClanCook.h"

namespace corvane::services {
namespace {

/// The entries of the caller's board, oldest first.
Json Board(Cook& cook) {
    return cook.Run("GetClanBoard", Json::Object({{"maxResult", 50}}))["data"];
}

// Names a false author on purpose, to see it replaced. Without a clan id the message goes to the
// caller's own board.
Json Message(int messageId, const char* clanId = nullptr) {
    Json data = Json::Object({{"messageId", messageId},
                              {"messageType", 1},
                              {"bodyData", Json::Object({{"<PlayerName>", "Someone Else"}})},
                              {"metaData", Json::Object({{"bgColor", 1}})}});
    if (clanId) data["groupId"] = clanId;
    return data;
}

TEST(ClanBoard, MessagesGoOnlyToOnesOwnBoardButTheLeaveOfAClanJoinedBefore) {
    Cook ann{"ann"}, bob{"bob"};
    const std::string first =
        ann.Run("CreateClan", Json::Object({{"Name", "First"}}))["groupId"].AsString();
    const std::string second =
        bob.Run("CreateClan", Json::Object({{"Name", "Second"}}))["groupId"].AsString();

    ann.Run("SendMessageToClan", Message(1));
    ASSERT_FALSE(ann.failed);
    const Json board = Board(ann);
    const Json entry = board.Items().back();
    EXPECT_EQ(entry["BodyData"]["<PlayerName>"], Json("ann"));  // the services name the author
    // Sent as the number 1, the colour comes back as text.
    EXPECT_EQ(entry["MetaData"]["bgColor"], Json("1"));
    EXPECT_GT(entry["ExpiryTime"].AsInt64(), entry["CreatedTime"].AsInt64());

    ann.Run("SendMessageToClan", Message(1, second.c_str()));
    EXPECT_TRUE(ann.failed) << "a board of another clan";
    // Joining the second clan takes Ann out of the first, which gives her one message there, of id
    // 2, to tell of her leaving.
    ann.Join(Json(second));
    ann.Run("SendMessageToClan", Message(2, first.c_str()));
    EXPECT_FALSE(ann.failed) << "the leave of the clan joined before";
    ann.Run("SendMessageToClan", Message(2, first.c_str()));
    EXPECT_TRUE(ann.failed) << "once it has left, no more";
    // One lacks its messageId; the other has 300 letters of text where the good messages carry an
    // object.
    for (const Json& bad :
         {Json::Object({{"messageType", 1}}),
          Json::Object(
              {{"messageId", 1}, {"messageType", 1}, {"bodyData", std::string(300, 'x')}})}) {
        ann.Run("SendMessageToClan", bad);
        EXPECT_TRUE(ann.failed) << bad.Dump();
    }
}

TEST(ClanBoard, AHelpIsRefusedToItsAuthorTwiceFromOneHelperAndPastItsLimit) {
    Cook ann{"ann"}, bob{"bob"}, cid{"cid"}, dee{"dee"};
    const Json clan = ann.Run("CreateClan", Json::Object({{"Name", "Helpers"}}))["groupId"];
    // Three helpers for a limit of two, so that the last one is a surplus.
    for (Cook* cook : {&bob, &cid, &dee}) cook->Join(clan);
    const Json request =
        ann.Run("RequestSuperFanToClan", Json::Object({{"type", 2}, {"maxHelp", 2}}));
    ASSERT_FALSE(ann.failed);
    const Json help = Json::Object({{"type", 2}, {"id", request["Id"]}, {"dataId", 1}});

    ann.Run("SendSuperFanToClan", help);
    EXPECT_TRUE(ann.failed) << "its author";
    EXPECT_EQ(bob.Run("SendSuperFanToClan", help)["HelpingHands"], Json::Array({bob.player}));
    // The refused repeat must not use up a place: Cid's help just below is still taken as the
    // second of two.
    bob.Run("SendSuperFanToClan", help);
    EXPECT_TRUE(bob.failed) << "a repeat";
    cid.Run("SendSuperFanToClan", help);
    EXPECT_FALSE(cid.failed);
    dee.Run("SendSuperFanToClan", help);
    EXPECT_TRUE(dee.failed) << "a surplus";
    dee.Run("SendLifeToClan", Json::Object({{"type", 1}, {"id", request["Id"]}}));
    EXPECT_TRUE(dee.failed) << "a life for superfans";

    // A new request takes the old one's place, and a request lapses at its expiry.
    const Json next = ann.Run("RequestLifeToClan", Json::Object({{"type", 1}}));
    const Json entries = Board(ann);
    // One entry, not two: the request for a life replaced the one for superfans, though their
    // types differ.
    ASSERT_EQ(entries.Size(), 1u);
    EXPECT_EQ(entries.Items().front()["Id"], next["Id"]);
    // 25 hours are past the request's expiry, so it leaves the board and can no longer be helped.
    Clock::Skip(25 * 3600);
    EXPECT_EQ(Board(ann).Size(), 0u);
    bob.Run("SendLifeToClan", Json::Object({{"type", 1}, {"id", next["Id"]}}));
    EXPECT_TRUE(bob.failed) << "a lapsed request";
}

TEST(ClanBoard, SimulatedMatesAskAndHelpOnTheWorldsClock) {
    Cook ann{"ann"};
    ann.Run("AutoJoin", Json::Object({{"clanName", "Anns"}}));
    ASSERT_EQ(Board(ann).Size(), 0u);  // the board starts when it is first read
    // Ann's own request lets the test see the mates help a player as well as each other.
    const Json request =
        ann.Run("RequestSuperFanToClan", Json::Object({{"type", 2}, {"maxHelp", 5}}));
    // Long enough for mates to ask and help, yet short enough that Ann's request is still on the
    // board.
    Clock::Skip(20 * 3600);
    int mates = 0;
    Json own;
    const Json board = Board(ann);
    for (const Json& entry : board.Items()) {
        // Only requests of type 2 are counted as the mates'; entries of other types are passed
        // over.
        if (entry["Id"] == request["Id"])
            own = entry;
        else if (entry["Type"].AsInt() == 2)
            ++mates;
    }
    EXPECT_GT(mates, 0);
    EXPECT_GT(own["HelpingHands"].Size(), 0u);
    EXPECT_LE(own["HelpingHands"].Size(), 5u);

    // After days away: each cook has one request at most, helped by others, once each.
    Clock::Skip(4 * 24 * 3600);
    std::set<std::string> authors;
    int helps = 0;
    const Json later = Board(ann);
    for (const Json& entry : later.Items()) {
        if (entry["Type"].AsInt() != 2) continue;
        const std::string author = entry["PlayerId"].AsString();
        // The insertion fails on a repeat, so a second request by the same cook is caught here,
        // and a second help by the same hand below.
        EXPECT_TRUE(authors.insert(author).second) << author;
        std::set<std::string> hands;
        for (const Json& hand : entry["HelpingHands"].Items()) {
            EXPECT_NE(hand.AsString(), author);
            EXPECT_TRUE(hands.insert(hand.AsString()).second) << hand.AsString();
        }
        EXPECT_LE(static_cast<std::int64_t>(hands.size()), entry["MaxHelp"].AsInt64());
        helps += static_cast<int>(hands.size());
    }
    // Without these two, an empty board would pass every check in the loop.
    EXPECT_GT(authors.size(), 1u);
    EXPECT_GT(helps, 0);
}

}  // namespace
}  // namespace corvane::services
