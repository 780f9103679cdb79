/*
 * Checks how the store writes its prices and when it hands over a purchase. The price test sets up
 * a new store for each language and compares the finished text. The payment test takes the place
 * of the disk with a queue of its own, so that it decides when a write happens, and follows one
 * purchase from the payment sheet to its delivery.
 */
#include "platform/billing/Billing.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/signals/SignalManager.h"
#include "engine/support/Files.h"
#include "platform/device/Device.h"
#include "platform/simulation/Simulation.h"
#include "support/Scene.h"

namespace corvane::platform {
namespace {

// A store writes its prices as the player's language writes them, in the account's currency.
TEST(Billing, WritesPricesAsTheLanguageDoes) {
    Device::UseReferenceDevice();  // in the United States, so in dollars
    const std::pair<const char*, const char*> prices[] = {
        {"en", "$4.99"},         {"fr", "4,99\u00a0$US"}, {"de", "4,99\u00a0$"},
        {"es", "4,99\u00a0US$"}, {"it", "4,99\u00a0USD"}, {"pt", "US$\u00a04,99"},
        {"ru", "4,99\u00a0$"},   {"ja", "$4.99"},         {"ko", "US$4.99"},
        {"xx", "$4.99"},
    };
    for (const auto& [language, price] : prices) {
        Billing store;
        store.Initialize({{"gems", "Gems", 4.99}, {"chest", "Chest", 1999.5}}, language);
        ASSERT_NE(store.Find("gems"), nullptr);
        EXPECT_EQ(store.Find("gems")->localizedPriceString, price) << language;
        EXPECT_EQ(store.Find("gems")->isoCurrencyCode, "USD");
    }
    // 1999.5 shows grouping and the padding to two decimals: French parts the thousands with a
    // no-break space, while Spanish leaves a number of four digits whole.
    Billing french;
    french.Initialize({{"chest", "Chest", 1999.5}}, "fr");
    EXPECT_EQ(french.Find("chest")->localizedPriceString, "1\u00a0999,50\u00a0$US");
    Billing spanish;
    spanish.Initialize({{"chest", "Chest", 1999.5}}, "es");
    EXPECT_EQ(spanish.Find("chest")->localizedPriceString, "1999,50\u00a0US$");
}

// A payment is delivered once its list of purchases is on the disk, on whichever frame that is:
// no frame waits for a disk that is far behind.
TEST(Billing, APaymentWaitsForItsListOnTheDiskWithoutHoldingAFrame) {
    struct Player : engine::Tracked {
        std::optional<SheetRequest> sheet;
        std::vector<std::string> paid;
    } player;
    engine::SignalManager::Subscribe<SheetRequest>(
        &player, [&](const SheetRequest& request) { player.sheet = request; });
    std::vector<std::function<void()>> behind;
    bool didFrameWait = false;
    // The first function only queues a write; the second, for a caller that must wait, drains the
    // queue and notes that it was called. The exchange empties the queue before the writes run, so
    // one that queues another does not disturb the loop.
    engine::SetWritesBehind(
        [&](std::function<void()> write) { behind.push_back(std::move(write)); },
        [&] {
            didFrameWait = true;
            for (const auto& write : std::exchange(behind, {})) write();
        });
    Billing store;
    store.Initialize({{"gems", "Gems", 4.99}});
    store.purchased.Add(
        &player, [&](const Purchase& purchase) { player.paid.push_back(purchase.productId); });
    store.InitiatePurchase(*store.Find("gems"), "");
    test::Step();
    ASSERT_TRUE(player.sheet);
    player.sheet->onAnswer("btnPay");
    // The player has paid, but the write still sits in the queue, so nothing may be delivered
    // however many frames pass.
    test::RunFor(2);
    EXPECT_TRUE(player.paid.empty()) << "delivered before its list was written";
    EXPECT_FALSE(didFrameWait);
    ASSERT_FALSE(behind.empty());
    for (const auto& write : std::exchange(behind, {})) write();
    test::Step();
    EXPECT_EQ(player.paid, std::vector<std::string>{"gems"});
    EXPECT_FALSE(didFrameWait);
    // The functions above refer to locals of this test, so they are taken out before those go.
    engine::SetWritesBehind({}, {});
}

}  // namespace
}  // namespace corvane::platform
