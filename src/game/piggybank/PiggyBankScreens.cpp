// The bank's screens: the panel after a won level, the popup that breaks it, its info screen, its
// icon on the map's HUD and its countdown.

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/signals/PopupSignals.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/economy/public/CurrentReward.h"
#include "game/piggybank/PiggyBank.h"
#include "game/piggybank/public/PiggyBankSignals.h"

namespace corvane::piggybank {

namespace {

// The win panel's own routine ends it by closing this state. The popup's state below is also asked
// about, to learn whether that popup is active.
const flow::State kCollectionState{"PiggyBankCollection"};
const flow::State kPopupState{"PiggyBank"};

std::string Amount(float value) { return Format("{0}", value); }

/// The fill bar: the minimum always sits at `minimumPercent`, the capacity at 100.
float SliderProgressFor(std::uint32_t value, float minimumPercent) {
    // Two straight pieces meet at the minimum. With a minimum of 100, a maximum of 500 and 40
    // percent, 50 gems give 40 / 100 * 50 = 20, 100 give 40, and 300 give 40 + 60 / 400 * 200 =
    // 70. Above the capacity the result is held at 100.
    const auto& bank = PiggyBankController::Me().PBDataAccessor;
    const float min = bank.MinAmount(), max = bank.MaxAmount(), v = float(value);
    // A minimum of zero would divide by zero, so an empty bank then sits at the minimum's mark.
    if (v <= min) return min > 0 ? minimumPercent / min * v : minimumPercent;
    // With no span between the limits there is nothing to divide by; whatever lies above the
    // minimum counts as full.
    if (max <= min) return 100;
    return std::min(minimumPercent + (100 - minimumPercent) / (max - min) * (v - min), 100.f);
}

void ShowLimits(Text& minText, Text& maxText) {
    const auto& bank = PiggyBankController::Me().PBDataAccessor;
    minText.SetText(Amount(bank.MinAmount()));
    maxText.SetText(Amount(bank.MaxAmount()));
}

}  // namespace

/// After a won level: the gems that its coins dropped into the bank, as its count rises from the
/// old total to the new.
class PiggyBankLevelWinScreenUI : public ui::UI {
    COMPONENT(PiggyBankLevelWinScreenUI, UI, progressSlider, minimumValueSliderPercentage,
              txtCurrencyCount, txtMinValue, txtMaxValue, skipButtonTap, gemCollectionAudio,
              minMilestoneReachedAudio, introSeconds, countSeconds, animationTime)

    void OnInitialize() override {
        auto& controller = PiggyBankController::Me();
        // The bank already holds the new gems when this opens, so the count has to start from the
        // total kept from before the win.
        previousCount = controller.heldBeforeLastWin;
        progressSlider->SetRange(0, 100);
        ShowLimits(*txtMinValue, *txtMaxValue);
        Show(previousCount);
        StartRoutine(Present());
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Only raises a flag. The routine reads it between steps, so a tap takes effect once the
        // current wait is over, and a tap during the intro skips the whole count.
        if (widget == skipButtonTap) isSkipped = true;
    }

    void Show(std::uint32_t value) {
        const auto& bank = PiggyBankController::Me().PBDataAccessor;
        // The bank's own text describes what it holds now, not the value being counted, so below
        // the capacity the passing value is written out as a plain number.
        txtCurrencyCount->SetText(float(value) < bank.MaxAmount()
                                      ? std::to_string(value)
                                      : bank.GetCurrencyDataBasedOnState());
        progressSlider->SetValue(SliderProgressFor(value, minimumValueSliderPercentage));
    }

    Routine Present() {
        co_await Seconds(introSeconds);
        gemCollectionAudio->SetActive(true);
        const auto& bank = PiggyBankController::Me().PBDataAccessor;
        const std::uint32_t total = bank.CurrencyCollected();
        // One step per gem, and at least one, so that a win that added nothing does not divide by
        // zero below.
        const std::uint32_t steps = std::max<std::uint32_t>(total - previousCount, 1);
        const float min = bank.MinAmount();
        for (std::uint32_t i = 1; i <= steps && !isSkipped; ++i) {
            // Going from 120 to 125 takes five steps: 120 + 5 * 1 / 5 = 121, then 122, and so on
            // to 125. With a count time of 1.2 seconds each step lasts 0.24, so the whole count
            // takes the same time however many gems came in.
            const std::uint32_t value = previousCount + (total - previousCount) * i / steps;
            Show(value);
            // Exact comparison works because the count passes through each whole number. A count
            // that began above the minimum does not play the sound, nor does one skipped before
            // reaching it.
            if (float(value) == min) minMilestoneReachedAudio->SetActive(true);
            co_await Seconds(countSeconds / float(steps));
        }
        // Brings a skipped count straight to its end; after a full count it shows the same value
        // again.
        Show(total);
        // Leaves the final total readable for a moment, unless the player has asked to move on.
        if (!isSkipped) co_await Seconds(animationTime);
        flow::Close(kCollectionState);
    }

    Ref<Slider> progressSlider;
    // Where the minimum sits on the bar, in percent of its length, whatever the bank's real limits
    // are.
    float minimumValueSliderPercentage = 40;
    Ref<Text> txtCurrencyCount;
    Ref<Text> txtMinValue;
    Ref<Text> txtMaxValue;
    Ref<ui::UIWidget> skipButtonTap;
    Ref<GameObject> gemCollectionAudio;
    Ref<GameObject> minMilestoneReachedAudio;
    float introSeconds = 0.5f;
    float countSeconds = 1.2f;
    float animationTime = 1.2f;
    std::uint32_t previousCount = 0;
    bool isSkipped = false;
};
REGISTER(PiggyBankLevelWinScreenUI);

/// The popup: how full the bank is, and its price once it can be broken.
class PiggyBankScreenUI : public ui::UI {
    COMPONENT(PiggyBankScreenUI, UI, progressSlider, minimumValueSliderPercentage, txtCurrencyCount,
              txtMinValue, txtMaxValue, closeButton, infoButton, breakButton, imgBreakGrey,
              priceTag, strikedOut, txtStrikedOutPrice, discountBadge, txtDiscountTag, timerText,
              breakLook, breakSeconds, defaultPrice, loadingScreen, NoInternetPopupHeader,
              NoInternetPopupDesc)

    void OnInitialize() override {
        progressSlider->SetRange(0, 100);
        Fire(analytics::CustomAWSAnalytics{"pop_up", {kScreenName}, {}});
        UpdateUI();
    }

    void OnEnable() override {
        // The store's answer and the bank's own completion signal are separate, and both are
        // needed: the first ends the purchase, the second starts the break or gives the popup
        // back.
        Subscribe(monetization::IAPCallbackSignal::Get(), &PiggyBankScreenUI::OnStoreAnswer);
        Subscribe<PiggyBankPurchaseComplete>(&PiggyBankScreenUI::OnPurchaseComplete);
        Subscribe<PiggyBankTimerEventSignal>(&PiggyBankScreenUI::OnTimerEvent);
        Subscribe<OnLanguageChanged>(&PiggyBankScreenUI::UpdateUI);
        // Once the break is under way the popup stays until it hands over to its reward.
        flow::BackButtonManager::AddSelfBackButtonHandler(
            this,
            {this, [this] { return isPurchasing || isBroken || loadingScreen->IsActiveSelf(); }});
    }

    void OnDestroy() override {
        // BeginPurchase must be matched by EndPurchase even if the popup goes before the store has
        // answered. After an answer the flag is already down, so it is not ended twice.
        if (isPurchasing) PiggyBankController::Me().EndPurchase();
        // Gone with no popup to come, the wallet shows what it holds; once broken, the popup
        // counts the gems in.
        if (!isBroken) economy::ReleaseShownBalance();
        UI::OnDestroy();
    }

    void UpdateUI() {
        const auto& bank = PiggyBankController::Me().PBDataAccessor;
        progressSlider->SetValue(
            SliderProgressFor(bank.CurrencyCollected(), minimumValueSliderPercentage));
        ShowLimits(*txtMinValue, *txtMaxValue);
        txtCurrencyCount->SetText(bank.GetCurrencyDataBasedOnState());
        // Reaching the minimum is not enough: an empty bank has nothing to sell, so it stays
        // closed to breaking.
        const bool breakable = bank.PiggyBankBreakable() && !bank.PiggyBankEmpty();
        breakButton->SetState(breakable ? ui::WidgetState::INTERACTIVE
                                        : ui::WidgetState::NOT_INTERACTIVE);
        imgBreakGrey->SetActive(!breakable);
        priceTag->Object()->SetActive(breakable);
        // The discount is tied to breakable, so no badge or struck-out price appears beside a grey
        // button.
        const bool discounted = breakable && bank.ShouldShowDiscountedPrice();
        strikedOut->SetActive(discounted);
        discountBadge->SetActive(discounted);
        txtDiscountTag->SetText(bank.DiscountTagText());
        // Only decides whether the countdown is visible; its text arrives with the timer signal.
        timerText->Object()->SetActive(PiggyBankController::Me().HoursLeft().has_value());
        // The price labels are hidden by now, so their old text can stay until the bank becomes
        // breakable.
        if (!breakable) return;
        // With a discount the tag carries the reduced price and the struck-out label the regular
        // one; without it the tag carries the regular price.
        priceTag->SetText(PriceOr(discounted ? bank.DiscountSkuId() : bank.SkuId()));
        if (discounted) txtStrikedOutPrice->SetText(PriceOr(bank.SkuId()));
    }

    std::string PriceOr(const std::string& skuId) const {
        // An empty price means that none is known for this product, and the default stands in for
        // it, so a label is not left blank.
        const std::string price = monetization::PriceOf(skuId);
        return price.empty() ? defaultPrice : price;
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Covers the time from the purchase to the reward, so a second tap cannot buy again or
        // close the popup halfway.
        if (isPurchasing || isBroken) return;
        if (widget == closeButton) {
            flow::Close(*this);
        } else if (widget == infoButton) {
            flow::Raise(*this, kOpenInfoEvent);
        } else if (widget == breakButton) {
            OnClickBreak();
        }
    }

    /// The gems at the tap go with the purchase: they are what it buys, whatever happens meanwhile.
    /// The connection is asked first, with the popup held beneath the loading screen.
    void OnClickBreak() {
        const auto& bank = PiggyBankController::Me().PBDataAccessor;
        const auto network = core::NetworkUtility::Instance();
        // Asked again here because the bank may have changed since the button was last drawn.
        if (!bank.PiggyBankBreakable() || bank.PiggyBankEmpty() || !network) return;
        ShowLoadingScreen(true);
        SetState(ui::WidgetState::NOT_INTERACTIVE);
        // Quantity and product are taken together at the tap. The timer may still refresh the
        // popup during the connection check, and the purchase must not pick up a newer count or
        // price.
        currencyQuantity = bank.CurrencyCollected();
        skuId = bank.PurchaseSKUId();
        network->ForceCheckIfConnectedToInternetAndCallback(
            {this, &PiggyBankScreenUI::OnCheckInternet});
    }

    void OnCheckInternet(bool isOnline) {
        if (!isOnline) {
            ShowLoadingScreen(false);
            // Whichever way the notice is left, the popup becomes usable again. No purchase has
            // begun at this point, so there is no hold or purchase mark to undo.
            const auto usable = [this] { SetState(ui::WidgetState::INTERACTIVE); };
            Fire(core::OpenNoInternetPopup{
                {.header = core::LocalizeOr("NoInternetText2", NoInternetPopupHeader),
                 .message = core::LocalizeOr("PiggyBankNoInternet", NoInternetPopupDesc),
                 .onYes = {this, usable},
                 .onNo = {this, usable},
                 .onOk = {this, usable},
                 .onClose = {this, usable}}});
            return;
        }
        // Set before the store is called: OnStoreAnswer drops answers while this is false, so one
        // that came back at once would otherwise be lost.
        isPurchasing = true;
        PiggyBankController::Me().BeginPurchase();
        // The gems bought are counted in on the reward popup that follows, and not before.
        economy::HoldShownBalance(persistence::CurrencyTypes::PremiumCurrency);
        monetization::Buy(skuId, std::to_string(currencyQuantity));
    }

    void ShowLoadingScreen(bool isShown) const { loadingScreen->SetActive(isShown); }

    void OnStoreAnswer(const monetization::IAPCallback& result) {
        // The signal carries answers for other products too, and a repeated answer finds the flag
        // already down.
        if (!isPurchasing || result.skuId != skuId) return;
        // On success nothing else happens here. The loading screen stays up, and with it the block
        // on the back button, until the completion signal arrives.
        isPurchasing = false;
        PiggyBankController::Me().EndPurchase();
        if (!result.success) {
            economy::ReleaseShownBalance();
            ShowLoadingScreen(false);
            SetState(ui::WidgetState::INTERACTIVE);
            // A failure for lack of connection is left out of the general failure message.
            if (!monetization::WasOffline(result)) monetization::ShowPurchaseResult(false);
            // Timer ticks did not redraw the popup during the purchase, so it catches up with the
            // bank here.
            UpdateUI();
        }
    }

    void OnPurchaseComplete(const PiggyBankPurchaseComplete& signal) {
        ShowLoadingScreen(false);
        if (!signal.purchaseSuccess) {
            economy::ReleaseShownBalance();
            return SetState(ui::WidgetState::INTERACTIVE);
        }
        // From here taps, timer ticks and the end of the countdown leave the popup alone, and
        // OnDestroy keeps the wallet's balance held for the reward popup to count in.
        isBroken = true;
        breakLook->SetActive(true);
        // The reward's popup is read while the bank breaks.
        flow::ReadScreenAhead(economy::kDynamicRewardState);
        StartRoutine(ShowReward());
    }

    Routine ShowReward() {
        // Gives the break its time on screen before the popup makes way.
        co_await Seconds(breakSeconds);
        // What was bought is shown once the popup is on top again.
        co_await While([] { return !flow::IsStateActive(kPopupState); });
        // Uses the count taken at the tap, since the broken bank no longer holds it.
        const int gems = static_cast<int>(currencyQuantity);
        flow::Close(*this);
        // The reward is set before the event that opens its popup, so it is in place when that
        // popup comes up.
        economy::CurrentReward::Instance().dynamicReward =
            economy::Reward{"PiggyBank", economy::RewardType::PremiumCurrency, "", gems};
        flow::Raise(*this, economy::kShowDynamicRewardEvent);
    }

    void OnTimerEvent(const PiggyBankTimerEventSignal& signal) {
        if (signal.TimerEnded) {
            // A purchase begun in time runs to its end even though the countdown is over.
            if (!isPurchasing && !isBroken) flow::Close(kPopupState);
            return;
        }
        timerText->Object()->SetActive(true);
        timerText->SetText(core::Localize("PiggyBankEndsIn", signal.TimeRemaining));
        // Each tick also redraws the bank, so a change of discount or count shows without
        // reopening the popup.
        if (!isPurchasing && !isBroken) UpdateUI();
    }

    Ref<Slider> progressSlider;
    float minimumValueSliderPercentage = 40;
    Ref<Text> txtCurrencyCount;
    Ref<Text> txtMinValue;
    Ref<Text> txtMaxValue;
    Ref<ui::UIWidget> closeButton;
    Ref<ui::UIWidget> infoButton;
    Ref<ui::UIWidget> breakButton;
    Ref<GameObject> imgBreakGrey;
    Ref<Text> priceTag;
    Ref<GameObject> strikedOut;
    Ref<Text> txtStrikedOutPrice;
    Ref<GameObject> discountBadge;
    Ref<Text> txtDiscountTag;
    Ref<Text> timerText;
    Ref<GameObject> breakLook;
    float breakSeconds = 1.4f;
    std::string defaultPrice = "$4.99";
    /// Holds the popup while the connection is asked and the store answers.
    Ref<GameObject> loadingScreen;
    std::string NoInternetPopupHeader = "No Internet";
    std::string NoInternetPopupDesc = "Please turn on the internet";
    // Gems at the moment of the tap: sent with the purchase and later shown as the reward.
    std::uint32_t currencyQuantity = 0;
    std::string skuId;
    // True from just before the store is called until it answers; the connection check beforehand
    // is covered by the loading screen instead.
    bool isPurchasing = false;
    // Never goes back to false: a broken popup ends by closing.
    bool isBroken = false;
};
REGISTER(PiggyBankScreenUI);

/// How the bank works, with its minimum.
class PiggyBankInfoScreenUI : public ui::UI {
    COMPONENT(PiggyBankInfoScreenUI, UI, descriptionText, piggyInfoKey)

    void OnInitialize() override {
        // Read once on opening and placed into the localized text.
        const float min = PiggyBankController::Me().PBDataAccessor.MinAmount();
        descriptionText->SetText(core::Localize(piggyInfoKey, Amount(min)));
        Fire(analytics::CustomAWSAnalytics{"pop_up", {kInfoScreenName}, {}});
    }

    Ref<Text> descriptionText;
    std::string piggyInfoKey = "PiggyBankInfoText";
};
REGISTER(PiggyBankInfoScreenUI);

/// The bank on the map's HUD: its count, or "Full" with a badge; hidden while locked or resting.
class PiggyBankIconWidget : public ui::UIWidget {
    COMPONENT(PiggyBankIconWidget, UIWidget, txtCurrencyCount, cta, toolTipGemIcon, timerText,
              animator, piggyBankNormalTrigger, piggyBankFullTrigger, maxAnimationTriggerDelay)

    void OnInitialize() override {
        // Heard while hidden too: the end of the rest brings it back.
        SignalManager::Subscribe<PiggyBankCooldownUpdated>(this, &PiggyBankIconWidget::UpdateUI);
        SignalManager::Subscribe<PiggyBankTimerEventSignal>(this,
                                                            &PiggyBankIconWidget::OnTimerEvent);
        SignalManager::Subscribe<OnLanguageChanged>(this, &PiggyBankIconWidget::UpdateUI);
        // A broken bank is empty at once: no "Full", badge or countdown stays behind.
        SignalManager::Subscribe<PiggyBankPurchaseComplete>(this, &PiggyBankIconWidget::UpdateUI);
        // Comes before the first draw, so that the icon shows the bank as it stands after any
        // correction.
        PiggyBankController::Me().CheckAndFixPayerStatusChange();
        UpdateUI();
    }

    void OnTimerEvent(const PiggyBankTimerEventSignal& signal) {
        timerText->Object()->SetActive(!signal.TimerEnded);
        // The end of the countdown can change more than the label, so the whole icon is worked out
        // anew.
        if (signal.TimerEnded) return UpdateUI();
        timerText->SetText(signal.TimeRemaining);
    }

    void UpdateUI() {
        const auto& bank = PiggyBankController::Me().PBDataAccessor;
        // Done first, because the check for an active widget further down depends on it.
        Object()->SetActive(bank.FeatureActive() && !bank.IsUnderCooldown());
        const bool full = bank.PiggyBankFull();
        txtCurrencyCount->SetText(bank.GetCurrencyDataBasedOnState());
        // The gem stands beside a number only; an empty bank and a full one go without it.
        toolTipGemIcon->SetActive(!full && bank.CurrencyCollected() > 0);
        cta->SetActive(full);
        timerText->Object()->SetActive(PiggyBankController::Me().HoursLeft().has_value());
        // A full bank calls for attention; any other only breathes.
        if (IsActiveAndEnabled()) {
            // Several signals can arrive within the delay. Dropping the pending start leaves one
            // animation, chosen by the latest state.
            animation.Stop();
            animation = After(maxAnimationTriggerDelay, [this, full] {
                animator->Play(full ? piggyBankFullTrigger : piggyBankNormalTrigger);
            });
        }
    }

    void OnClicked() override { flow::Raise(*this, kOpenEvent); }

    Ref<Text> txtCurrencyCount;
    Ref<GameObject> cta;
    Ref<GameObject> toolTipGemIcon;
    Ref<Text> timerText;
    Ref<Animator> animator;
    std::string piggyBankNormalTrigger = "Breathe";
    std::string piggyBankFullTrigger = "Attention";
    float maxAnimationTriggerDelay = 0.3f;
    RoutineHandle animation;
};
REGISTER(PiggyBankIconWidget);

}  // namespace corvane::piggybank
