// What shows and sells the limited-time deal: its countdown, its icon and its popup.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/TimerView.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/boosters/screens/BoosterTexts.h"
#include "game/level/offers/PostBoosterLTD.h"
#include "game/level/offers/Rescue.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::level {

namespace {

using monetization::PriceOf;

const flow::Event kOpenDealEvent{"OpenBoosterDeal"};
const flow::State kDealState{"BoosterDeal"};

// The product under `originalPriceSkuId` is the one that the popup buys, so its price counts as
// the paid one and the other as the usual one. If either price cannot be read as a positive
// number, the percentage from the deal's own data is used, behind the caller's prefix.
std::string DiscountText(const PostBoosterLTDDataList& deal, const std::string& fallbackPrefix) {
    const auto percent =
        DiscountPercent(PriceOf(deal.originalPriceSkuId), PriceOf(deal.discountPriceSkuId));
    return percent ? core::Localize("DealDiscount", *percent)
                   : fallbackPrefix + deal.discountPercentage;
}

/// Counts down to the deal's end, and announces it.
class BoosterLTDTimerView : public TimerView {
    COMPONENT(BoosterLTDTimerView, TimerView)

    void OnEnable() override {
        // Without an open deal no timer is scheduled here, and the text stays as it is.
        if (!PostBoosterLTD::OpenDeal()) return;
        ScheduleTimer(PostBoosterLTD::EndDate());
        // Draws the time left right away instead of leaving the old text until the next tick.
        TimerTick(TimeRemaining(), 0);
    }

    void OnDisable() override { UnsubscribeTicks(); }

    void TimerTick(TimeSpan remaining, float /*progress*/) override {
        // A tick can arrive slightly past the end, and the text must not go negative.
        timerText->SetText(GetRemainingTimeIn2digit(std::max(0.0, remaining.TotalSeconds())));
    }

    void TimerEnd() override {
        TimerView::TimerEnd();
        PostBoosterLTD::CheckLTDEndTime();
        // The icon answers this by asking for the open deal again, the popup by closing.
        Fire<BoosterLTDTimerEndedSignal>();
    }
};
REGISTER(BoosterLTDTimerView);

/// Shown while the deal can be bought; a tap opens it.
class BoosterLTDIconView : public ui::UIWidget {
    COMPONENT(BoosterLTDIconView, UIWidget, boosterIcon, discountPercentageText, isForThisLoss)

    void OnInitialize() override {
        // These must be heard while it is hidden, too.
        SignalManager::Subscribe<TryRefreshingBoosterLTDUISignal>(this,
                                                                  &BoosterLTDIconView::Refresh);
        SignalManager::Subscribe<BoosterLTDTimerEndedSignal>(this, &BoosterLTDIconView::Refresh);
        SignalManager::Subscribe<OnLanguageChanged>(this, &BoosterLTDIconView::Refresh);
        PostBoosterLTD::CheckLTDEndTime();
        // The subscriptions report only later changes, so the first state has to be worked out
        // here.
        Refresh();
    }

    void Refresh() {
        const auto deal = PostBoosterLTD::OpenDeal();
        // The icon needs an open deal and a connection. With `isForThisLoss` the deal's booster
        // must also be the one that the current loss requires, so a deal for another booster stays
        // hidden there.
        const bool isShown = deal && NetworkUtility::IsInternetConnection() &&
                             (!isForThisLoss || deal->boosterType == GetRequiredBooster());
        Object()->SetActive(isShown);
        if (!isShown) return;
        boosterIcon->SetSprite(economy::BoosterIcon(deal->boosterType));
        discountPercentageText->SetText(DiscountText(*deal, ""));
    }

    void OnClicked() override {
        // The deal may have run out since the icon was last refreshed, so it is looked up again
        // before the popup opens.
        if (PostBoosterLTD::OpenDeal()) flow::Raise(*this, kOpenDealEvent);
    }

    Ref<Image> boosterIcon;
    Ref<Text> discountPercentageText;
    bool isForThisLoss = false;  ///< it shows only a deal that can rescue the running level
};
REGISTER(BoosterLTDIconView);

/// The pack, both prices and the button that buys it. It closes when the deal is over.
class BoosterLTDPopupView : public ui::UI {
    COMPONENT(BoosterLTDPopupView, UI, boosterIcon, boosterName, boosterCount, originalPriceText,
              discountPriceText, discountPercentageText, purchaseButton)

    void OnInitialize() override {
        // The popup keeps its own copy of the terms, so the product it shows, buys and compares in
        // the purchase result stays the same even if the deal ends meanwhile.
        deal = PostBoosterLTD::OpenDeal().value_or(PostBoosterLTDDataList{});
        // A booster type of None marks the lack of a deal. The widgets are then left unfilled and
        // the first Update closes the popup.
        isOver = deal.boosterType == BoosterTypes::None;
        if (isOver) return;
        boosterIcon->SetSprite(economy::BoosterIcon(deal.boosterType));
        boosterName->SetText(BoosterName(deal.boosterType));
        boosterCount->SetText(Format("x{0}", deal.BoosterCount()));
        originalPriceText->SetText(PriceOf(deal.originalPriceSkuId));
        discountPriceText->SetText(PriceOf(deal.discountPriceSkuId));
        discountPercentageText->SetText(DiscountText(deal, "-"));
    }

    void OnEnable() override {
        Subscribe<BoosterLTDTimerEndedSignal>([this] { isOver = true; });
        Subscribe(monetization::IAPCallbackSignal::Get(), &BoosterLTDPopupView::OnPurchaseResult);
    }

    void Update() override {
        // The timer and the purchase only set the flag, and closing happens here in one place,
        // whichever of them came first.
        if (isOver) flow::Close(kDealState);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != purchaseButton) return;
        Fire(analytics::CustomAWSAnalytics{
            "ui_button_click",
            {"ad_watch_revive_iap_tap", GetConsumingBoosterName(deal.boosterType)},
            {}});
        // This must be the same product that OnPurchaseResult and the delivery in
        // PostBoosterLTD.cpp look for.
        monetization::Buy(deal.originalPriceSkuId);
    }

    // Only shows the outcome and closes the popup. The boosters are handed out by the purchase
    // receiver in PostBoosterLTD.cpp, which does not depend on this popup being open.
    void OnPurchaseResult(const monetization::IAPCallback& result) {
        // Results for other products arrive here too and are ignored, as are those that WasOffline
        // picks out.
        if (result.skuId != deal.originalPriceSkuId || monetization::WasOffline(result)) return;
        monetization::ShowPurchaseResult(
            result.success, {this, [this, isBought = result.success] { isOver |= isBought; }});
    }

    Ref<Image> boosterIcon;
    Ref<Text> boosterName;
    Ref<Text> boosterCount;
    Ref<Text> originalPriceText;
    Ref<Text> discountPriceText;
    Ref<Text> discountPercentageText;
    Ref<ui::UIWidget> purchaseButton;
    PostBoosterLTDDataList deal;
    bool isOver = false;
};
REGISTER(BoosterLTDPopupView);

}  // namespace

}  // namespace corvane::level
