#pragma once

#include <optional>
#include <vector>

#include "game/backend/public/BackendTypes.h"

namespace corvane::backend {

/// What is left after a change.
struct AddOrConsumeItemOrCurrency {
    std::string itemOrCurrencyCode;
    int remainBalanceOrUses = 0;
};

/// Which catalog, character and store a shop call means; empty texts mean the usual ones.
struct ShopScope {
    std::string catalogVersion;
    std::string characterId;
    std::string storeId;
};

/// Items and virtual currencies that the backend keeps. See `BackendCall`.
class ShopSystem {
public:
    using OnChange = engine::Action<const AddOrConsumeItemOrCurrency&>;

    /// "Inventory", "VirtualCurrency" and "VirtualCurrencyRechargeTimes".
    static bool RetrievePlayerInventories(OnData success, OnFailure failure);
    static bool GarantInventoryItemToPlayer(const std::string& playerId,
                                            const std::vector<std::string>& itemCatalogIds,
                                            const std::string& annotation,
                                            std::optional<int> cloudScriptRevision, OnData success,
                                            OnFailure failure);
    static bool PurchaseInventoryItem(const std::string& itemCatalogId,
                                      const std::string& currencyCode, int price,
                                      const ShopScope& scope, OnData success, OnFailure failure);
    static bool ConsumeItemFromCurrentPlayer(const std::string& itemInstanceId, int count,
                                             const ShopScope& scope, OnChange success,
                                             OnFailure failure);
    static bool AddVirtualCurrencyForPlayer(const std::string& code, int amount, OnChange success,
                                            OnFailure failure);
    static bool RedeemCoupon(const std::string& couponCode, const ShopScope& scope, OnData success,
                             OnFailure failure);
};

/// Gifts and trades of those items. Blank ids in a list are left out.
class Gifting {
public:
    using Ids = std::vector<std::string>;

    static bool SendGift(const Ids& playerIds, const Ids& offeredItems, OnData success,
                         OnFailure failure);
    static bool AcceptGiftOrTrade(const std::string& tradeId, const std::string& offeringPlayerId,
                                  OnData success, OnFailure failure);
};

}  // namespace corvane::backend
