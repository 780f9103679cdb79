#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

// The billing plugins of two other stores. No build of the game has either yet.
namespace corvane::platform {

class ISamsungPlugin {
public:
    /// A product on sale, or one that is paid for.
    struct Item {
        std::string mItemId{};
        std::string mItemPrice{};
        std::string mItemPriceString{};
        std::string mCurrencyCode{};
        std::string mPurchaseId{};
        std::string mPassThroughParam{};
    };
    /// Takes the error's text, which is empty on success.
    using Answer = engine::Action<const std::string&, const std::vector<Item>&>;

    virtual ~ISamsungPlugin() = default;
    virtual void GetProductsDetails(Answer answer) = 0;
    virtual void GetOwnedList(Answer answer) = 0;
    virtual void StartPayment(const std::string& itemId, const std::string& passThrough,
                              Answer answer) = 0;
    virtual void ConsumePurchasedItems(const std::string& purchaseId) = 0;
};

/// Takes calls by name, and answers with messages in JSON.
class IAptoBridge {
public:
    virtual ~IAptoBridge() = default;
    virtual void Call(const std::string& method, const std::vector<std::string>& arguments) = 0;
    virtual std::string GetSkuLocalPriceLabel(const std::string& sku) = 0;

    engine::Event<const std::string&> messageReceived;
};

}  // namespace corvane::platform
