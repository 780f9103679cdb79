/*
 * Checks the clan board from raw entries up to the tiles that show them. Entries are read from
 * JSON into one of several types, the cache merges them by id and time and counts the unseen ones,
 * and tiles take an entry through SetData. Outgoing calls are built as payloads and checked before
 * they are sent. The Board fixture logs a player in and gives them a clan and a name, which the
 * payloads draw on. Board answers go straight to the cache's handlers, except in the tab test,
 * where the tab makes its own fetch.
 */
#include "engine/ui/Image.h"
#include "game/clans/board/BoardItems.h"
#include "game/clans/board/BoardLiveOps.h"
#include "game/clans/board/BoardWidgets.h"
#include "game/clans/board/ClanBoardDataCache.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/screens/ClanRows.h"
#include "game/persistence/records/PlayerProfile.h"
#include "support/LocalServices.h"

namespace corvane::clans::board {
namespace {

BoardMessage Message(const std::string& id, std::int64_t created) {
    BoardMessage message;
    message.Id = id;
    message.CreatedTime = created;
    message.Type = EntryTypes::Message;
    message.MessageType = 1;
    return message;
}

Json BoardOf(std::initializer_list<Json> entries) {
    Json data = Json::Array();
    for (const Json& entry : entries) data.Push(entry);
    return Json::Object({{"data", data}});
}

// The type is JSON rather than a number because the reader accepts both a number and a name.
Json Entry(const char* id, std::int64_t created, Json type = 1) {
    return Json::Object({{"Id", id}, {"CreatedTime", created}, {"Type", type}});
}

std::vector<std::string> Ids(const std::vector<BoardItem>& items) {
    std::vector<std::string> ids;
    for (const BoardItem& item : items) ids.push_back(IdOf(item));
    return ids;
}

TEST(BoardEntries, AreReadByTheirTypeAndEqualByKindAndIdentity) {
    EXPECT_TRUE(std::holds_alternative<BoardMessage>(*ReadEntry(Entry("a", 1, "information"))));
    EXPECT_TRUE(std::holds_alternative<BoardRequest>(*ReadEntry(Entry("a", 1, 2))));
    EXPECT_TRUE(std::holds_alternative<BoardGiftOrReward>(*ReadEntry(Entry("a", 1, "Rewards"))));
    // Unknown numbers and names, missing fields and a null entry all give an empty result instead
    // of some default message.
    for (const Json& dropped : {Entry("a", 1, 0), Entry("a", 1, 9), Entry("a", 1, "nothing"),
                                Json::Object({{"Id", "a"}}), Json()})
        EXPECT_FALSE(ReadEntry(dropped)) << dropped.Dump();

    BoardMessage first = Message("a", 1), second = Message("a", 2);
    second.BodyData = {{"x", "y"}};
    EXPECT_TRUE(SameEntry<BoardEntry>(&first, &second)) << "bodies do not count";
    // Until here the two differed in time and body and still counted as one entry. With another
    // type they no longer do, though both are a BoardMessage.
    second.Type = EntryTypes::Information;
    EXPECT_FALSE(SameEntry<BoardEntry>(&first, &second));
    EXPECT_FALSE(SameEntry<BoardEntry>(nullptr, nullptr));
}

struct Board : testing::Test {
    void SetUp() override {
        test::UseLocalServices();
        Template<>("Backend.in-game").Instantiate();
        test::LogInAs("cook");
        ClanSystem::Me().Data().clanId = "c1";
        persistence::profileRecord->playerName = "Ann";
    }

    static ClanBoardDataCache& Cache() { return ClanBoardDataCache::Me(); }

    /// Both reads answer: no requests to join, and these entries.
    static void Answer(const Json& board) {
        auto& cache = Cache();
        // The handlers are called without a fetch, so both reads are first marked by hand as under
        // way.
        cache.joinRequestFetchStatus = cache.boardFetchStatus = ProcessStatus::Processing;
        ClanAnswer requests{.ok = true, .data = Json::Array()};
        cache.OnRetrieveJoinRequestInfo(requests);
        cache.OnRetrieveBoardData({.ok = true, .data = board});
    }
};

TEST_F(Board, APayloadThatFailsItsChecksIsNotSent) {
    const auto liveOps = BoardLiveOps::Me();
    // An empty object is enough: message id, group and body values are filled in by the payload
    // itself.
    const Json booster = BoardPayload(BoardFunction::ClanBoosterUse, Json::Object());
    EXPECT_EQ(booster["messageId"].AsInt64(),
              static_cast<std::int64_t>(liveOps->boosterUseMessageId));
    EXPECT_EQ(booster["bodyData"].Size(), 3u);
    EXPECT_EQ(booster["groupId"], Json("c1"));
    EXPECT_EQ(BoardPayload(BoardFunction::GetClanBoard, Json::Object())["continuesToken"], Json());
    const Json elsewhere = BoardPayload(BoardFunction::SendMessageToClan,
                                        Json::Object({{"messageId", 5}, {"groupId", "c9"}}));
    // A group named by the caller wins over the player's own clan, c1.
    EXPECT_EQ(elsewhere["groupId"], Json("c9"));
    EXPECT_EQ(elsewhere["bodyData"]["<PlayerName>"], Json("Ann"));

    struct Case {
        BoardFunction function;
        const char* custom;
    };
    // Each input fails a check of its own function, for instance an empty id. SendSuperFanToClan
    // with nothing but an id is refused here, while the same id with a dataId goes through at the
    // end of the test.
    const Case refused[] = {
        {BoardFunction::SendMessageToClan, R"({"messageType": 7})"},
        {BoardFunction::RequestSuperFanToClan, R"({"type": 1})"},
        {BoardFunction::RequestLifeToClan, R"({"type": 0})"},
        {BoardFunction::SendSuperFanToClan, R"({"id": "e1"})"},
        {BoardFunction::SendLifeToClan, R"({"id": ""})"},
        {BoardFunction::SendRewardToClan, R"({})"},
        {BoardFunction::ClaimClanReward, R"({"id": ""})"},
        {BoardFunction::GetClanBoard, R"({"groupId": ""})"},
    };
    bool called = false;
    for (const auto& [function, custom] : refused) {
        const auto result =
            Call(function, Json::Parse(custom), [&](const ClanAnswer&) { called = true; });
        EXPECT_EQ(result.kind, backend::Result::InvalidInputData) << EnumName(function) << custom;
    }
    persistence::profileRecord->playerName = "";
    EXPECT_EQ(Call(BoardFunction::ClanBoosterUse, Json::Object()).kind,
              backend::Result::InvalidInputData)
        << "a booster's message needs a name";
    // The steps give a call that was sent after all the time to answer, so the flag also catches a
    // late callback.
    test::Step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Call(BoardFunction::SendSuperFanToClan, Json::Object({{"id", "e1"}, {"dataId", 2}}))
                    .IsOk());
}

TEST_F(Board, TheCacheMergesByTimeKeepsRemovalsAndCountsWhatIsUnseen) {
    // The id b comes twice, at 20 and at 30. One entry must remain, placed after a, which is older
    // though listed later.
    Answer(BoardOf({Entry("b", 20), Entry("a", 10), Entry("b", 30, "Information")}));
    auto& cache = Cache();
    EXPECT_EQ(Ids(cache.Data()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::get<BoardMessage>(*cache.GetDataById("b")).Type, EntryTypes::Information)
        << "the later of one id, at the earlier one's place";
    EXPECT_EQ(cache.NotificationCount(), 2u) << "nothing seen yet";

    ClanSystem::Me().Data().ctaInfo.lastMessageId = "a";
    // The removal is remembered: the next answer still lists b, and without that memory it would
    // come back.
    cache.RemoveById("b");
    Answer(BoardOf({Entry("a", 10), Entry("b", 20), Entry("c", 40)}));
    EXPECT_EQ(Ids(cache.Data()), (std::vector<std::string>{"a", "c"})) << "removed here, kept out";
    // Counting starts after the last seen message: a was seen, so c alone is new.
    EXPECT_EQ(cache.NotificationCount(), 1u);
    // Taking off five when one is left stops at zero.
    cache.Reduce(5);
    EXPECT_EQ(cache.NotificationCount(), 0u);
    EXPECT_EQ(cache.status, ProcessStatus::Idle);
}

TEST_F(Board, TheBoardTabListensBeforeItFetches) {
    ClanSystem::Me().Data().clanId = "";  // in no clan: the fetch is refused at once
    // The refusal arrives while the fetch call is still running, so a tab that subscribed after
    // fetching would miss it and keep its spinner.
    const auto tab = Template<>("ClanBoardTab").Instantiate();
    test::Step(2);
    EXPECT_TRUE(tab->Find("boardEmpty")->IsActive()) << "the refusal showed what the board holds";
    EXPECT_FALSE(tab->Find("boardSpinner")->IsActive());
}

TEST_F(Board, AMessageTilePutsInItsValuesAndTakesTheColourItsEntryNames) {
    const auto liveOps = BoardLiveOps::Me();
    struct Case {
        const char* colour;
        Color expected;
    };
    const Color untouched = Template<>("ClanBoardMessageTile")
                                .Prototype()
                                ->Find("tileBack")
                                ->GetComponent<Image>()
                                ->color;
    // 1 and -1 pick the two configured colours, a number with no colour of its own gives magenta,
    // and text that is no number leaves the tile as its template has it.
    const Case cases[] = {{"1", liveOps->postiveColor},
                          {"-1", liveOps->negativeColor},
                          {"5", Color{1, 0, 1, 1}},
                          {"red", untouched}};
    for (const auto& [colour, expected] : cases) {
        // A new tile for each case matters for the last one: a reused tile would still wear the
        // magenta of the case before.
        auto tile = Template<ClanBoardMessageWidget>("ClanBoardMessageTile").Instantiate();
        BoardMessage message = Message("m1", 1);
        message.BodyData = {{"<PlayerName>", "Bo"}, {"<BoosterName>", "ClanBoardTrophyBooster"}};
        message.MetaData = {{liveOps->backgroundColorKey, colour}};
        tile->SetData({}, 0, true, false, message);
        EXPECT_EQ(tile->Object()->Find("tileBack")->GetComponent<Image>()->color, expected)
            << colour;
        EXPECT_EQ(tile->Id, "m1");
        EXPECT_EQ(tile->Type, "Message");
    }
}

TEST_F(Board, ABoostersTileLeadsToTheQuestsAndAnApplicationsButtonsFollowTheRole) {
    std::vector<std::string> pressed;
    engine::Tracked listener;
    SignalManager::Subscribe<BoardItemButtonInteractionSignal>(
        &listener, [&](const BoardItemButtonInteractionSignal& s) {
            // Each press is kept as its type plus its data, so "JoinApplication0" is an accept,
            // "JoinApplication1" a decline, and "ChangeToQuestTabnull" a press that carries no
            // data.
            pressed.push_back(s.type + s.data.Dump());
        });
    auto booster = Template<ClanBoardBoosterUseWidget>("ClanBoardBoosterTile").Instantiate();
    BoardMessage used = Message("b1", 1);
    used.MessageType = BoardLiveOps::Me()->boosterUseSubType;
    booster->SetData({}, 0, true, false, used);
    booster->Object()->Find("btnTile")->GetComponent<ui::UIWidget>()->Click();

    auto application =
        Template<ClanBoardApplicationWidget>("ClanBoardApplicationTile").Instantiate();
    ClanJoinInvite invite;
    invite.Id = "r1";
    invite.PlayerName = "Milo";
    application->SetData({}, 0, false, false, invite);
    const auto accept = application->Object()->Find("btnAcceptJoin")->GetComponent<ui::UIWidget>();
    EXPECT_EQ(accept->State(), ui::WidgetState::NOT_INTERACTIVE) << "a role that may not answer";
    // The third argument decides whether the buttons may be pressed. The same tile is set a second
    // time, so the blocked state must be lifted again.
    application->SetData({}, 0, true, false, invite);
    accept->Click();
    application->Object()->Find("btnDeclineJoin")->GetComponent<ui::UIWidget>()->Click();
    test::Step(2);
    EXPECT_EQ(pressed, (std::vector<std::string>{"ChangeToQuestTabnull", "JoinApplication0",
                                                 "JoinApplication1"}));
    EXPECT_EQ(application->Id, "r1");
}

TEST_F(Board, ASuperfanRequestShowsTheFaceItsAskerWearsOnTheClansList) {
    const auto tileOf = [](const std::string& asker) {
        auto tile = Template<ClanBoardViewInteractiveItem>("ClanBoardSuperfanItem").Instantiate();
        BoardRequest request;
        request.Id = "q-" + asker;
        request.Type = EntryTypes::Request;
        request.PlayerId = asker;
        request.PlayerName = asker;
        tile->SetData({}, 0, true, false, request);
        return tile->Object();
    };
    std::set<std::string> skins;
    for (const std::string bot : {"bot-1", "bot-2", "bot-3", "bot-4"}) {
        const auto tile = tileOf(bot);
        const auto figure = tile->Find("askerFigure")->GetComponent<Skeleton>();
        // The expected look comes from the members list's own function, so a tile that picked
        // faces by another rule would differ.
        const ClanMemberRow::Look look = ClanMemberRow::LookOf(bot);
        EXPECT_EQ(figure->Skin(), look.skin) << bot;
        EXPECT_EQ(tile->Find("askerFaceGround")->GetComponent<Image>()->color, look.ground) << bot;
        skins.insert(figure->Skin());
    }
    // The checks above would also pass if LookOf gave one skin to all four bots; this rules that
    // out.
    EXPECT_GT(skins.size(), 1u) << "the bots do not all wear one face";

    const auto own = tileOf(ClanSystem::Me().PlayerId());
    // For the player's own id the tile shows the portrait and hides the figure that bots get.
    EXPECT_TRUE(own->Find("askerPortrait")->IsActiveSelf()) << "the player's own request";
    EXPECT_FALSE(own->Find("askerFigure")->IsActiveSelf());
}

}  // namespace
}  // namespace corvane::clans::board
