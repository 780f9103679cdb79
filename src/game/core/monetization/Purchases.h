#pragma once

#include <string>
#include <vector>

#include "game/core/Core.h"

// All that a feature needs to sell a product for real money.
namespace corvane::monetization {

/// Who sells a product of the catalogue's `skuIds`.
ENUM(Feature, None, InstantIAP, PiggyBank, BattlePass, PreRegistration, Deals, BoosterLTD, Merge);

/// The result of one attempt to buy.
struct IAPCallback {
    std::string skuId{};
    bool success = false;
    float price = 0;  ///< in US dollars
    float localPrice = 0;
    std::string reason{};
    int quantityPurchased = 0;
    /// What `Buy` was given, also after a restart.
    std::string payload{};
};

/// The store has read its products and the player's purchases; again after a cloud restore.
struct PlayerIAPDataLoaded {};

/// A product's id, as its purchase begins.
CHANNEL(IAPBuySignal, std::string);
/// Every result, once the goods are granted. For screens; never grant from here.
CHANNEL(IAPCallbackSignal, IAPCallback);
/// A paid purchase, inside the step that grants it: for what its reports and totals keep of it.
CHANNEL(IAPGrantedSignal, IAPCallback);

/// Opens the payment sheet, or the no-internet popup. `payload` says what the purchase is for
/// where the id alone does not. Every call is answered on `IAPCallbackSignal` on a later frame,
/// once, also when it fails; a second tap on a product that is being bought gets no answer of its
/// own, as the purchase under way answers for both.
void Buy(const std::string& skuId, const std::string& payload = {});

/// The `reason` of an attempt made offline. The no-internet popup has told the player already.
inline constexpr char kOfflineReason[] = "No Internet";
inline bool WasOffline(const IAPCallback& attempt) { return attempt.reason == kOfflineReason; }

/// The price for a button: the store's text, or else the catalogue's.
std::string PriceOf(const std::string& skuId);

/// Whether the player has ever paid.
bool IsPremiumUser();

/// The key of the record of a save's purchases, as the cloud keeps it.
inline constexpr char kPurchasesRecordKey[] = "IAPPurchasedData";
/// The titles of the purchases paid on this device that a save lacks, given the text of that
/// save's `kPurchasesRecordKey` (none if it has none): whichever save is kept, they are granted on
/// it again, once.
std::vector<std::string> PurchasesMissingFrom(const std::string* savedPurchases);

/// Shows "Purchase Successful!" or "Purchase Failed!" above everything.
void ShowPurchaseResult(bool success, Action<> onClose = {});

/// As a static in a feature's own .cpp, hands over the goods of its products. `grant` runs once
/// per paid purchase, with or without a screen, and after a restart if the game was killed first.
/// It saves what it gives. Until it returns, the store keeps the purchase.
///
///     const IAPCallbackReceiver receiver(Feature::Deals, [](const IAPCallback& purchase) { ... });
class IAPCallbackReceiver {
public:
    using Grant = void (*)(const IAPCallback&);
    using SkuIds = std::vector<std::string> (*)();

    /// For the catalogue's `skuIds` of a feature.
    IAPCallbackReceiver(Feature feature, Grant grant);
    /// For ids that the feature's own settings name. They too must be in the catalogue.
    IAPCallbackReceiver(SkuIds skuIds, Grant grant);

    /// Runs every receiver of the product; false if it has none.
    static bool Deliver(const IAPCallback& purchase);
    static bool Serves(const std::string& skuId);
};

}  // namespace corvane::monetization
