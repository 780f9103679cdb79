/*
 * Gives two stores' billing a common interface. Initialize comes first and leads to a query for
 * unconsumed purchases. PurchaseItem returns nothing, because success and failure both go to
 * IAPHandler when the store answers.
 */
#pragma once

#include <map>
#include <string>

#include "game/core/Core.h"
#include "platform/billing/StorePlugins.h"

namespace corvane::monetization {

/// Another store's billing. It hands purchases to `IAPHandler`, and consumes one only once that has
/// granted it.
class IBillingSystem : public Tracked {
public:
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void PurchaseItem(const std::string& productId, const std::string& payload) = 0;
    /// Grants what was paid for and never consumed.
    virtual void QueryPurchases() = 0;
    /// Empty if the store has none.
    virtual std::string GetLocalizedPrice(const std::string& skuId) const = 0;
};

class SamsungPurcaseWrapper : public IBillingSystem {
public:
    explicit SamsungPurcaseWrapper(platform::ISamsungPlugin& plugin) : plugin(plugin) {}

    // Ready means that at least one price has arrived; an empty product list leaves it false.
    bool IsInitialized() const override { return !localPrices.empty(); }
    void Initialize() override;
    void PurchaseItem(const std::string& productId, const std::string& payload) override;
    void QueryPurchases() override;
    std::string GetLocalizedPrice(const std::string& skuId) const override;

private:
    using Item = platform::ISamsungPlugin::Item;

    void Fulfil(const Item& item);

    // Held by reference, so the plugin must outlive the wrapper.
    platform::ISamsungPlugin& plugin;
    std::map<std::string, std::string> localPrices;
};

class AptoidePurchaserWrapper : public IBillingSystem {
public:
    explicit AptoidePurchaserWrapper(platform::IAptoBridge& bridge);

    bool IsInitialized() const override { return isInitialized; }
    void Initialize() override;
    void PurchaseItem(const std::string& productId, const std::string& payload) override;
    // The purchases come back as a message to OnMsgFromPlugin.
    void QueryPurchases() override { bridge.Call("QueryPurchases", {}); }
    std::string GetLocalizedPrice(const std::string& skuId) const override {
        return bridge.GetSkuLocalPriceLabel(skuId);
    }

private:
    void OnMsgFromPlugin(const std::string& text);

    platform::IAptoBridge& bridge;
    // Each PurchaseItem overwrites it, so a failure is reported for the latest product asked for.
    std::string currentSKU;
    // Follows the bridge's InitialResult message, not the call to Initialize.
    bool isInitialized = false;
};

}  // namespace corvane::monetization
