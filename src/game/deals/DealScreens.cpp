// The deal's screen, and the icons of running limited-time deals on the map's HUD.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIGenericPopup.h"
#include "game/core/ui/UIWidget.h"
#include "game/deals/Deals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"

namespace corvane::deals {

namespace {

/// A countdown to a running deal's end, with a tick twice a second and a call at the end.
int StartCountdown(DealId deal, core::TimerTickDelegate tick, Action<> end) {
    // Only an active limited-time deal has an end. For any other the result is 0, the id that
    // StopCountdown reads as no timer, so callers can store it without a check.
    const auto at = DealSystem::Me().EndOf(deal);
    if (!at) return 0;
    return core::Timer::Me().Schedule({.endTime = *at,
                                       .tickEvent = std::move(tick),
                                       .completeEvent = std::move(end),
                                       .tag = Format("{0}_{1}", deal.type, deal.id)});
}

// The id is set to 0 before the timer is removed, so a second call does nothing. The end call and
// OnDestroy can therefore both use it.
void StopCountdown(int& id) {
    if (std::exchange(id, 0) != 0) core::Timer::Me().Remove(id);
}

// A tick that comes after the end would give a negative time; it is shown as zero.
std::string Countdown(TimeSpan remaining) {
    return core::GetRemainingTimeIn2digit(std::max(remaining.TotalSeconds(), 0.0));
}

}  // namespace

/// One deal: its banner, what it holds, its price and, for a limited-time deal, its countdown.
/// Showing it starts the deal; turning a one-time deal down asks first.
class DealScreenUI : public ui::UI {
    COMPONENT(DealScreenUI, UI, dealButton, closeButton, bannerIconWidget, timerWidget, priceText,
              nameText, contents, contentItem, defaultPrice)

    void OnInitialize() override {
        auto& system = DealSystem::Me();
        // GetDeal takes the deal out of the queue, so it is asked once per screen. With nothing
        // waiting, or a deal gone from the remote list, the screen closes before anything is
        // activated or counted as shown.
        const auto next = system.GetDeal();
        const DealConfig* config = next ? system.GetDealConfig(*next) : nullptr;
        if (!config) {
            flow::Close(*this);
            return;
        }
        // The screen works from its own copy, so OnDestroy and the purchase handlers need no
        // pointer into the remote list.
        deal = *config;
        system.shownDeal = deal.Id();
        ++system.shownThisRun;
        // Comes before the countdown and the signal: EndOf gives no end until the deal is active,
        // and the HUD icons list active deals only. A deal reopened from its icon is already
        // active and keeps its first start time.
        system.ActivateDeal(deal.Id());
        const bool isLimited = deal.type == DealTypes::LTD;
        if (isLimited) {
            // At the end only the timer id is cleared; the screen stays open.
            countdown = StartCountdown(
                deal.Id(),
                {this,
                 [this](TimeSpan remaining, float) {
                     timerWidget->SetText(core::Localize("DealsEndsIn", Countdown(remaining)));
                 }},
                {this, [this] { StopCountdown(countdown); }});
            Fire<DealShownSignal>();
        }
        Fire(analytics::CustomAWSAnalytics{"pop_up", {EnumName(deal.type), deal.GetSkuID()}, {}});
        const std::string price = monetization::PriceOf(deal.GetSkuID());
        priceText->SetText(price.empty() ? defaultPrice : price);
        timerWidget->Object()->SetActive(isLimited);
        nameText->SetText(core::LocalizeOr(Format("DealsName_{0}_{1}", deal.type, deal.id), ""));
        // Without a decoded picture the widget keeps what it already shows.
        if (const auto banner = DealImages::Me().GetSprite(deal.bannerUrl)) {
            bannerIconWidget->SetSprite(banner);
        }
        // What the price buys is shown before the player pays.
        for (const economy::Reward& reward : economy::RewardsOf(deal.rewardId)) {
            economy::ShowRewardLook(*contentItem.Instantiate(contents), reward);
        }
    }

    void OnEnable() override {
        Subscribe(monetization::IAPCallbackSignal::Get(), &DealScreenUI::OnStoreAnswer);
        Subscribe<DealPurchaseComplete>(&DealScreenUI::OnPurchaseComplete);
        // The back button goes the way of the close button, so a one-time deal asks here too.
        flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, [this] {
                                                                     AskToClose();
                                                                     return true;
                                                                 }});
    }

    void OnDestroy() override {
        StopCountdown(countdown);
        // The question is marked to outlive scene loads, so it could stay behind if the screen did
        // not take it away.
        CloseQuestion();
        auto& system = DealSystem::Me();
        // Clears the mark only while it still names this deal; a screen opened since may have set
        // its own.
        if (system.shownDeal == deal.Id()) system.shownDeal.reset();
        DealImages::Me().Forget(deal.bannerUrl);
        UI::OnDestroy();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Once bought, the screen is on its way out, and a late tap must neither buy again nor ask
        // about turning the deal down.
        if (isBought) return;
        if (widget == closeButton) AskToClose();
        if (widget == dealButton) Buy();
    }

    /// Asks the network first; a second tap waits for its answer.
    void Buy() {
        const auto network = core::NetworkUtility::Instance();
        if (isTapInProgress || !network) return;
        // Raised before the network is asked, so that even an answer given at once finds the flag
        // set and clears it.
        isTapInProgress = true;
        network->ForceCheckIfConnectedToInternetAndCallback({this, &DealScreenUI::OnOnlineCheck});
    }

    void OnOnlineCheck(bool isOnline) {
        // Cleared on either answer, so a player who was offline can tap again.
        isTapInProgress = false;
        if (isOnline) return monetization::Buy(deal.GetSkuID());
        Fire(core::OpenNoInternetPopup{
            {.header = core::LocalizeOr("NoInternetText2", "No Internet"),
             .message = core::LocalizeOr("DealsNoInternet", "Please turn on the internet")}});
    }

    void OnStoreAnswer(const monetization::IAPCallback& result) {
        // Speaks only of a failure of this deal's own product, and leaves out offline ones. A
        // success is handled in OnPurchaseComplete, whose signal is sent once the purchase is
        // saved.
        if (result.skuId == deal.GetSkuID() && !result.success &&
            !monetization::WasOffline(result)) {
            monetization::ShowPurchaseResult(false);
        }
    }

    void OnPurchaseComplete(const DealPurchaseComplete& result) {
        // The signal carries no deal when its product belongs to none; that compares unequal to
        // this one and is passed over.
        if (!result.purchaseSuccess || result.deal != deal.Id()) return;
        isBought = true;
        flow::Close(*this);
        // For the map the deal was opened from: a store opened meanwhile shows first, and the
        // rewards come over the map once it closes.
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            // Without a map nothing is raised, and the reward waits on the pending list.
            map->Raise(economy::kShowRewardsEvent);
        }
    }

    /// A one-time deal asks before it goes for good; a second ask takes the question away.
    void AskToClose() {
        // Closing a limited-time deal does not end it: it stays active, and its icon on the HUD
        // can open it again.
        if (deal.type != DealTypes::OTD) {
            ++DealSystem::Me().declinedThisRun;
            flow::Close(*this);
            return;
        }
        if (question && question->IsOpen()) return CloseQuestion();
        question = Template<ui::UIGenericPopup>("GenericPopup").Instantiate();
        DontDestroyOnLoad(question);
        question->Init({.header = core::LocalizeOr("LTDOTDTitle1", "Are You Sure?"),
                        .message = core::LocalizeOr("LTDOTDText1",
                                                    "Do you want to turn down this One Time Deal?"),
                        .onYes = {this, &DealScreenUI::TurnDown},
                        .onNo = [] {}},
                       [] {});
        question->SetSubMessage(
            core::LocalizeOr("LTDOTDText2", "You can never claim this deal again"));
        question->SetButtonTexts(core::LocalizeOr("YesBtn", "Yes"),
                                 core::LocalizeOr("NoBtn", "No"));
        Fire(analytics::CustomAWSAnalytics{
            "pop_up", {"iap_cancel_confirmation", deal.GetSkuID()}, {}});
    }

    // Reached only through the question's Yes, and so only for a one-time deal: AskToClose has
    // closed the other types before it asks.
    void TurnDown() {
        auto& system = DealSystem::Me();
        system.CancelOTD(deal.id);
        ++system.declinedThisRun;
        flow::Close(kDealState);
    }

    // Does nothing when no question was asked, so OnDestroy can call it in every case.
    void CloseQuestion() {
        if (question) question->Close();
        question = nullptr;
    }

    Ref<ui::UIWidget> dealButton;
    Ref<ui::UIWidget> closeButton;
    Ref<Image> bannerIconWidget;
    Ref<Text> timerWidget;
    Ref<Text> priceText;
    Ref<Text> nameText;
    Ref<GameObject> contents;
    Template<> contentItem;
    // Shown when PriceOf gives an empty text.
    std::string defaultPrice = "$1.99";
    DealConfig deal;
    Ref<ui::UIGenericPopup> question;
    // Timer id, 0 while none runs.
    int countdown = 0;
    bool isTapInProgress = false;
    bool isBought = false;
};
REGISTER(DealScreenUI);

/// A running limited-time deal on the map's HUD: its icon and its countdown. A tap opens it.
class DealIcon : public ui::UIWidget {
    COMPONENT(DealIcon, UIWidget, position, iconImage, timerText)

    void OnInitialize() override {
        // Refresh may switch this object off, and these signals are what brings it back when a
        // deal starts or a place frees up.
        SignalManager::Subscribe<DealShownSignal>(this, &DealIcon::Refresh);
        SignalManager::Subscribe<DealPurchaseComplete>(this, &DealIcon::Refresh);
        SignalManager::Subscribe<DealExpireSignal>(this, &DealIcon::Refresh);
        Refresh();
    }

    void OnDestroy() override {
        StopCountdown(countdown);
        UIWidget::OnDestroy();
    }

    void Refresh() {
        // The deal at this position may have changed, so the old timer goes first; otherwise it
        // would go on writing into the same text.
        StopCountdown(countdown);
        const auto running = DealSystem::Me().GetEligiblePlayerActiveDeals();
        // Each icon shows one place in the list. With one deal running, the icon at position 0
        // shows it and the icon at position 1 hides.
        const bool isShown = position < std::ssize(running);
        Object()->SetActive(isShown);
        if (!isShown) return;
        const DealConfig& config = *running[position];
        deal = config.Id();
        iconImage->SetSprite(DealImages::Me().GetSprite(config.iconUrl));
        countdown = StartCountdown(
            deal,
            {this, [this](TimeSpan remaining, float) { timerText->SetText(Countdown(remaining)); }},
            {this, [this] {
                 // The signal makes the icons read the list again, this one included, so the deals
                 // behind the expired one move up a place.
                 StopCountdown(countdown);
                 Fire(DealExpireSignal{deal});
             }});
    }

    void OnClicked() override {
        // Must come before the event: the screen that opens takes whatever deal stands first in
        // the queue.
        DealSystem::Me().DealHUDIconClicked(deal);
        flow::Raise(*this, kOpenEvent);
    }

    // Place in the list of GetEligiblePlayerActiveDeals, counted from 0.
    int position = 0;
    Ref<Image> iconImage;
    Ref<Text> timerText;
    DealId deal;
    int countdown = 0;
};
REGISTER(DealIcon);

}  // namespace corvane::deals
