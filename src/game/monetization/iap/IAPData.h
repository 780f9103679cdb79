#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/monetization/Purchases.h"
#include "game/persistence/records/GameData.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::monetization {

ENUM(IAPType, Bundle = 1, Item = 2, BattlePass = 4, Feature = 5);
ENUM(PurchasingType, None, RealMoney, PremiumCurrency);
/// Boosters and currencies are named as in `BoosterTypes` and `CurrencyTypes`.
ENUM(IAPItemType, PremiumCurrency, BurnProof, InstantCook, PriceDoubler, Chocoberry, BoomBox,
     SecondChance, ExtraCustomerPremium, ExtraTimePremium, NoAds, UnlimitedLives,
     UnlimitedLivesMinutes, GrindCurrency, CashCurrency);

/// One thing in a pack.
struct IAPItem {
    std::optional<persistence::BoosterTypes> AsBooster() const;
    std::optional<persistence::CurrencyTypes> AsCurrency() const;

    IAPItemType iD = IAPItemType::PremiumCurrency;
    int count = 0;
    bool value = false;
    FIELDS(iD, count, value)
};

enum class StoreFace { Mini, Main };

/// A pack of the store.
struct IAPDetails {
    /// In the player's language; one without a name is called by what it holds.
    std::string Title() const;
    /// The store's price, the catalogue's, or a number of gems.
    std::string PriceText() const;
    /// None unless it is sold for gems at a readable price, and holds a currency.
    std::optional<std::uint32_t> GemPrice() const;
    int UnlimitedLivesDuration() const {
        return unlimitedLives.value ? UnlimitedLivesMinutes.count : 0;
    }
    /// Its place on a face of the store, which differs once the player has paid; none if hidden.
    std::optional<int> SortingOrder(StoreFace face) const;

    std::string itemId;
    std::string inGameName;  ///< a text key
    IAPType iAPType = IAPType::Item;
    PurchasingType purchasingType = PurchasingType::None;
    std::string price;
    worldmap::FeatureType featureType = worldmap::FeatureType::None;
    bool isActive = false;
    std::vector<IAPItem> boosters;
    IAPItem currency;
    IAPItem unlimitedLives;
    IAPItem UnlimitedLivesMinutes;
    std::string tag;  ///< a text key
    bool payerMiniStoreIsEnabled = false;
    int payerMiniStoreSortingOrder = 0;
    bool nonPayerMiniStoreIsEnabled = false;
    int nonPayerMiniStoreSortingOrder = 0;
    bool payerIapStoreIsEnabled = false;
    int payerIapStoreSortingOrder = 0;
    bool nonPayerIapStoreIsEnabled = false;
    int nonPayerIapStoreSortingOrder = 0;
    std::string bundleIcon;
    FIELDS(itemId, inGameName, iAPType, purchasingType, price, featureType, isActive, boosters,
           currency, unlimitedLives, UnlimitedLivesMinutes, tag, payerMiniStoreIsEnabled,
           payerMiniStoreSortingOrder, nonPayerMiniStoreIsEnabled, nonPayerMiniStoreSortingOrder,
           payerIapStoreIsEnabled, payerIapStoreSortingOrder, nonPayerIapStoreIsEnabled,
           nonPayerIapStoreSortingOrder, bundleIcon)
};

/// A pack of one booster, sold for gems.
struct BoosterPurchaseDetails {
    persistence::BoosterTypes boosterType{};
    int quantity = 0;
    std::uint32_t gems = 0;
    bool isEnabled = false;
    FIELDS(boosterType, quantity, gems, isEnabled)
};

/// A product that another feature sells.
struct SKUId {
    Feature feature = Feature::None;
    std::string androidSKUId;
    std::string defaultPrice;
    /// What the payment sheet shows of it; none shows the game's own.
    std::string picture{};
    FIELDS(feature, androidSKUId, defaultPrice, Optional(picture))
};

/// The catalogue: everything that the game sells.
struct IAPData {
    /// Read once per run.
    static const IAPData& Get();
    /// Read afresh, as its module serves it now, a download on trial included: for the content
    /// check's rules, which must see what a download would change.
    static IAPData Served();

    /// Null if no pack has the id; an inactive one is found too.
    const IAPDetails* GetIAPDetailsForId(const std::string& id) const;
    /// What is sold for money: the active packs, then the features' products, each once.
    std::vector<std::string> ProductIds() const;
    std::vector<std::string> GetSkuIdsForFeature(Feature feature) const;
    Feature GetFeatureForSkuID(const std::string& id) const;
    IAPType GetIAPTypeForSkuID(const std::string& id) const;
    std::string GetDefaultPriceForSkuID(const std::string& id) const;
    /// The picture of a feature's product; empty for the rest.
    std::string PictureOf(const std::string& id) const;
    /// The default price as a number; 0 if it is none.
    float DollarPrice(const std::string& id) const;
    /// The enabled pack of a booster, or null.
    const BoosterPurchaseDetails* BoosterPurchaseData(persistence::BoosterTypes type) const;

    /// What a face of the store shows: bundles, then items currency by currency, each in order.
    std::vector<IAPDetails> Packs(StoreFace face) const;

    std::vector<IAPDetails> iAPDetails;
    std::vector<BoosterPurchaseDetails> boosterPurchaseDetails;
    std::vector<SKUId> skuIds;
    FIELDS(iAPDetails, boosterPurchaseDetails, skuIds)
};

}  // namespace corvane::monetization
