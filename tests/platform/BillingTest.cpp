#include "platform/billing/Billing.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"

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
    Billing french;
    french.Initialize({{"chest", "Chest", 1999.5}}, "fr");
    EXPECT_EQ(french.Find("chest")->localizedPriceString, "1\u00a0999,50\u00a0$US");
    Billing spanish;
    spanish.Initialize({{"chest", "Chest", 1999.5}}, "es");
    EXPECT_EQ(spanish.Find("chest")->localizedPriceString, "1999,50\u00a0US$");
}

}  // namespace
}  // namespace corvane::platform
