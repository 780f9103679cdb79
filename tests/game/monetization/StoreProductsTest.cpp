/*
 * Checks that the product catalogue joins the products of its own configuration with those of a
 * feature's StoreProducts asset, and which entry holds when both name one id. The test swaps in a
 * small content folder first, then asks IAPData for ids, feature and price.
 */
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/monetization/iap/IAPData.h"
#include "support/Scene.h"

namespace corvane::monetization {
namespace {

TEST(StoreProductsTest, AFeatureSellsFromItsOwnContentAndTheCatalogueWinsOnAClash) {
    // The real folder's path is taken once, before UseContent runs; a file that cannot be read
    // there throws at value().
    const auto shipped = [real = Paths::Content()](const std::string& path) {
        return ReadFile(real + "/" + path).value();
    };
    test::UseContent({
        {"persistence/AWS/AWSConfig.json", shipped("persistence/AWS/AWSConfig.json")},
        {"persistence/FirebaseSO/ModuleVersions.json",
         shipped("persistence/FirebaseSO/ModuleVersions.json")},
        {"monetization/ConfigSOs/IAP/IAPData.json",
         R"({"$type": "ConfigDataAsset", "module": "IAP"})"},
        {"monetization/Configs/IAP/config.json", R"({"skuIds": [
            {"feature": "Deals", "androidSKUId": "deal_1", "defaultPrice": "$1.99"}]})"},
        {"piggybank/PiggyBankProducts.json", R"({"$type": "StoreProducts", "skuIds": [
            {"feature": "PiggyBank", "androidSKUId": "piggy_1", "defaultPrice": "$2.99"},
            {"feature": "PiggyBank", "androidSKUId": "deal_1", "defaultPrice": "$9.99"}]})"},
    });
    const IAPData& catalog = IAPData::Get();
    // Both lists name deal_1: Deals at $1.99 and PiggyBank at $9.99. The configuration's entry
    // holds, so PiggyBank keeps piggy_1 alone.
    EXPECT_THAT(catalog.GetSkuIdsForFeature(Feature::PiggyBank), testing::ElementsAre("piggy_1"));
    EXPECT_EQ(catalog.GetFeatureForSkuID("deal_1"), Feature::Deals);
    EXPECT_FLOAT_EQ(catalog.DollarPrice("piggy_1"), 2.99F);
    EXPECT_TRUE(std::ranges::count(catalog.ProductIds(), "piggy_1"));
}

}  // namespace
}  // namespace corvane::monetization
