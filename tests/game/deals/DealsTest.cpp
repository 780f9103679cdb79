/*
 * Tests which deals a player is offered, how long one runs, and how a purchase turns into a
 * reward. SetUp installs a one-time deal and two limited ones that compete for a single slot;
 * tests then drive DealSystem through level results, activations, clock skips or store grants. The
 * offers live in DealLiveOps, the player's side in dealsRecord. Trigger conditions and the banner
 * cache are checked on their own.
 */
#include "engine/support/Files.h"
#include "game/content/library/Content.h"
#include "game/core/monetization/Purchases.h"
#include "game/deals/Deals.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "support/LocalServices.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using namespace deals;

DealConfig Deal(std::uint8_t id, DealTypes type, std::string sku) {
    DealConfig deal;
    deal.id = id;
    deal.type = type;
    deal.mainSkuId = std::move(sku);
    deal.isActive = true;
    deal.rewardId = "gems_50";
    deal.placement = DealPlacementTypes::AfterLevel;
    deal.bannerUrl = "deals/banner.png";
    deal.iconUrl = "deals/icon.png";
    return deal;
}

struct Deals : testing::Test, Tracked {
    void SetUp() override {
        UseLocalServices();
        LogInAs("deals");
        auto& ops = *DealLiveOps::Me();
        ops.unlockCondition = {};
        ops.isFeatureActive = ops.isOTDActive = ops.isLTDActive = true;
        ops.maxActiveLTD = 1;
        // Ids are unique only within a type: 1 is used by both kinds, so a deal is known by its id
        // and type together.
        ops.deals = {Deal(1, DealTypes::OTD, "otd"), Deal(1, DealTypes::LTD, "ltd1"),
                     Deal(2, DealTypes::LTD, "ltd2")};
        ops.deals[0].failedAttempt = 3;
        economy::CurrencyManager::Me();
        economy::RewardController::Me();
    }

    static DealSystem& System() { return DealSystem::Me(); }
    static std::vector<DealId> NewDeals() {
        std::vector<DealId> ids;
        for (const auto* deal : System().GetNewDeals(DealPlacementTypes::AfterLevel)) {
            ids.push_back(deal->Id());
        }
        return ids;
    }
    static constexpr DealId otd{1, DealTypes::OTD}, ltd1{1, DealTypes::LTD},
        ltd2{2, DealTypes::LTD};
};

TEST_F(Deals, AOneTimeDealWaitsForExactlyThreeAttemptsAtTheFurthestLevel) {
    System().LevelFail();
    System().LevelFail();
    EXPECT_EQ(NewDeals(), (std::vector{ltd1}));
    System().LevelFail();
    // The limit of one slot counts limited deals only, so the one-time deal comes on top of ltd1
    // and ltd2 stays out.
    EXPECT_EQ(NewDeals(), (std::vector{otd, ltd1})) << "one-time deals first, within one slot";
    System().LevelFail();
    EXPECT_EQ(NewDeals(), (std::vector{ltd1})) << "the fourth attempt no longer matches";
    System().LevelWin();
    EXPECT_EQ(dealsRecord->levelFailCount, 0);
}

TEST_F(Deals, ARunningDealHoldsItsSlotUntilItsEndThenRestsForItsCooldown) {
    System().ActivateDeal(ltd1);
    const auto end = System().EndOf(ltd1);
    ASSERT_TRUE(end);
    Clock::Skip(3600);
    System().ActivateDeal(ltd1);
    EXPECT_EQ(System().EndOf(ltd1), end) << "showing it again keeps its end";
    EXPECT_TRUE(NewDeals().empty()) << "the only slot is taken";

    Clock::Skip(48 * 3600.0);
    // The clock now stands 49 hours after the activation. ltd1 has ended and is cooling down, so
    // ltd2 is listed. Being listed takes no slot, and ltd2 is never activated, so 24 hours later
    // ltd1 is back in front.
    EXPECT_EQ(NewDeals(), (std::vector{ltd2})) << "past its end it frees the slot";
    EXPECT_EQ(System().GetDealInfoFromPlayerProgress(ltd1)->status, DealPlayerStatus::Expired);
    Clock::Skip(24 * 3600.0);
    EXPECT_EQ(NewDeals(), (std::vector{ltd1})) << "after its cooldown it may come again";
}

TEST_F(Deals, APurchaseIsFoundByItsProductAndClaimsItsRewardWithItsMark) {
    // No screen is up and no deal was shown: the product alone says which deal was bought.
    EXPECT_TRUE(System().GrantPurchase("ltd2"));
    EXPECT_EQ(economy::CurrentReward::Instance().rewardId, "gems_50");
    EXPECT_EQ(System().GetDealInfoFromPlayerProgress(ltd2)->status, DealPlayerStatus::Purchased);

    EXPECT_FALSE(System().GrantPurchase("nobody's"));
    EXPECT_EQ(dealsRecord->dealStatus.size(), 1u) << "an unknown product marks nothing";
}

// The deal's screen opens its rewards when it hears of the purchase: once the store's grant around
// the deal's is written, and never for one that fails.
TEST_F(Deals, ItsScreenHearsOfAPurchaseOnlyOnceTheStoresGrantIsWritten) {
    DealLiveOps::Me()->deals.push_back(Deal(3, DealTypes::LTD, "deal_gem_feast"));
    std::vector<bool> heard;
    SignalManager::Subscribe<DealPurchaseComplete>(this, [&](const DealPurchaseComplete& told) {
        EXPECT_FALSE(persistence::LocalDataStore::Main().IsHoldingSaves());
        heard.push_back(told.purchaseSuccess);
    });
    const auto buy = [](bool isWritten) {
        // The deal's grant runs inside this outer transaction. If the throw unwinds it, the signal
        // must be dropped as well, even though Deliver has already returned true; on a normal
        // return the signal follows once the data is written.
        const persistence::Transaction store;
        EXPECT_TRUE(monetization::IAPCallbackReceiver::Deliver({.skuId = "deal_gem_feast"}));
        if (!isWritten) throw std::runtime_error("the purchase could not be kept");
    };
    EXPECT_THROW(buy(false), std::runtime_error);
    EXPECT_THAT(heard, testing::IsEmpty());
    buy(true);
    EXPECT_EQ(heard, std::vector{true});
}

TEST_F(Deals, ConditionsOnTheRestaurantAndTheLevelReached) {
    using Progress = level::LevelProgressManager;
    const unsigned world = Progress::GetLastUnlockedWorld();
    const unsigned restaurant = Progress::GetRestaurantIndex(Progress::GetLastUnlockedRestaurant());
    const int level = static_cast<int>(Progress::GetLevel(world, restaurant));
    // The code packs both numbers: the world plus 10, times 100, plus the restaurant. World 1 and
    // restaurant 2 give 1102, and 0 means no condition.
    const std::int64_t here = (world + 10) * 100 + restaurant;
    struct Case {
        std::int64_t restaurant;
        std::string level;
        bool valid;
    };
    // A single level fails while it is still ahead, and a range such as 5-7 fails at level 4 but
    // holds at 5. A leading dash gives just the upper end; an empty text, -1 or a word sets no
    // condition.
    for (const auto& [code, text, valid] : std::vector<Case>{
             {0, "-1", true},
             {here, "", true},
             {here + 1, "", false},
             {0, std::to_string(level), true},
             {0, std::to_string(level + 1), false},
             {0, Format("{0}-{1}", level, level + 2), true},
             {0, Format("{0}-{1}", level + 1, level + 2), false},
             {0, Format("-{0}", level), true},
             {0, "soon", true},
         }) {
        DealConfig deal = Deal(9, DealTypes::OTD, "any");
        deal.triggerRestaurant = code;
        deal.level = text;
        EXPECT_EQ(IsValid(deal), valid) << code << " " << text;
    }
    DealConfig malformed = Deal(9, DealTypes::OTD, "any");
    // 950 splits into 9 and 50, and 9 lies below the 10 added to every world. The refusal stays
    // with the deal itself, so putting the restaurant back to 0 does not revive it; the loop above
    // builds a new deal for each case.
    malformed.triggerRestaurant = 950;
    EXPECT_FALSE(IsValid(malformed));
    malformed.triggerRestaurant = 0;
    malformed.failedAttempt = 1;
    EXPECT_FALSE(IsValid(malformed)) << "a malformed restaurant switched the deal off";
}

TEST_F(Deals, ABannerLetGoOfLeavesMemoryAndIsReadAgainWhenNextShown) {
    const std::string url = "deals/banner.png";
    const std::string file = *content::CacheFile(DealImages::CacheName(url));
    ASSERT_TRUE(MakeFolder(file.substr(0, file.rfind('/'))));
    ASSERT_TRUE(WriteFile(file, Bitmap(300, 8, 0xff0000ff).EncodePng()));
    auto& images = DealImages::Me();
    const Ref<Sprite> banner = images.GetSprite(url);
    ASSERT_TRUE(banner);
    EXPECT_EQ(images.GetSprite(url), banner);
    images.Forget(url);
    // The sprite is checked after a Step, which lets its release take effect. The Ref held here
    // does not keep it alive and reads as false once it is gone; GetSprite then loads the file
    // again.
    Step();
    EXPECT_FALSE(banner);
    EXPECT_TRUE(images.GetSprite(url));
}

}  // namespace
}  // namespace corvane::test
