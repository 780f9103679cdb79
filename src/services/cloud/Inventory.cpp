// Items, virtual currencies, coupons and trades. The operator's `catalog.json` is
// {"Catalog": [{"ItemId", "VirtualCurrencyPrices": {code: price}, "UsageCount"}], "Coupons": {code:
// [item ids]}}.

#include <algorithm>
#include <climits>

#include "services/functions/CloudFunction.h"

namespace corvane::services {
namespace {

// Used for item instance ids and trade ids alike; both are primary keys, so a repeated id would
// make its insert fail.
constexpr std::size_t kIdBytes = 8;

// An item on offer belongs to its trade, so that it cannot be used or offered twice.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS items (ItemInstanceId TEXT PRIMARY KEY, ItemId TEXT, RemainingUses INTEGER, owner TEXT);
    CREATE INDEX IF NOT EXISTS itemsByOwner ON items (owner);
    CREATE TABLE IF NOT EXISTS balances (player TEXT, code TEXT, amount INTEGER, PRIMARY KEY (player, code));
    CREATE TABLE IF NOT EXISTS redeemedCoupons (code TEXT PRIMARY KEY);
    CREATE TABLE IF NOT EXISTS trades (id TEXT PRIMARY KEY, offerer TEXT, acceptor TEXT, info TEXT);)");

Json Catalog(const Call& call, const char* section) {
    return call.services.OperatorFile("catalog.json")[section];
}

// Searches from the start, so the first of two entries with the same `ItemId` counts. An unknown
// id refuses the whole call, which lets callers use the result unchecked.
Json CatalogItem(const Call& call, const std::string& itemId) {
    const Json catalog = Catalog(call, "Catalog");
    for (const Json& item : catalog.Items()) {
        if (item["ItemId"].AsString() == itemId) return item;
    }
    Refuse(Code::ItemNotFound, "The catalog has no such item.");
}

// Creates one new instance per id, owned by the caller; an id listed twice gives two instances. An
// entry without `UsageCount` gets one use. If a later id is not in the catalog, the refusal also
// undoes the instances inserted before it.
Json Grant(const Call& call, const std::vector<std::string>& itemIds) {
    Json granted = Json::Array();
    for (const std::string& itemId : itemIds) {
        granted.Push(
            call.database.Row("INSERT INTO items VALUES (?1, ?2, ?3, ?4) RETURNING ItemInstanceId, "
                              "ItemId, RemainingUses",
                              {NewSecret(kIdBytes), itemId,
                               CatalogItem(call, itemId)["UsageCount"].AsInt(1), call.player}));
    }
    return granted;
}

Json ChangeBalance(const Call& call, int change) {
    const std::string code = call.Text("VirtualCurrency");
    // A currency that the player has never held has no row and counts as 0. The sum is made in 64
    // bits, so both limits are tested before anything is stored: 100 with a change of -30 leaves
    // 70, while 20 with -30 is refused.
    const std::int64_t balance =
        call.database
            .Value("SELECT amount FROM balances WHERE player = ?1 AND code = ?2",
                   {call.player, code})
            .AsInt64() +
        change;
    if (balance < 0) Refuse(Code::InsufficientFunds, "The balance is too low.");
    if (balance > INT_MAX) Refuse(Code::InvalidParams, "The balance would be too high.");
    call.database.Run("REPLACE INTO balances VALUES (?1, ?2, ?3)", {call.player, code, balance});
    return Json::Object(
        {{"VirtualCurrency", code}, {"Balance", balance}, {"BalanceChange", change}});
}

Json GetInventory(const Call& call) {
    Json balances = Json::Object();
    // A balance spent down to 0 keeps its row and is still listed.
    for (const Json& row :
         call.database.Rows("SELECT code, amount FROM balances WHERE player = ?1", {call.player})) {
        balances[row["code"].AsString()] = row["amount"];
    }
    const auto items = call.database.Rows(
        "SELECT ItemInstanceId, ItemId, RemainingUses FROM items WHERE owner = ?1", {call.player});
    return Json::Object({{"Inventory", ArrayOf(items)},
                         {"VirtualCurrency", balances},
                         {"VirtualCurrencyRechargeTimes", Json::Object()}});
}

Json Purchase(const Call& call) {
    const Json item = CatalogItem(call, call.Text("ItemId"));
    // The client states the price it saw, and the purchase goes on only if the catalog has the
    // same one. A currency that the item is not sold for yields null, which equals no number, so
    // it ends here too.
    if (item["VirtualCurrencyPrices"][call.Text("VirtualCurrency")] != Json(call.Number("Price"))) {
        Refuse(Code::WrongPrice, "That is not the item's price.");
    }
    // Takes the currency code from the same body as the check above. It refuses when the funds are
    // short, before any item is granted.
    ChangeBalance(call, -call.Number("Price"));
    return Json::Object({{"Items", Grant(call, {call.Text("ItemId")})}});
}

Json Consume(const Call& call) {
    // Subtracts first and judges the result afterwards. With 3 uses left, consuming 3 gives 0, and
    // the row is deleted below though the answer still reports 0; consuming 4 gives -1, and the
    // refusal undoes the update.
    Json item = call.database.Row(
        R"(UPDATE items SET RemainingUses = RemainingUses - ?3 WHERE ItemInstanceId = ?1 AND owner = ?2
                                           RETURNING ItemInstanceId, RemainingUses)",
        {call.Text("ItemInstanceId"), call.player, call.Number("ConsumeCount")});
    if (item.IsNull()) Refuse(Code::ItemNotFound, "The player has no such item.");
    if (item["RemainingUses"].AsInt() < 0)
        Refuse(Code::NoRemainingUses, "The item has too few uses left.");
    call.database.Run("DELETE FROM items WHERE owner = ?1 AND RemainingUses = 0", {call.player});
    return item;
}

Json RedeemCoupon(const Call& call) {
    const std::string code = call.Text("CouponCode");
    // The coupon table becomes the body of a second call, so that `Texts` can read and check a
    // code's item list like any client input.
    const Call coupons = call.With(Catalog(call, "Coupons"));
    // The code is the table's only key, so a coupon works once for all players together, not once
    // for each. An unknown code stops at the first test and is never recorded. If granting fails
    // afterwards, the refusal takes back the redemption as well.
    if (!coupons.body.Contains(code) ||
        !call.database.Run("INSERT OR IGNORE INTO redeemedCoupons VALUES (?1)", {code})) {
        Refuse(Code::CouponCodeNotFound, "The coupon is unknown or used.");
    }
    return Json::Object({{"GrantedItems", Grant(call, coupons.Texts(code.c_str()))}});
}

Json OpenTrade(const Call& call) {
    const std::string id = "trade-" + NewSecret(kIdBytes);
    Json trade =
        Json::Object({{"TradeId", id}, {"OfferingPlayerId", call.player}, {"Status", "Open"}});
    for (const char* list :
         {"AllowedPlayerIds", "OfferedInventoryInstanceIds", "RequestedCatalogItemIds"}) {
        trade[list] = ArrayOf(call.Texts(list));
    }
    // From here the `owner` column holds the trade's id instead of a player's, which hides the
    // item from `GetInventory` and `Consume`. An instance listed twice is refused at its second
    // turn, as the player no longer owns it.
    for (const std::string& item : call.Texts("OfferedInventoryInstanceIds")) {
        if (!call.database.Run(
                "UPDATE items SET owner = ?3 WHERE ItemInstanceId = ?1 AND owner = ?2",
                {item, call.player, id})) {
            Refuse(Code::ItemNotFound, "The player has no such item.");
        }
    }
    call.database.Run("INSERT INTO trades VALUES (?1, ?2, NULL, ?3)", {id, call.player, trade});
    return Json::Object({{"Trade", trade}});
}

// An unknown id, another offerer and a trade already closed all end in the same refusal: without a
// row the text falls back to `{}`, whose status is not "Open". The status lives only inside the
// stored JSON.
Json OpenTradeOf(const Call& call, const std::string& offerer) {
    const Json info = call.database.Value("SELECT info FROM trades WHERE id = ?1 AND offerer = ?2",
                                          {call.Text("TradeId"), offerer});
    Json trade = Json::Parse(info.AsString("{}"));
    if (trade["Status"].AsString() != "Open")
        Refuse(Code::TradeDoesNotExist, "There is no such open trade.");
    return trade;
}

/// Hands the offered items to the caller.
Json CloseTrade(const Call& call, Json trade, const char* status, const Json& acceptor) {
    // Callers must have passed `OpenTradeOf` first, since nothing here checks the status again.
    // When a trade is filled the caller is the acceptor; when it is cancelled, the offerer, who
    // thus gets the items back. A null acceptor keeps a cancelled trade out of everyone's accepted
    // list.
    trade["Status"] = status;
    const Json id = trade["TradeId"];
    call.database.Run("UPDATE items SET owner = ?2 WHERE owner = ?1", {id, call.player});
    call.database.Run("UPDATE trades SET acceptor = ?2, info = ?3 WHERE id = ?1",
                      {id, acceptor, trade});
    return Json::Object({{"Trade", trade}});
}

Json AcceptTrade(const Call& call) {
    const std::string offerer = call.Text("OfferingPlayerId");
    const Json trade = OpenTradeOf(call, offerer);
    const auto& allowed = trade["AllowedPlayerIds"].Items();
    // An empty list leaves the trade open to any player.
    if (!allowed.empty() && std::ranges::count(allowed, Json(call.player)) == 0) {
        Refuse(Code::NotAuthorized, "The trade is for someone else.");
    }
    for (const Json& itemId : trade["RequestedCatalogItemIds"].Items()) {
        // Takes one instance per requested id, the one with the lowest rowid. An id requested
        // twice costs two instances, since the first has already gone to the offerer. If the
        // caller has none, `min` gives null, no row matches, and the refusal returns what was
        // handed over in earlier rounds.
        if (!call.database.Run("UPDATE items SET owner = ?3 WHERE rowid = (SELECT min(rowid) FROM "
                               "items WHERE ItemId = ?1 AND owner = ?2)",
                               {itemId, call.player, offerer})) {
            Refuse(Code::ItemNotFound, "The player lacks an item that the trade asks for.");
        }
    }
    return CloseTrade(call, trade, "Filled", call.player);
}

Json GetTrades(const Call& call) {
    const auto listed = [&](const char* sql) {
        Json trades = Json::Array();
        for (const Json& row : call.database.Rows(sql, {call.player}))
            trades.Push(Json::Parse(row["info"].AsString()));
        return trades;
    };
    // "OpenedTrades" are those the caller has offered, whatever became of them: filled and
    // cancelled ones stay listed with their status.
    return Json::Object(
        {{"OpenedTrades", listed("SELECT info FROM trades WHERE offerer = ?1")},
         {"AcceptedTrades", listed("SELECT info FROM trades WHERE acceptor = ?1")}});
}

// Constructing this array is what registers the calls with `Serve`.
const ClientCall calls[] = {
    {"GetCatalogItems",
     [](const Call& call) {
         return Json::Object({{"Catalog", ArrayOf(Catalog(call, "Catalog").Items())}});
     }},
    {"GetUserInventory", &GetInventory},
    {"PurchaseItem", &Purchase},
    {"ConsumeItem", &Consume},
    // Currency comes from purchases and coupons: no player may make it.
    {"AddUserVirtualCurrency", {}, ClientCall::Access::TitleOnly},
    {"SubtractUserVirtualCurrency",
     [](const Call& call) { return ChangeBalance(call, -call.Number("Amount")); }},
    {"RedeemCoupon", &RedeemCoupon},
    {"OpenTrade", &OpenTrade},
    {"AcceptTrade", &AcceptTrade},
    {"CancelTrade",
     [](const Call& call) {
         return CloseTrade(call, OpenTradeOf(call, call.player), "Cancelled", nullptr);
     }},
    {"GetPlayerTrades", &GetTrades},
};

// Nor items: the game itself never grants them, and no client may.
const CloudFunction grantItems("grantItemsToUser", [](const Call&) -> Json {
    Refuse(Code::NotAuthorized, "Items come only from purchases, coupons and trades.");
});

}  // namespace
}  // namespace corvane::services
