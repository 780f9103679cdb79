#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace corvane::platform {

ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
     SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown);

/// A consumable that the game offers to the store.
struct ProductDefinition {
    std::string id;
    std::string title;
    double usdPrice = 0;
    std::string picture{};  ///< the game's picture of it on the payment sheet; empty for the game's
};

/// The same as the store sells it.
struct Product {
    std::string id;
    std::string title;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string picture{};
};

/// A purchase that is paid for.
struct Purchase {
    std::string transactionId;
    std::string productId;
    std::string payload;
    std::string receipt;
    FIELDS(transactionId, productId, payload, receipt)
};

/// The simulated store. It takes no real money. A paid purchase is kept in the data folder and
/// delivered again at every launch until the game confirms it.
class Billing : public engine::Tracked {
public:
    /// Prices the products in the device's currency, written as the store writes prices in
    /// `language` ("en", "fr"...), and delivers what is not confirmed yet.
    void Initialize(const std::vector<ProductDefinition>& definitions,
                    std::string_view language = "en");
    bool IsInitialized() const { return isInitialized; }

    /// Null for a product that is not on sale.
    const Product* Find(const std::string& productId) const;

    /// Opens the payment sheet. Exactly one of the two events follows, on a later frame.
    void InitiatePurchase(const Product& product, const std::string& payload);
    /// Noted behind the game's records saved before it (`engine::WriteBehindRecords`), off the
    /// frame, as a payment is; one that the disk refuses is delivered again at the next launch.
    void ConfirmPendingPurchase(const std::string& transactionId);
    std::vector<Purchase> PendingPurchases() const;

    engine::Event<const Purchase&> purchased;
    engine::Event<const std::string&, PurchaseFailureReason> failed;

private:
    void TakeAnswer(const std::string& answer, const std::string& productId,
                    const std::string& payload);
    void Deliver(const Purchase& purchase, double seconds);
    /// Once the list that holds it is on the disk, on whichever frame that is.
    void DeliverOnceNoted(const Purchase& paid, const std::shared_ptr<std::atomic<int>>& written);
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    /// Hands the list to the disk behind the game's saves, off the frame: what it answers is 0
    /// while the list is on its way, then 1 once written or -1 if the disk refused it.
    std::shared_ptr<std::atomic<int>> Note(std::vector<Purchase> pending);

    std::vector<Product> products;
    bool isInitialized = false;
    bool isSheetOpen = false;
    /// The list last handed to the disk, read in its place while any list is on its way there.
    std::vector<Purchase> noted;
    std::shared_ptr<std::atomic<int>> listsOnTheirWay = std::make_shared<std::atomic<int>>(0);
};

}  // namespace corvane::platform
