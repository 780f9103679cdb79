#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/core/monetization/Purchases.h"
#include "game/persistence/Record.h"
#include "platform/billing/Billing.h"

namespace corvane::monetization {

struct IAPPurchasedData : persistence::SyncableData {
    std::map<std::string, int> purchaseCount;  ///< by product id
    /// The transactions whose goods this save holds, the latest ones: a purchase granted on this
    /// device that a save from elsewhere lacks is granted on it again, once.
    std::vector<std::string> grantedTransactions;
    FIELDS_WITH_BASE(SyncableData, purchaseCount, grantedTransactions)
};

inline const persistence::SyncedRecord<IAPPurchasedData> purchasedDataRecord{kPurchasesRecordKey};

/// On the bus while a purchase is under way.
struct ShowIAPLoadingScreen {
    bool shouldShow = false;
};

/// The units that a store's receipt bought; 1 if it does not say.
int GetQuantity(const std::string& receipt);

/// Takes every purchase from the payment to the goods. They are granted and saved first, and only
/// then is the store told, so a purchase is never lost; its transaction is remembered, so one that
/// is delivered again is not granted again.
class IAPHandler : public Singleton<IAPHandler> {
public:
    IAPHandler();

    /// Offers the catalogue to the store, which then delivers what it still holds.
    void Initialize();
    /// A product that is being bought already is not bought again: its answer serves both taps.
    void BuyProductID(const std::string& productId, const std::string& payload);
    bool IsUnderWay(const std::string& productId) const { return underWay == productId; }

    /// Grants, counts and announces a paid purchase of any store. True if the store may now forget
    /// it; false if this version of the game has nothing to give for it.
    bool Fulfil(const std::string& transactionId, IAPCallback purchase);
    /// Grants again, once, each purchase paid on this device that the save lacks, as a save kept
    /// from another device at a conflict does.
    void GrantWhatTheSaveLacks();
    /// Announces an attempt that came to nothing.
    void Fail(const IAPCallback& attempt);
    /// The same, on the next frame, for an attempt refused inside the call that made it.
    void FailLater(const IAPCallback& attempt);

    platform::Billing store;

private:
    void ProcessPurchase(const platform::Purchase& purchase);
    void OnPurchaseFailed(const std::string& productId, platform::PurchaseFailureReason reason);
    IAPCallback PricedAttempt(const std::string& productId) const;
    static void Announce(const IAPCallback& attempt);

    /// Dollars per unit of the store's currency, fetched as a purchase begins; 0 until then.
    float exchangeRate = 0;
    /// The product being bought, from the tap to the store's answer.
    std::optional<std::string> underWay;
};

}  // namespace corvane::monetization
