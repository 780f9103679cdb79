/*
 * Routes a paid purchase to the code that grants its goods. Each receiver pairs a function that
 * lists product ids with a grant, and its constructor adds the pair to one shared list. Delivery
 * asks the receivers for their ids and runs the grant of each one that lists the product. Store
 * packs and the pre-registration product are registered here, and a content rule checks the listed
 * products against the catalogue.
 */
#include <algorithm>
#include <functional>

#include "game/monetization/iap/IAPData.h"
#include "game/monetization/iap/PreRegConfigData.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::monetization {

namespace {

struct Receiver {
    bool Serves(const std::string& skuId) const { return std::ranges::count(skuIds(), skuId) > 0; }

    // A function and not a fixed list, so that ids are read when asked for and a receiver can
    // register before the catalogue is there.
    std::function<std::vector<std::string>()> skuIds;
    IAPCallbackReceiver::Grant grant;
};

std::vector<Receiver>& Receivers() {
    // Created on first use, so that receivers built as globals in other files can register
    // whatever the order of their construction.
    static std::vector<Receiver> receivers;
    return receivers;
}

// Also packs that were withdrawn after they were paid for.
std::vector<std::string> StorePackIds() {
    std::vector<std::string> ids;
    for (const IAPDetails& pack : IAPData::Get().iAPDetails) {
        if (pack.iAPType == IAPType::Bundle || pack.iAPType == IAPType::Item) {
            ids.push_back(pack.itemId);
        }
    }
    return ids;
}

void GrantStorePack(const IAPCallback& purchase) {
    // The result is used without a check, so this may run only for an id that StorePackIds lists.
    const IAPDetails& pack = *IAPData::Get().GetIAPDetailsForId(purchase.skuId);
    const int packs = purchase.quantityPurchased;
    for (const IAPItem& item : pack.boosters) {
        if (const auto booster = item.AsBooster()) {
            // The count covers the whole purchase: 3 boosters in a pack bought twice are collected
            // as 6. Items that are not boosters are passed over.
            Fire(
                level::CollectBoosterSignal{{*booster, item.count * packs}, "IAP", purchase.price});
        }
    }
    // A bundle of boosters alone still reports its collection, of no gems.
    if (const auto currency = pack.currency.AsCurrency();
        currency || pack.iAPType == IAPType::Bundle) {
        // False when the pack has no currency, as an empty optional equals no value. Only coins
        // carry the current world; the rest send 0.
        const bool isCoins = currency == persistence::CurrencyTypes::GrindCurrency;
        // A pack of 100 bought twice gives 200, and a bundle without currency gives 0, reported as
        // premium currency below.
        const std::uint32_t amount = currency ? pack.currency.count * packs : 0;
        Fire(economy::CollectCurrencySignalData{
            .currency = {currency.value_or(persistence::CurrencyTypes::PremiumCurrency), amount,
                         isCoins ? level::LevelProgressManager::GetCurrentWorld() : 0},
            .source = "IAP_purchase",
            .skuId = purchase.skuId,
            .cost = purchase.price,
            .canSendDefaultValues = true});
    }
    if (const int minutes = pack.UnlimitedLivesDuration(); minutes > 0) {
        economy::LifeSystem::Me().AddInfiniteLivesMinutes(minutes);  // once, whatever the quantity
    }
}

const IAPCallbackReceiver storePacks(StorePackIds, GrantStorePack);

// Registered below with a grant that does nothing, so that Deliver still answers true for this
// product.
std::vector<std::string> PreRegistrationIds() {
    return {persistence::DataController<PreRegConfigData>::Data()->preRegData.skuID};
}

// Its reward comes from a popup of its own, so the store may forget the product.
const IAPCallbackReceiver preRegistration(PreRegistrationIds, [](const IAPCallback&) {});

// The store offers only what the catalogue prices, so anything else could never be bought.
const ContentRule everySoldProductIsInTheCatalogue(
    [](ContentReport& report) {
        const std::vector<std::string> given = PreRegistrationIds();
        const IAPData catalog = IAPData::Served();
        for (const Receiver& receiver : Receivers()) {
            for (const std::string& id : receiver.skuIds()) {
                // The pre-registration product is given and not sold, so it needs no price.
                if (std::ranges::count(given, id) > 0) continue;
                report.Require(catalog.DollarPrice(id) > 0,
                               Format("the product '{0}' is sold but is not in the catalogue", id));
            }
        }
    },
    {"IAP"});

}  // namespace

IAPCallbackReceiver::IAPCallbackReceiver(Feature feature, Grant grant) {
    // The feature is kept and looked up at each question, so its ids follow the catalogue.
    Receivers().push_back(
        {[feature] { return IAPData::Get().GetSkuIdsForFeature(feature); }, grant});
}

IAPCallbackReceiver::IAPCallbackReceiver(SkuIds skuIds, Grant grant) {
    Receivers().push_back({skuIds, grant});
}

bool IAPCallbackReceiver::Serves(const std::string& skuId) {
    return std::ranges::any_of(Receivers(), [&](const Receiver& one) { return one.Serves(skuId); });
}

bool IAPCallbackReceiver::Deliver(const IAPCallback& purchase) {
    // Tells the caller that nobody grants this product, before any grant has run.
    if (!Serves(purchase.skuId)) return false;
    for (const Receiver& receiver : Receivers()) {
        // There is no stop at the first match: two receivers that list the same product both
        // grant, in the order they registered.
        if (receiver.Serves(purchase.skuId)) receiver.grant(purchase);
    }
    return true;
}

}  // namespace corvane::monetization
