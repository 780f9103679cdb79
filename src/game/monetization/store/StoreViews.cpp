/*
 * Fills the store's cards and carries out their purchases and video rewards. A pack card keeps its
 * details from Init and passes them to BuyPack on a tap, which hands real-money packs to Buy and
 * settles gem packs here. Video cards keep only a reward type and build a new StoreAdsDataHandler
 * whenever they need the state of the ads, so Init must set the type before the first refresh.
 * Rewards are granted through callbacks and signals rather than by the cards themselves.
 */
#include "game/monetization/store/StoreViews.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/TimeText.h"
#include "game/economy/public/CurrentReward.h"
#include "game/monetization/ads/AdsController.h"
#include "game/monetization/placements/Placements.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::monetization {

using namespace economy;

REGISTER(IAPPackView);
REGISTER(IAPVideoAdsUI);

namespace {

// The two enums are matched by the names of their values; a currency without a namesake becomes
// RewardType::None.
Reward AsReward(const IAPItem& currency) {
    return {.type = ParseEnum<RewardType>(EnumName(currency.iD)).value_or(RewardType::None),
            .Quantity = currency.count};
}

Ref<Sprite> PackIcon(const IAPDetails& pack) {
    const auto drawn = Resources::Load<Sprite>("packs/" + pack.bundleIcon);
    // The packs are drawn with the coin that all worlds share.
    const bool hasOwnCoin =
        pack.currency.iD == IAPItemType::GrindCurrency && economy::HasWorldWallets();
    return drawn && !hasOwnCoin ? drawn : RewardIcon(AsReward(pack.currency));
}

// Only whole hours are told in hours: 120 becomes 2 hours, while 90 stays 90 minutes.
std::string ShortDuration(int minutes) {
    constexpr int kMinutesPerHour = 60;
    return minutes % kMinutesPerHour == 0 ? core::Localize("StoreHours", minutes / kMinutesPerHour)
                                          : core::Localize("StoreMinutes", minutes);
}

void ReportCashPurchase(int cash, std::uint32_t gems) {
    const auto here = analytics::Whereabouts::Current();
    Fire(analytics::CustomCurrencyAnalyticsValues{
        CurrencyTypes::CashCurrency,
        {"CurrencyConv", "Gems"},
        {cash, here.WorldId(), here.RestaurantId(), here.level, gems}});
    auto metrics = here.After({{"AmountOfCashPurchased", cash}, {"AmountOfGemsSpent", gems}});
    metrics.emplace_back("CashBalance", economy::Balance(CurrencyTypes::CashCurrency));
    analytics::SendFirebaseEvent("CashPurchase", {{"SourceFrom", "StoreValue"}}, metrics);
}

// False covers both a pack without a gem price and a payment that fails; BuyPack shows either as a
// failed purchase. The reward callback holds its own copy of the goods.
bool BuyWithGems(const IAPDetails& pack) {
    const auto gems = pack.GemPrice();
    if (!gems) return false;
    const Reward goods = AsReward(pack.currency);
    const std::string name = pack.inGameName.empty() ? pack.itemId : pack.inGameName;
    const bool isPaid = economy::Spend({.currencies = {Gems(*gems)},
                                        .source = "buy_" + name,
                                        .itemPurchased = name,
                                        .Success = [goods] { Fire(DynamicRewardSignal{goods}); },
                                        .openStoreOnFailure = false});
    if (isPaid && goods.type == RewardType::CashCurrency) ReportCashPurchase(goods.Quantity, *gems);
    return isPaid;
}

/// The way to the offerwall.
class IAPOfferwallWidget : public AdsUIController {
    COMPONENT(IAPOfferwallWidget, AdsUIController)

    void UpdateUI() override { ShowAvailable(OfferwallAdsController::Me().IsAdsAvailable()); }

    void OnClickWatchAd() override {
        OfferwallAdsController& offerwall = OfferwallAdsController::Me();
        if (!offerwall.IsAdsAvailable()) return ShowTooltip(core::Localize("AdsNoneAvailable"));
        offerwall.ShowAd();
    }
};

REGISTER(IAPOfferwallWidget);

}  // namespace

void BuyPack(const IAPDetails& pack) {
    // Money purchases finish later, so their result comes to IAPUi through IAPCallbackSignal.
    if (pack.purchasingType == PurchasingType::RealMoney) return Buy(pack.itemId);
    ShowPurchaseResult(BuyWithGems(pack));
}

// Meant for a newly created card: lines are only ever added, so a second call would repeat them.
// The details are copied because a tap needs them later.
void IAPPackView::Init(const IAPDetails& pack) {
    details = pack;
    Object()->SetName(details.itemId);
    packIcon->SetSprite(PackIcon(details));
    price->SetText(details.PriceText());
    currencyIcon->SetActive(details.purchasingType != PurchasingType::RealMoney);
    if (bundleTitle) bundleTitle->SetText(details.Title());
    // A template with a tag needs tagText too, as only tag is checked.
    if (tag) {
        tag->SetActive(!details.tag.empty());
        tagText->SetText(core::Localize(details.tag));
    }

    // The currency count goes into amount where the template has one; otherwise it becomes a line,
    // unless it is zero.
    if (amount) {
        amount->SetText(Format("{0:n0}", details.currency.count));
    } else if (details.currency.count > 0) {
        AddLine(RewardPieceIcon(AsReward(details.currency)),
                Format("x{0}", details.currency.count));
    }
    for (const IAPItem& item : details.boosters) {
        if (item.AsBooster()) AddLine(BoosterIcon(*item.AsBooster()), Format("x{0}", item.count));
    }
    // The quantity is in minutes, as ShortDuration expects; zero adds no line.
    const Reward lives{.type = RewardType::LifeInfinite,
                       .Quantity = details.UnlimitedLivesDuration()};
    if (lives.Quantity > 0) AddLine(RewardIcon(lives), ShortDuration(lives.Quantity));
}

void IAPPackView::AddLine(Ref<Sprite> icon, const std::string& text) {
    const Ref<GameObject> line = lineTemplate.Instantiate(itemsParent);
    line->GetComponentInChildren<Image>()->SetSprite(icon);
    line->GetComponentInChildren<Text>()->SetText(text);
}

void IAPVideoAdsUI::Init(RewardType type) {
    rewardType = type;
    // Needs an offer for the type, as value() throws without one; StockAds checks IsOffered before
    // it calls this. The reward list must not be empty, since its first entry is shown.
    const AdsCategoryData offer = StoreAdsDataHandler(type).offer.value();
    const Reward reward = economy::RewardsOf(offer.rewardId).front();
    Object()->SetName(offer.adPlacement);
    rewardIcon->SetSprite(RewardIcon(reward));
    rewardCount->SetText(ToString(reward.Quantity));
    UpdateUI();
}

void IAPVideoAdsUI::UpdateUI() {
    const StoreAdsDataHandler ads(rewardType);
    ShowAvailable(ads.CanShowNextAds());
    timerTxt->SetText(ads.IsUnderCooldown()
                          ? GetRemainingTimeIn2digit(ads.TimeToNextAd().TotalSeconds())
                          : core::Localize("FreeBtn"));
}

void IAPVideoAdsUI::OnClickWatchAd() {
    const StoreAdsDataHandler ads(rewardType);
    // The wait is explained before other reasons; the time comes from the label that UpdateUI last
    // wrote.
    if (ads.IsUnderCooldown()) {
        return ShowTooltip(Replace(core::Localize("NewAdText"), "MM:SS", timerTxt->GetText()));
    }
    if (!ads.CanShowNextAds()) return ShowTooltip(core::Localize("AdsNoneAvailable"));

    const char* slot = rewardType == RewardType::GrindCurrency ? "coin_ad_{0}" : "gem_ad_{0}";
    Fire(analytics::ButtonClickValues{
        {kStoreAdRewardMode, "full_store", Format(slot, ads.offer->inAppAdsPosition)}, {}});
    const CurrentReward claim{.rewardId = ads.offer->rewardId,
                              .source = "claim_ads_reward",
                              .extraValues = kStoreAdRewardMode};
    // The claim is captured by value, since the local one is gone once this method returns.
    ads.Watch([claim] { ClaimRewards(claim); }, {this, &IAPVideoAdsUI::OnAdOver});
}

void IAPVideoAdsUI::OnAdOver(bool wasRewarded) {
    // Refreshes even without a reward; only a rewarded video goes on to raise the event.
    UpdateUI();
    if (wasRewarded) flow::Raise(*this, kShowRewardsEvent);
}

}  // namespace corvane::monetization
