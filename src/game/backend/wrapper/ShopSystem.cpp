/*
 * Turns purchases, currency changes, coupons and gifts into server calls, with small helpers that
 * build the requests and BackendCall to check and send them. The conditions that a method sets are
 * tested before sending, and a false result means that nothing went out and no callback follows.
 * Consuming an item or adding currency answers with an OnChange made by Remainder; the other calls
 * pass on the answer or one member of it. Nothing here updates a local inventory, so a caller has
 * to take the new state from the answer or ask again.
 */
#include "game/backend/wrapper/ShopSystem.h"

#include "engine/Engine.h"
#include "game/backend/public/BackendCall.h"

namespace corvane::backend {
namespace {

constexpr const char* kNoItem = "Please provide proper Item's catalog ID to proceed with purchase.";
constexpr const char* kNoTrade = "Please provide trade ID to accept Gift or Trade.";
constexpr const char* kNegativeConsumption = "Consumption must be in positive value.";

Json In(const ShopScope& scope, Json request) {
    request["CatalogVersion"] = scope.catalogVersion;
    request["CharacterId"] = scope.characterId;
    request["StoreId"] = scope.storeId;
    return request;
}

// Works on its own copy, so the caller's ids stay. {"a", " ", "b"} becomes ["a", "b"].
Json WithoutBlanks(std::vector<std::string> ids) {
    std::erase_if(ids, IsBlank);
    return ToJson(ids);
}

Json ScriptRequest(const std::string& function, const Json& parameter,
                   std::optional<int> revision) {
    // Revision 7 goes out as "Specific" with 7; with no revision the selection is "Live" and the
    // empty optional goes along.
    return Json::Object({{"FunctionName", function},
                         {"FunctionParameter", parameter},
                         {"RevisionSelection", revision ? "Specific" : "Live"},
                         {"SpecificRevision", ToJson(revision)}});
}

OnData Remainder(const char* codeMember, const char* countMember, ShopSystem::OnChange success) {
    // The member names are captured as bare pointers and read when the answer comes, so they must
    // be string literals or live as long.
    return [=](const Json& answer) {
        success({answer[codeMember].AsString(), answer[countMember].AsInt()});
    };
}

// The call and its message are parameters, so another balance call needs one statement like that
// in AddVirtualCurrencyForPlayer. An amount of 0 passes and -1 is refused.
bool ChangeBalance(const char* call, const char* ifNegative, const std::string& code, int amount,
                   ShopSystem::OnChange success, OnFailure failure) {
    return BackendCall(call)
        .RequireText(code, "Please provide valid virtual currency code to consume.")
        .Require(amount >= 0, ifNegative)
        .Send(Json::Object({{"VirtualCurrency", code}, {"Amount", amount}}),
              Remainder("VirtualCurrency", "Balance", success), failure);
}

Json TradeRequest(const Gifting::Ids& playerIds, const Gifting::Ids& offered,
                  const Gifting::Ids& requested) {
    return Json::Object({{"AllowedPlayerIds", WithoutBlanks(playerIds)},
                         {"OfferedInventoryInstanceIds", WithoutBlanks(offered)},
                         {"RequestedCatalogItemIds", WithoutBlanks(requested)}});
}

// Filters as the requests do, so a list of blanks counts as empty and the check agrees with what
// would be sent.
bool HasAny(const Gifting::Ids& ids) { return WithoutBlanks(ids).Size() > 0; }

}  // namespace

bool ShopSystem::RetrievePlayerInventories(OnData success, OnFailure failure) {
    // No member is taken, so success gets the whole answer.
    return BackendCall("GetUserInventory").Send({}, success, failure);
}

bool ShopSystem::GarantInventoryItemToPlayer(const std::string& playerId,
                                             const std::vector<std::string>& itemCatalogIds,
                                             const std::string& annotation,
                                             std::optional<int> cloudScriptRevision, OnData success,
                                             OnFailure failure) {
    const Json parameter = Json::Object({{"playerPlayFabId", playerId},
                                         {"itemsCatalogIDs", WithoutBlanks(itemCatalogIds)},
                                         {"annotation", annotation}});
    // The grant is made by the script function "grantItemsToUser", not by a call of its own, so
    // success gets the answer of the script call as a whole and not just the items.
    return BackendCall("ExecuteCloudScript")
        .RequireText(playerId, "Please enter valid Player's unique PlayFab ID.")
        .Require(HasAny(itemCatalogIds),
                 "Please enter at-least on Item's catalog ID to grant user.")
        .Send(ScriptRequest("grantItemsToUser", parameter, cloudScriptRevision), success, failure);
}

bool ShopSystem::PurchaseInventoryItem(const std::string& itemCatalogId,
                                       const std::string& currencyCode, int price,
                                       const ShopScope& scope, OnData success, OnFailure failure) {
    // Both texts and the price are tested before Send, so several mistakes show up in one warning.
    // A price of 0 is allowed.
    return BackendCall("PurchaseItem")
        .RequireText(itemCatalogId, kNoItem)
        .RequireText(currencyCode,
                     "Please provide proper valid virtual currency code to pay for the purchase.")
        .Require(price >= 0, "Payment must be in a postivate value.")
        .Taking("Items")
        .Send(In(scope, Json::Object({{"ItemId", itemCatalogId},
                                      {"Price", price},
                                      {"VirtualCurrency", currencyCode}})),
              success, failure);
}

bool ShopSystem::ConsumeItemFromCurrentPlayer(const std::string& itemInstanceId, int count,
                                              const ShopScope& scope, OnChange success,
                                              OnFailure failure) {
    // success gets the instance id and the uses that remain, not the count consumed. A count of 0
    // passes the check.
    return BackendCall("ConsumeItem")
        .RequireText(itemInstanceId, kNoItem)
        .Require(count >= 0, kNegativeConsumption)
        .Send(
            In(scope, Json::Object({{"ItemInstanceId", itemInstanceId}, {"ConsumeCount", count}})),
            Remainder("ItemInstanceId", "RemainingUses", success), failure);
}

bool ShopSystem::AddVirtualCurrencyForPlayer(const std::string& code, int amount, OnChange success,
                                             OnFailure failure) {
    return ChangeBalance("AddUserVirtualCurrency", "Currency addition must be in positive value.",
                         code, amount, success, failure);
}

bool ShopSystem::RedeemCoupon(const std::string& couponCode, const ShopScope& scope, OnData success,
                              OnFailure failure) {
    return BackendCall("RedeemCoupon")
        .AllowBeforeLogin()
        .Taking("GrantedItems")
        .Send(In(scope, Json::Object({{"CouponCode", couponCode}})), success, failure);
}

bool Gifting::SendGift(const Ids& playerIds, const Ids& offeredItems, OnData success,
                       OnFailure failure) {
    // A gift is a trade that asks for nothing back, which is why the third list handed to
    // TradeRequest is empty.
    return BackendCall("OpenTrade")
        .Require(HasAny(playerIds), "You need to select at-least on friend to send Gift.")
        .Require(HasAny(offeredItems), "You must sent at-lease one item gift.")
        .Taking("Trade")
        .Send(TradeRequest(playerIds, offeredItems, {}), success, failure);
}

bool Gifting::AcceptGiftOrTrade(const std::string& tradeId, const std::string& offeringPlayerId,
                                OnData success, OnFailure failure) {
    // Gifts and trades are accepted by the same call. tradeId must come with the id of the player
    // who opened the trade, not of the one accepting it.
    return BackendCall("AcceptTrade")
        .RequireText(tradeId, kNoTrade)
        .RequireText(offeringPlayerId,
                     "Please provide Player's PlayFab ID who has created trade or gift.")
        .Taking("Trade")
        .Send(Json::Object({{"TradeId", tradeId}, {"OfferingPlayerId", offeringPlayerId}}), success,
              failure);
}

}  // namespace corvane::backend
