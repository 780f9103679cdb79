/*
 * Runs the backend calls against local services and checks their answers, refusals and error
 * codes. A test sends a call with two callbacks, one that copies the answer into a variable and
 * one that stores the error; Finish then steps the game and returns the stored error, zero meaning
 * success. The login made last decides who the current player is, so the order of logins matters
 * for rankings and shopping. The last two tests need no login: one checks text rules, the other
 * how a response is read.
 */
#include "game/backend/public/LiveOps.h"
#include "game/backend/public/PlayerData.h"
#include "game/backend/public/PlayerProfile.h"
#include "game/backend/public/RestApiExecutor.h"
#include "game/backend/wrapper/ShopSystem.h"
#include "game/backend/wrapper/StatisticLeaderboard.h"
#include "platform/cloud/CloudErrorCode.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"
#include "support/LocalServices.h"

namespace corvane::backend {
namespace {

using namespace testing;
using platform::CloudErrorCode;
using test::LogInAs;

class Wrapper : public Test {
protected:
    /// Waits for a call, and answers its error; zero for none.
    CloudErrorCode Finish(bool wasSent) {
        EXPECT_TRUE(wasSent);
        // Cleared after the call was made and before the steps run, so an error left by an earlier
        // call is not taken for this one's.
        error = {};
        test::Step(10);
        return error;
    }

    template <class T>
    static Action<const T&> Into(T& result) {
        // Holds the target by reference, so the variable must outlive the call. A local one will
        // do as long as Finish runs before it goes out of scope.
        return [&result](const T& value) { result = value; };
    }

    CloudErrorCode error{};
    const OnFailure fail = [this](const ErrorInfo& info) {
        error = static_cast<CloudErrorCode>(info.Error);
    };
    Json answer;
};

TEST_F(Wrapper, PlayerDataIsWrittenReadAndRemovedInBatches) {
    EXPECT_FALSE(PlayerData::RetrieveUserData({}, {}, fail));
    LogInAs("ann");
    EXPECT_FALSE(
        PlayerData::UpdatePlayerData({UserDataTypes::UserReadOnly, {{"a", "1"}}}, {}, fail));
    for (int key = 0; key < 20; ++key)
        Finish(PlayerData::UpdatePlayerData({.dataToUpdate = {{ToString(key), "v"}}}, {}, fail));

    UserDataResult result;
    Finish(PlayerData::RetrieveUserData({.keys = {"7", "missing"}}, Into(result), fail));
    EXPECT_THAT(result.userData, ElementsAre(Pair("7", "v")));
    for (int round = 0; round < 2; ++round) {
        result = {};
        Finish(PlayerData::RemoveAllDataForDataType(UserDataTypes::User, Into(result), fail));
        // The second round finds nothing left to remove and must still answer with version 23, so
        // an empty removal does not raise the version.
        EXPECT_EQ(result.dataVersion, 23u);
    }

    DateTime time;
    TitleData::GetServerTime(Into(time), fail);
    Finish(true);
    EXPECT_LT((Clock::UtcNow() - time).TotalSeconds(), 1);
    platform::Network::SetOnline(false);
    EXPECT_EQ(Finish(PlayerData::RetrieveUserData({}, {}, fail)), CloudErrorCode::ConnectionError);
}

TEST_F(Wrapper, RankingsCoverEveryoneOrFriends) {
    int score = 0;
    for (const char* name : {"Ann", "Bob", "Cy", "Dee"}) {
        LogInAs(name);
        PlayerProfile::UpdatePlayersTitleDisplayName(name, {}, fail);
        // Ann gets -10, Bob -20, Cy -30 and Dee -40, so the order of login is also the ranking.
        // One Finish waits for both this call and the name update above.
        Finish(StatisticLeaderboard::UpdateStatistics({{"Tips", score -= 10}, {" ", 1}}, {}, fail));
    }
    Finish(PlayerProfile::AddFriend("Bob", PlayerIdTypes::GameDisplayName, {}, fail));

    const auto names = [&](PlayerLeaderboardTypes type) {
        LeaderboardResult result;
        Finish(StatisticLeaderboard::RetrieveLeaderboard({type, "Tips", 3}, Into(result), fail));
        std::string text;
        for (const auto& row : result.Leaderboard)
            text += Format("{0}{1} ", row.Position, row.DisplayName);
        return text;
    };
    EXPECT_EQ(names(PlayerLeaderboardTypes::Regular), "0Ann 1Bob 2Cy ");
    // Dee logged in last and is the current player. Her window of three rows ends at her own
    // position, 3, as nobody ranks below her.
    EXPECT_EQ(names(PlayerLeaderboardTypes::RegularAroundPlayer), "1Bob 2Cy 3Dee ");
    // Positions are counted afresh from zero among Bob, the one friend, and Dee herself.
    EXPECT_EQ(names(PlayerLeaderboardTypes::Friend), "0Bob 1Dee ");

    Finish(StatisticLeaderboard::RetrievePlayersStatistics({"Tips"}, Into(answer), fail));
    EXPECT_EQ(answer.Items().at(0)["Value"], Json(-40));
    Finish(PlayerProfile::RetrieveFriendList(false, Into(answer), fail));
    EXPECT_EQ(answer.Items().at(0)["TitleDisplayName"], Json("Bob"));
}

TEST_F(Wrapper, AnItemIsBoughtGivenOnceAndUsedUp) {
    test::PutServiceFile("catalog.json",
                         R"({"Catalog": [{"ItemId": "pie", "VirtualCurrencyPrices": {"GC": 5}}],
                                             "Coupons": {"FREE": ["pie"]}})");
    // Ann logs in second, so she is the one who buys and sends below; Bob's id is kept for the
    // gift.
    const std::string bob = LogInAs("bob"), ann = LogInAs("ann");
    EXPECT_EQ(Finish(ShopSystem::PurchaseInventoryItem("pie", "GC", 5, {}, {}, fail)),
              CloudErrorCode::InsufficientFunds);
    EXPECT_EQ(Finish(ShopSystem::AddVirtualCurrencyForPlayer("GC", 7, {}, fail)),
              CloudErrorCode::NotAuthorized);
    services::Database& database = test::UseLocalServices().database;
    // The client call above was refused, so the balance is written straight into the database: 7
    // pays the price of 5 once.
    database.Run("REPLACE INTO balances VALUES (?1, 'GC', 7)", {ann});
    database.Commit();
    EXPECT_EQ(Finish(ShopSystem::PurchaseInventoryItem("pie", "GC", 1, {}, {}, fail)),
              CloudErrorCode::WrongPrice);
    Finish(ShopSystem::PurchaseInventoryItem("pie", "GC", 5, {}, Into(answer), fail));
    const std::string pie = answer.Items().at(0)["ItemInstanceId"].AsString();

    EXPECT_FALSE(Gifting::SendGift({bob}, {" "}, {}, fail));
    Finish(Gifting::SendGift({bob}, {"", pie}, Into(answer), fail));
    const std::string trade = answer["TradeId"].AsString();
    // Sending the gift already took the pie out of Ann's inventory, before Bob has accepted it.
    EXPECT_EQ(Finish(Gifting::SendGift({bob}, {pie}, {}, fail)), CloudErrorCode::ItemNotFound);
    EXPECT_EQ(Finish(ShopSystem::GarantInventoryItemToPlayer(bob, {"pie"}, "", {}, {}, fail)),
              CloudErrorCode::NotAuthorized);

    LogInAs("bob");
    for (const auto expected : {CloudErrorCode{}, CloudErrorCode::TradeDoesNotExist}) {
        EXPECT_EQ(Finish(Gifting::AcceptGiftOrTrade(trade, ann, {}, fail)), expected);
    }
    for (const auto expected : {CloudErrorCode{}, CloudErrorCode::CouponCodeNotFound}) {
        EXPECT_EQ(Finish(ShopSystem::RedeemCoupon("FREE", {}, {}, fail)), expected);
    }
    // The pie has a single use, so asking for two fails and must leave it whole for the next call.
    EXPECT_EQ(Finish(ShopSystem::ConsumeItemFromCurrentPlayer(pie, 2, {}, {}, fail)),
              CloudErrorCode::NoRemainingUses);
    Finish(ShopSystem::ConsumeItemFromCurrentPlayer(pie, 1, {}, {}, fail));
    Finish(ShopSystem::RetrievePlayerInventories(Into(answer), fail));
    // Bob had two pies, one from the gift and one from the coupon; using up the gift leaves one.
    EXPECT_EQ(answer["Inventory"].Size(), 1u);
}

TEST(PlayerCache, ValidatesNamesAddressesAndPasswords) {
    using Cache = PlayFabDataCache;
    EXPECT_TRUE(Cache::IsValidUserName("abc") && Cache::IsValidEmail("AB@cd.efg") &&
                Cache::IsStrongPassword("Abcdefg!"));
    for (const char* name : {"ab", "1abc", "ab_c", "abc\n"})
        EXPECT_FALSE(Cache::IsValidUserName(name));
    for (const char* address : {"a@cd.efg", "1b@cd.efg", "ab@c.efg"})
        EXPECT_FALSE(Cache::IsValidEmail(address));
    // In turn: no digit or symbol, no lower-case letter, seven characters instead of eight, and a
    // leading dot.
    for (const char* password : {"Abcdefgh", "ABCDEFG1", "Abcdef1", ".Abcdefg1"})
        EXPECT_FALSE(Cache::IsStrongPassword(password));
}

TEST(RestApiExecutor, ReadsAnAnswerByItsContentType) {
    // The body is 7 in each case, so status and content type alone make the difference. Success
    // goes with the number 1 as result code; the text "1 => Success" comes with isSuccess false,
    // although its status is 200. A 409 still has its body read.
    const struct {
        int status;
        const char* contentType;
        Json resultCode;
        Json data;
    } cases[] = {
        {200, "application/json; charset=x", 1, 7},
        {200, "application/json;charset=iso-8859-1", "1 => Success", nullptr},
        {200, "text/html", "1 => Success",
         "Reading data of Content-Type: text/html is not implemented"},
        {409, "application/json;charset=UTF-8", "3 => ProtocolError", 7},
    };
    for (const auto& row : cases) {
        platform::Http::UseLocalServices([&](const auto&) {
            auto response = platform::HttpResponse::WithStatus(row.status, "7");
            response.contentType = row.contentType;
            return response;
        });
        Json record;
        RestApiExecutor::ExecuteApi("POST", "/x", {}, {}, [&](bool isSuccess, const Json& answer) {
            EXPECT_EQ(isSuccess, row.resultCode == Json(1));
            record = answer;
        });
        test::Step(2);
        EXPECT_EQ(record["resultCode"], row.resultCode);
        EXPECT_EQ(record["resData"], row.data);
    }
}

}  // namespace
}  // namespace corvane::backend
