/*
 * Builds the catalogue of what the game sells and answers questions about it. One configuration is
 * merged with the product lists that features ship, and the merged copy is kept for the run behind
 * IAPData::Get, while Served and the content rule each load their own. Lookups by id scan the
 * lists from the front, so the first entry with an id decides. What depends on the player or the
 * store, such as a pack's title, real-money price or place on a face, is worked out at each call
 * and not kept in the catalogue.
 */
#include "game/monetization/iap/IAPData.h"

#include <algorithm>

#include "game/core/localization/Localize.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"

namespace corvane::monetization {

namespace {

/// The products and packs that a feature sells, in its own content, for the catalogue to add:
///
///     {"$type": "StoreProducts", "skuIds": [{"feature": "PiggyBank", "androidSKUId": "piggy_1",
///     "defaultPrice": "$2.99"}]}
///
/// What the catalogue itself lists under the same id wins, so that the live team can reprice it.
class StoreProducts : public Asset {
    ASSET(StoreProducts, Asset, iAPDetails, skuIds)

public:
    std::vector<IAPDetails> iAPDetails;
    std::vector<SKUId> skuIds;
};
REGISTER(StoreProducts);

// Searches the list as it grows, so an id that occurs twice in the added items also goes in only
// once, the first one winning.
template <class T, class Member>
void AddMissing(std::vector<T>& list, const std::vector<T>& more, Member member) {
    for (const T& item : more) {
        if (!std::ranges::count(list, item.*member, member)) list.push_back(item);
    }
}

IAPData LoadCatalog() {
    auto catalog = persistence::LoadConfigFromResources<IAPData>("ConfigSOs/IAP/IAPData");
    for (const auto& products : Resources::LoadAll<StoreProducts>()) {
        AddMissing(catalog.iAPDetails, products->iAPDetails, &IAPDetails::itemId);
        AddMissing(catalog.skuIds, products->skuIds, &SKUId::androidSKUId);
    }
    return catalog;
}

struct IAPDataManager : Singleton<IAPDataManager> {
    IAPData iAPData = LoadCatalog();
};

// The pointer leads into the list itself, so it lasts only as long as the list lives and is not
// changed.
template <class T, class Member>
const T* FindBy(const std::vector<T>& list, const std::string& id, Member member) {
    const auto found = std::ranges::find(list, id, member);
    return found == list.end() ? nullptr : &*found;
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (!id.empty() && !std::ranges::count(ids, id)) ids.push_back(id);
}

const ContentRule everyProductHasAPrice(
    [](ContentReport& report) {
        const IAPData catalog = LoadCatalog();
        for (const std::string& id : catalog.ProductIds()) {
            // A price that is missing or cannot be read comes back as 0, so this catches both.
            report.Require(catalog.DollarPrice(id) > 0,
                           Format("the product '{0}' has no price", id));
        }
        // Inactive packs are checked too. GemPrice is tested for being there, not for its size, so
        // "0" gems passes.
        for (const IAPDetails& pack : catalog.iAPDetails) {
            report.Require(
                pack.purchasingType == PurchasingType::RealMoney || pack.GemPrice(),
                Format("the pack '{0}' can be bought with neither money nor gems", pack.itemId));
        }
    },
    {"IAP"});

}  // namespace

// The two enums are matched by name, not by number: an item whose name is not in the other enum
// gives none, so a rename must be made in both.
std::optional<persistence::BoosterTypes> IAPItem::AsBooster() const {
    return ParseEnum<persistence::BoosterTypes>(EnumName(iD));
}

std::optional<persistence::CurrencyTypes> IAPItem::AsCurrency() const {
    return ParseEnum<persistence::CurrencyTypes>(EnumName(iD));
}

std::string IAPDetails::Title() const {
    if (!inGameName.empty()) return core::Localize(inGameName);
    // The count is passed to the text as its argument.
    return core::Localize(Format("StorePack{0}", currency.iD), currency.count);
}

std::string IAPDetails::PriceText() const {
    return purchasingType == PurchasingType::RealMoney ? PriceOf(itemId) : price;
}

std::optional<std::uint32_t> IAPDetails::GemPrice() const {
    // Text that is no number becomes -1 and is turned away with the negative prices; 0 remains a
    // valid price.
    const int gems = ParseInt(price).value_or(-1);
    if (purchasingType != PurchasingType::PremiumCurrency || gems < 0) return std::nullopt;
    if (!currency.AsCurrency() || currency.count <= 0) return std::nullopt;
    return gems;
}

std::optional<int> IAPDetails::SortingOrder(StoreFace face) const {
    // An inactive pack has no place on either face, whatever its switches say.
    const auto place = [this](bool isEnabled, int order) {
        return isActive && isEnabled ? std::optional(order) : std::nullopt;
    };
    if (face == StoreFace::Mini) {
        return IsPremiumUser() ? place(payerMiniStoreIsEnabled, payerMiniStoreSortingOrder)
                               : place(nonPayerMiniStoreIsEnabled, nonPayerMiniStoreSortingOrder);
    }
    return IsPremiumUser() ? place(payerIapStoreIsEnabled, payerIapStoreSortingOrder)
                           : place(nonPayerIapStoreIsEnabled, nonPayerIapStoreSortingOrder);
}

const IAPData& IAPData::Get() { return IAPDataManager::Me().iAPData; }

IAPData IAPData::Served() { return LoadCatalog(); }

const IAPDetails* IAPData::GetIAPDetailsForId(const std::string& id) const {
    return FindBy(iAPDetails, id, &IAPDetails::itemId);
}

std::vector<std::string> IAPData::ProductIds() const {
    std::vector<std::string> ids;
    for (const IAPDetails& pack : iAPDetails) {
        if (pack.isActive && pack.purchasingType == PurchasingType::RealMoney) {
            AddOnce(ids, pack.itemId);
        }
    }
    // These have no active flag, so each one with an id is offered.
    for (const SKUId& sku : skuIds) AddOnce(ids, sku.androidSKUId);
    return ids;
}

std::vector<std::string> IAPData::GetSkuIdsForFeature(Feature feature) const {
    std::vector<std::string> ids;
    for (const SKUId& sku : skuIds) {
        if (sku.feature == feature) AddOnce(ids, sku.androidSKUId);
    }
    return ids;
}

Feature IAPData::GetFeatureForSkuID(const std::string& id) const {
    const SKUId* sku = FindBy(skuIds, id, &SKUId::androidSKUId);
    return sku ? sku->feature : Feature::None;
}

IAPType IAPData::GetIAPTypeForSkuID(const std::string& id) const {
    const IAPDetails* pack = GetIAPDetailsForId(id);
    // An id without a pack counts as a feature's product, even one that the catalogue does not
    // know at all.
    return pack ? pack->iAPType : IAPType::Feature;
}

std::string IAPData::GetDefaultPriceForSkuID(const std::string& id) const {
    // A feature's product goes before a pack with the same id. For a gem pack the text is its
    // number of gems, not dollars.
    if (const SKUId* sku = FindBy(skuIds, id, &SKUId::androidSKUId)) return sku->defaultPrice;
    const IAPDetails* pack = GetIAPDetailsForId(id);
    return pack ? pack->price : "";
}

std::string IAPData::PictureOf(const std::string& id) const {
    const SKUId* sku = FindBy(skuIds, id, &SKUId::androidSKUId);
    return sku ? sku->picture : "";
}

float IAPData::DollarPrice(const std::string& id) const {
    // "$2.99" loses its sign and gives 2.99; an unknown id has an empty price and gives 0.
    return static_cast<float>(
        ParseDouble(Replace(GetDefaultPriceForSkuID(id), "$", "")).value_or(0));
}

const BoosterPurchaseDetails* IAPData::BoosterPurchaseData(persistence::BoosterTypes type) const {
    for (const BoosterPurchaseDetails& pack : boosterPurchaseDetails) {
        if (pack.boosterType == type && pack.isEnabled) return &pack;
    }
    return nullptr;
}

std::vector<IAPDetails> IAPData::Packs(StoreFace face) const {
    std::vector<IAPDetails> packs;
    std::vector<IAPItemType> currencies;
    for (const IAPDetails& pack : iAPDetails) {
        if (!pack.SortingOrder(face)) continue;
        packs.push_back(pack);
        // Currencies are noted in catalogue order, repeats included; the search below stops at the
        // first, so repeats do not change the order of the groups.
        if (pack.iAPType == IAPType::Item) currencies.push_back(pack.currency.iD);
    }
    // Sorts by group, then by place; whatever is not an item gets group -1 and leads. With items
    // of PremiumCurrency at 5, CashCurrency at 1 and PremiumCurrency at 2, and a bundle at 9, the
    // keys are (0, 5), (1, 1), (0, 2) and (-1, 9): the bundle comes first, then PremiumCurrency 2
    // and 5, then CashCurrency. Equal keys keep their catalogue order. The place can be read
    // without a check because hidden packs were skipped above.
    std::ranges::stable_sort(packs, {}, [&](const IAPDetails& pack) {
        const auto group = std::ranges::find(currencies, pack.currency.iD) - currencies.begin();
        return std::pair(pack.iAPType == IAPType::Item ? group : -1, *pack.SortingOrder(face));
    });
    return packs;
}

}  // namespace corvane::monetization
