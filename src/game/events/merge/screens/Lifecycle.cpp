// The screens around the hub: the intro, the event's info, the three ends of an event, the
// extension offer and the energy refill.

#include <charconv>
#include <utility>

#include "engine/support/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/economy/public/Grant.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/screens/RewardTiles.h"
#include "game/events/merge/screens/ScreenLesson.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
bool IsOnline() { return core::NetworkUtility::IsInternetConnection(); }
std::string EventIdText() { return std::to_string(Adapter().EventId()); }

// Without loaded event assets this gives an empty string, so the screens below show a blank title
// instead of failing when the holder is missing.
std::string EventTitle() {
    const auto holder = Adapter().EventAssets();
    return holder ? holder->Title() : std::string();
}

/// A countdown on the game's clock, shown in a text until its owner goes.
class Countdown {
public:
    // Stopping first lets one object be started again, as a repeated UpdateView does: the old
    // timer is removed before the new one is scheduled, so two never write to the same text. An
    // end already reached writes zero and schedules nothing, which leaves id at 0.
    void Start(Component* owner, Ref<Text> text, DateTime end) {
        Stop();
        if (EventNow() >= end) return text->SetText(core::GetRemainingTimeIn2digit(0));
        text->SetText(core::GetRemainingTimeIn2digit((end - EventNow()).TotalSeconds()));
        // The returned id is the only handle to the timer, and Stop needs it. The tick handler
        // keeps its own copy of the text reference because it runs long after Start has returned.
        id = core::Timer::Me().Schedule(
            {.endTime = end,
             .tickEvent = {owner,
                           [text](TimeSpan remaining, float) {
                               // A tick can land just past the end. With -0.4 seconds remaining,
                               // the clamp shows zero and not a negative time.
                               text->SetText(core::GetRemainingTimeIn2digit(
                                   std::max(remaining.TotalSeconds(), 0.0)));
                           }},
             .tag = "mergeEventScreen"});
    }
    void Stop() {
        // Only ids above zero count as scheduled. Resetting to 0 makes a second Stop, or one
        // before any Start, do nothing.
        if (id > 0) core::Timer::Me().Remove(id);
        id = 0;
    }

private:
    int id = 0;
};

}  // namespace

/// Before the first visit: the event, its time, and the way in.
class IntroScreenView : public UIView {
    COMPONENT(IntroScreenView, UIView, txtEventTitle, txtTimerText, btnGoTo)

public:
    /// The guide's tap on the way in: her lesson here is done, and the event's own runs from now
    /// to the end of the board's first lesson.
    void OnLessonTapped() {
        // Of the two ways in, only this one sets isFtueRunning, which EvenInfoView later reads to
        // track its own step. Clearing isLesson before going on makes OnGoToEventButtonClicked
        // skip its fallback for an untaught intro. Nothing is saved here, since that method saves
        // the flags along with its own.
        auto& data = Adapter().EventData();
        data.announcementPopupFTUECompleted = true;
        data.iconFTUECompleted = true;
        data.isFtueRunning = true;
        isLesson = false;
        OnGoToEventButtonClicked();
    }

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        TrackEvent("pop_up", {}, {"merge_event_start", EventIdText()});
    }
    void UpdateView() override {
        txtEventTitle->SetText(EventTitle());
        if (const MergeEvent* current = Adapter().CurrentEvent()) {
            // The adapter keeps the end as Unix seconds, so it is converted to a DateTime before
            // the countdown compares it with the event clock.
            countdown.Start(this, txtTimerText,
                            DateTime::FromUnixSeconds(static_cast<double>(current->eventEndsOn)));
        }
    }
    void OnDisable() override { countdown.Stop(); }
    void OnActivate() override {
        UIView::OnActivate();
        // While the lesson is pending, isIntroShowed stays unset here and is set only when the
        // player goes in. An intro left halfway through its lesson is therefore not recorded as
        // shown.
        if (TryAndRunFtue()) return;
        if (MergeEvent* current = Adapter().CurrentEvent()) current->isIntroShowed = true;
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnGoTo) OnGoToEventButtonClicked();
    }
    bool HandleBackButton() override {
        // Back does the same as the button: it goes into the event and does not return to the
        // screen below.
        OnGoToEventButtonClicked();
        return true;
    }

private:
    /// The first intro of an event opens the guide's lesson on its way in.
    bool TryAndRunFtue() {
        // The completed flag is the only test. It is set on the way in and not here, so the lesson
        // is offered again on each activation until the player has gone through.
        if (Adapter().EventData().announcementPopupFTUECompleted) return false;
        isLesson = true;
        TrackEvent("merge_ftue", {}, {EventIdText(), "2_popup_go"});
        // After the screen that opened this one has finished its own step.
        After(0, {this, [this] { flow::Raise(*this, kTeachIntroEvent); }});
        return true;
    }

    void OnGoToEventButtonClicked() {
        // The exchange reads and clears the flag in one step, so the fallback runs at most once
        // for each lesson started. It completes both lesson flags but leaves isFtueRunning alone,
        // unlike the guide's own tap.
        if (std::exchange(isLesson, false)) {
            // Where the guide could not point (no lesson from the screen below), going in from
            // the first intro still counts as her word said.
            auto& data = Adapter().EventData();
            data.announcementPopupFTUECompleted = true;
            data.iconFTUECompleted = true;
        }
        if (MergeEvent* current = Adapter().CurrentEvent()) current->isIntroShowed = true;
        // The progress flags are saved before the popup closes and the scene load is signalled, so
        // they do not depend on what happens during the load.
        Adapter().SaveProgression(true);
        GoBack(*this);
        Fire<LoadGamePlaySceneSignal>();
    }

    static inline const flow::Event kTeachIntroEvent{"TeachMergeIntro"};

    Ref<Text> txtEventTitle;
    Ref<Text> txtTimerText;
    Ref<ui::UIWidget> btnGoTo;
    Countdown countdown;
    // True from the moment the lesson is requested until the player goes in, by the guide's tap or
    // by their own.
    bool isLesson = false;
};
REGISTER(IntroScreenView);

/// The guide's tap on the intro's way in goes in, as the player's would.
class MergeIntroTapStateManager : public flow::StateManager {
    COMPONENT(MergeIntroTapStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        // The intro may have gone by the time this state is entered. The tap is then dropped and
        // the state simply closes.
        if (const auto intro = FindObjectOfType<IntroScreenView>()) intro->OnLessonTapped();
        // Going in leaves the map's states behind; anything else comes back here.
        Close();
    }
};
REGISTER(MergeIntroTapStateManager);

/// How the event is played; shown over the hub until it has been seen once.
class EvenInfoView : public UIView {
    COMPONENT(EvenInfoView, UIView, areaCloseToTap)

protected:
    void OnActivate() override {
        UIView::OnActivate();
        // Seen means activated, not closed: the mark is set and saved as soon as the screen comes
        // up, so leaving the game while it is open still counts.
        if (MergeEvent* current = Adapter().CurrentEvent()) current->isInfoScreenDisplayed = true;
        Adapter().SaveProgression(true);
        if (Adapter().EventData().isFtueRunning) {
            TrackEvent("merge_ftue", {}, {EventIdText(), "3_how_to_play"});
        }
        // Its step only speaks over it, and is done once seen.
        if (lesson.Show(EventScreen::EventInfo, {})) Adapter().CompleteRootFtueStep();
    }
    void OnDeactivate() override {
        UIView::OnDeactivate();
        lesson.Hide();
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == areaCloseToTap) OnCloseButtonClick();
    }

private:
    Ref<ui::UIWidget> areaCloseToTap;
    ScreenLesson lesson;
};
REGISTER(EvenInfoView);

/// Every reward taken: the event is done.
class EventCompleteView : public UIView {
    COMPONENT(EventCompleteView, UIView, txtEventTitle)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        // The title is filled in before the event is completed because it comes from the current
        // event's assets. The tracked id is read afterwards from the last-completed preference,
        // not from EventId(), so it does not rely on the adapter still holding a current event.
        txtEventTitle->SetText(EventTitle());
        Adapter().CompleteCurrentEvent();
        TrackEvent(
            "pop_up", {},
            {"merge_event_complete", std::to_string(Preferences::GetInt(kLastCompletedEventKey))});
    }
    void OnCloseButtonClick() override { Fire<CloseEventSignal>(); }
    // The widget is not checked, so any button on this screen closes the event.
    void OnButton(Ref<ui::UIWidget>) override { OnCloseButtonClick(); }

private:
    Ref<Text> txtEventTitle;
};
REGISTER(EventCompleteView);

/// The event is over; the countdown to the next one, if one can still come.
class ExpireScreenView : public UIView {
    COMPONENT(ExpireScreenView, UIView, txtEventTitle, goTimerParent, txtTimerText)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        TrackEvent("pop_up", {}, {"merge_event_expire", EventIdText()});
        txtEventTitle->SetText(EventTitle());
        // The next event is counted from this one's end, which closing it keeps.
        const MergeEvent* current = Adapter().CurrentEvent();
        // The end time and the cooldown are copied out before ExpireCurrentEvent is called below.
        // After that call the current event can no longer be relied on, and the countdown uses
        // only these copies.
        const long long endsOn = current ? current->eventEndsOn : 0;
        const auto [isAvailable, coolDown] = Adapter().CoolDownCheckForNextEvent();
        // Both conditions are needed. Without a current event endsOn is 0, and a countdown based
        // on it would point to a time in 1970.
        goTimerParent->SetActive(isAvailable && current);
        Adapter().ExpireCurrentEvent();
        if (isAvailable && current) {
            countdown.Start(this, txtTimerText,
                            DateTime::FromUnixSeconds(static_cast<double>(endsOn + coolDown * 60)));
        }
    }
    void OnEnable() override {
        UIView::OnEnable();
        Fire<EventExpiredPopupEnabledEvent>();
    }
    void OnDisable() override {
        countdown.Stop();
        Fire<EventExpiredPopupDisabledEvent>();
    }
    bool HandleBackButton() override {
        OnCloseButtonClick();
        return true;
    }
    void OnCloseButtonClick() override { Fire<CloseEventSignal>(); }

private:
    Ref<Text> txtEventTitle;
    Ref<GameObject> goTimerParent;
    Ref<Text> txtTimerText;
    Countdown countdown;
};
REGISTER(ExpireScreenView);

/// What the tokens unlocked and was never taken: granted as the popup fills, shown, and then the
/// event's end goes on.
class PendingRewardView : public UIView {
    COMPONENT(PendingRewardView, UIView, btnCollect, pendingRewardParent)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        TrackEvent("pop_up", {}, {"merge_event_expire", EventIdText()});
        // Granting happens at initialization, not on the collect button. The button only plays the
        // tiles out and moves on, so closing the game before tapping does not hold the grant back.
        Collect();
    }
    void OnEnable() override {
        UIView::OnEnable();
        Fire<EventExpiredPopupEnabledEvent>();
    }
    void OnDisable() override { Fire<EventExpiredPopupDisabledEvent>(); }
    void OnDestroy() override {
        // The collect animation locks the back button and unlocks it when it ends. If the popup is
        // destroyed in between, that unlock would not be reached, so it is repeated here.
        Adapter().isBackButtonDisabled = false;
        UIView::OnDestroy();
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnCollect) OnCollectButtonClick();
    }
    bool HandleBackButton() override {
        OnCollectButtonClick();
        return true;
    }

private:
    /// Each reward with the mark that it was given, as one.
    void Collect() {
        auto& adapter = Adapter();
        const auto holder = adapter.EventAssets();
        const int eventId = adapter.CurrentEvent() ? adapter.CurrentEvent()->id : 0;
        // Each entry carries either a milestone or a sticker. The milestone is tested first, and
        // the sticker pointer is used only when the milestone is null.
        for (const auto& [milestone, sticker] : adapter.GetUnclaimRewardInfo()) {
            // Every reward gets its own run, with marking, granting and saving inside one Execute.
            // The marks are what keep a reward from being listed as unclaimed again, so they
            // belong in the same step as the grant.
            economy::Run({.name = "merge_end_reward", .Execute = [&] {
                              if (milestone) {
                                  adapter.EventData().CollectMilestone(milestone->id);
                                  adapter.HandleReward(*milestone);
                              } else {
                                  adapter.EventData().CollectSticker(sticker->id);
                              }
                              adapter.SaveProgression(false);
                          }});
            // A bare sticker has no currency type, so it takes -1, which can never match a tile in
            // the merge below.
            const auto [type, count] =
                milestone ? adapter.GetRewardInfo(*milestone) : std::pair{-1, 0};
            if (milestone && milestone->category != RewardCategory::Sticker) {
                const auto same =
                    std::ranges::find_if(tiles, [type](const Ref<RewardEntity>& tile) {
                        return tile->Type == type && tile->Category != RewardCategory::Sticker;
                    });
                // Rewards of the same type share one tile. If a tile of type 1 shows 50 and
                // another type 1 milestone brings 30, its count becomes 80 and no new tile is
                // made. Stickers are kept out on both sides of the comparison, so each has its own
                // tile. Merging affects only the display, as the grant has already run.
                if (same != tiles.end() && type >= 0) {
                    (*same)->Count += count;
                    (*same)->UpdateCountTextBasedOnCategory();
                    continue;
                }
            }
            const auto tile = holder->pendingRewardPrefab.Instantiate(pendingRewardParent)
                                  ->GetComponent<RewardEntity>();
            if (milestone) {
                tile->id = milestone->id;
                tile->ShowReward(*milestone);
            } else {
                tile->id = sticker->id;
                tile->ShowSticker(eventId);
            }
            tile->UpdateCollectStatus(RewardStatus::Claimed);
            tiles.push_back(tile);
        }
        Fire<TreasuryUpdated>();
    }

    void OnCollectButtonClick() {
        // The button and the back key both lead here. The flag lets only the first through, so the
        // animation and the screen change after it run once.
        if (isClaimed) return;
        isClaimed = true;
        btnCollect->SetState(ui::WidgetState::NOT_INTERACTIVE);
        Adapter().isBackButtonDisabled = true;
        StartRoutine(RunTrailAnimation());
    }

    Routine RunTrailAnimation() {
        // Tiles leave one at a time, half a second apart, followed by a full second of rest. Four
        // tiles take 4 × 0.5 + 1 = 3 seconds before the next screen opens.
        for (const auto& tile : tiles) {
            if (!tile) continue;
            tile->Play("FlyOut");
            co_await RealSeconds(0.5);
            // The tile is checked again because it may have been destroyed while the routine was
            // waiting.
            if (tile) Destroy(tile->Object());
        }
        co_await RealSeconds(1);
        Adapter().isBackButtonDisabled = false;
        auto& adapter = Adapter();
        // The order sets the priority: a finished event goes to the complete screen even if an
        // extension could be offered, and expiry is what remains when neither applies.
        if (adapter.IsEligibleForEventCompletePopup()) {
            ShowScreen(EventScreen::EventComplete);
        } else if (adapter.IsEligibleForExtensionDeal()) {
            ShowScreen(EventScreen::EventExtension);
        } else {
            ShowScreen(EventScreen::EventExpire);
        }
    }

    Ref<ui::UIWidget> btnCollect;
    Ref<GameObject> pendingRewardParent;
    std::vector<Ref<RewardEntity>> tiles;
    bool isClaimed = false;
};
REGISTER(PendingRewardView);

namespace {

/// The product of the extension, and what a purchase of it pays: more time for the event it was
/// offered in, granted and saved here, with or without the offer on screen.
std::vector<std::string> ExtensionSkus() {
    const auto& deal = MergeEventAdapter::ExtensionDeal();
    // With no product configured the list is empty, so the receiver does not claim an empty
    // product id.
    return deal.skuId.empty() ? std::vector<std::string>{} : std::vector{deal.skuId};
}

/// The event a purchase was made in, as its payload names it; the running one when the payload
/// names none, since what was paid for is granted whatever the store hands back.
MergeEvent* ExtendedEvent(const std::string& payload) {
    auto& adapter = Adapter();
    int id = 0;
    // The whole payload must be a number. "42" gives event 42, while "42x" stops before the end
    // and falls back to the current event with a warning. An empty payload also falls back, but
    // silently, because the buy button sends one when there is no current event.
    const auto [end, error] = std::from_chars(payload.data(), payload.data() + payload.size(), id);
    if (error != std::errc{} || end != payload.data() + payload.size()) {
        if (!payload.empty())
            Log::Warning(kTag, "an extension's payload names no event: " + payload);
        return adapter.CurrentEvent();
    }
    return adapter.EventData().GetEventById(id);
}

void GrantExtension(const monetization::IAPCallback& purchase) {
    auto& adapter = Adapter();
    auto& data = adapter.EventData();
    MergeEvent* event = ExtendedEvent(purchase.payload);
    // The event can be null when the payload gives no usable id and no event is running. Nothing
    // is changed or saved in that case.
    if (!event) return Log::Error(kTag, "an extension was bought for no event");
    // The extension is stored as a start time and a length in minutes. eventEndsOn is not touched
    // here.
    event->eventExtendedOn = EventNowSeconds();
    event->eventExtensionMinutes = MergeEventAdapter::ExtensionDeal().extensionTimeInMinutes;
    event->isEventExtensionShowed = true;
    // Bought after its offer was given up: the event it was for runs again.
    if (data.eventId == 0 && event->status != EventStatus::Completed) {
        event->status = EventStatus::Running;
        data.eventId = event->id;
    }
    adapter.SaveProgression(true);
    // The purchase is saved before this is queued, so the grant does not depend on the next frame
    // arriving. The lambda captures nothing and fetches the adapter again when it runs. The signal
    // comes last, so listeners such as the offer screen act after the reset.
    core::CoroutineScheduler::RunInNextFrame([] {
        auto& self = Adapter();
        self.ResetData();
        self.HandlePreDownload();
        Fire<EventExtendedSignal>();
    });
}

// This lives at namespace scope, so it is created at static initialization and does not depend on
// any screen having been opened.
const monetization::IAPCallbackReceiver extensionReceiver(&ExtensionSkus, &GrantExtension);

}  // namespace

/// More time for the event, and more tokens a level from then on, for a purchase.
class EventExtensionView : public UIView {
    COMPONENT(EventExtensionView, UIView, buyButton, txtBuyPrice, txtNonOfferPrice, txtExtraTime,
              txtTokenMultiplier, txtDescription)

protected:
    void OnInitialize() override {
        UIView::OnInitialize();
        // The offer counts as shown once the screen initializes, whether or not it is bought, and
        // this is saved at once.
        if (MergeEvent* current = Adapter().CurrentEvent()) current->isEventExtensionShowed = true;
        Adapter().SaveProgression(false);
        TrackEvent("pop_up", {}, {"merge_event_extension", EventIdText()});
        Subscribe<EventExtendedSignal>(&EventExtensionView::OnExtended);
        Subscribe(monetization::IAPCallbackSignal::Get(), &EventExtensionView::OnPurchase);
    }

    void UpdateView() override {
        if (loading) loading->SetActive(false);
        const auto& deal = Adapter().ExtensionDeal();
        // A multiplier of 0 or less is shown as 1x.
        const std::string multiplier = Format("{0}x", std::max(deal.tokenMultiplier, 1));
        txtDescription->SetText(
            core::Localize("MergeExtensionDescription", EventTitle(), multiplier));
        txtTokenMultiplier->SetText(core::Localize("MergeExtensionMultiplier", multiplier));
        txtExtraTime->SetText(
            core::Localize("MergeExtensionDays",
                           Format("{0}", static_cast<double>(deal.extensionTimeInMinutes) / 1440)));
        txtBuyPrice->SetText(monetization::PriceOf(deal.skuId));
        txtNonOfferPrice->SetText(monetization::PriceOf(deal.nonOfferedSkuId));
    }

    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget != buyButton) return;
        // The connection is checked before anything is locked, so an offline tap only opens the
        // dialog and the button can be tapped again.
        if (!IsOnline()) return ShowDialog(EventScreen::InternetPopup);
        if (isWaitingForIap) return;
        isWaitingForIap = true;
        buyButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        if (loading) loading->SetActive(true);
        Log::Info(kTag, "Starting Event Extension IAP");
        const MergeEvent* current = Adapter().CurrentEvent();
        // The event id travels with the purchase as its payload, and ExtendedEvent reads it back
        // on delivery. A purchase that arrives after the current event has changed still reaches
        // the event it was made for.
        monetization::Buy(Adapter().ExtensionDeal().skuId,
                          current ? std::to_string(current->id) : std::string());
    }

    void OnCloseButtonClick() override {
        // Closing only opens the confirmation. The offer stays underneath, and the player can
        // return to it.
        ShowDialog(EventScreen::EventExtensionCancellationConfirmation);
    }

private:
    void OnPurchase(const monetization::IAPCallback& result) {
        // Only a failure of this product is handled, by making the button usable again. A success
        // is left to GrantExtension, whose EventExtendedSignal brings OnExtended here to close the
        // offer and load the event.
        if (result.skuId != Adapter().ExtensionDeal().skuId || result.success) return;
        isWaitingForIap = false;
        buyButton->SetState(ui::WidgetState::INTERACTIVE);
        if (loading) loading->SetActive(false);
    }

    void OnExtended() {
        GoBack(*this);
        Fire<LoadGamePlaySceneSignal>();
    }

    Ref<ui::UIWidget> buyButton;
    Ref<Text> txtBuyPrice;
    Ref<Text> txtNonOfferPrice;
    Ref<Text> txtExtraTime;
    Ref<Text> txtTokenMultiplier;
    Ref<Text> txtDescription;
    bool isWaitingForIap = false;
};
REGISTER(EventExtensionView);

/// Giving up the extension asks first.
class EventExtensionCancellationConfirmation : public UIView {
    COMPONENT(EventExtensionCancellationConfirmation, UIView, txtDescription, btnPositive,
              btnNegative)

protected:
    void UpdateView() override {
        txtDescription->SetText(core::Localize("MergeExtensionConfirm", EventTitle()));
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        // The positive button keeps the offer: it closes just this dialog and returns to the
        // extension screen, as the back key does. The negative one moves on to the expiry screen,
        // which expires the event.
        if (widget == btnPositive) return GoBack(*this);
        if (widget == btnNegative) {
            GoBack(*this);
            ShowScreen(EventScreen::EventExpire);
        }
    }
    bool HandleBackButton() override {
        GoBack(*this);
        return true;
    }

private:
    Ref<Text> txtDescription;
    Ref<ui::UIWidget> btnPositive;
    Ref<ui::UIWidget> btnNegative;
};
REGISTER(EventExtensionCancellationConfirmation);

/// How long the wallet stays up after a refill is bought.
constexpr float kHideWalletSeconds = 0.5F;

/// A refill of the event's energy for coins or gems.
class EnergyPurchaseView : public UIView {
    COMPONENT(EnergyPurchaseView, UIView, buyButton, txtSubTitle, txtOffer, txtBuyCostText,
              txtEnergyCountUnderCan, txtUiEnergyCount, collectSeconds, Optional(energyFly),
              Optional(energyFrom), Optional(energyTo))

protected:
    void OnEnable() override {
        // The energy that comes back while the refill is offered shows as it comes.
        if (auto* energy = Adapter().EnergySystem())
            energy->CountChangedEvent.Add(this, &EnergyPurchaseView::ShowBalance);
        UIView::OnEnable();
        // Offered in a level, the level waits.
        GamePlayTimerManager::StopCurrent();
        Adapter().dontUpdateEnergyHUD = true;
    }
    void OnDisable() override {
        if (auto* energy = Adapter().EnergySystem()) energy->CountChangedEvent.RemoveAll(this);
        Adapter().dontUpdateEnergyHUD = false;
        GamePlayTimerManager::RestartCurrent();
        UIView::OnDisable();
    }

    void UpdateView() override {
        const auto& energy = Adapter().EnergySystemLiveOpsInfo();
        txtSubTitle->SetText(core::Localize("MergeEnergySubtitle", energy.refillCount));
        txtEnergyCountUnderCan->SetText(std::to_string(energy.refillCount));
        txtOffer->SetText(core::Localize("MergeEnergyOffer", energy.dealPercentage));
        txtBuyCostText->SetText(Format("{0} <sprite={1}> {2}", core::Localize("MergeEnergyBuy"),
                                       energy.refillCostType, energy.refillCost));
        ShowBalance();
    }

    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == buyButton) OnBuyButtonClicked();
    }

    void OnActivate() override {
        UIView::OnActivate();
        Fire<EnableHudSignal>();
    }
    void OnDeactivate() override {
        UIView::OnDeactivate();
        Fire<DisableHudSignal>();
    }

    void OnCloseButtonClick() override {
        Adapter().isBackButtonDisabled = false;
        Adapter().dontUpdateEnergyHUD = false;
        GoBack(*this);
    }
    void OnDestroy() override {
        Adapter().isBackButtonDisabled = false;
        // The flags live in the shared adapter and outlast this popup. Every way out clears them,
        // since one left set would go on affecting other screens.
        Adapter().dontUpdateEnergyHUD = false;
        UIView::OnDestroy();
    }

private:
    void ShowBalance() {
        // What was bought shows as it lands.
        if (isFlying) return;
        txtUiEnergyCount->SetText(
            Format("{0}/{1}", Adapter().EnergyBalance(), Adapter().EnergySystemLiveOpsInfo().max));
    }

    void OnBuyButtonClicked() {
        auto& adapter = Adapter();
        const auto& energy = adapter.EnergySystemLiveOpsInfo();
        const int type = static_cast<int>(energy.refillCostType);
        const int cost = static_cast<int>(energy.refillCost);
        // A short balance ends here, before any price is built. Online players are sent to the
        // store, and offline ones are told about the connection.
        if (adapter.GetCurrencyWalletBalance(type) < cost) {
            Log::Info(kTag, Format("Insufficient wallet balance for currency Type: {0}.", type));
            return ShowDialog(IsOnline() ? EventScreen::Store : EventScreen::InternetPopup);
        }
        // The price and the energy it buys are saved as one, and told with them.
        const auto price = adapter.WalletPrice(type, cost);
        // The lambda captures locals by reference, so it must run before this method returns.
        const auto buy = [&] {
            // This is set before the purchase because ShowBalance listens to the energy count. A
            // change raised by PurchaseEnergy would otherwise reach the text at once.
            isFlying = true;
            adapter.PurchaseEnergy(energy.refillCount);
            TrackEvent(type == 1 ? "gems_sourced" : "coin_sourced",
                       {0, 0, double(energy.refillCount)},
                       {"merge_event", EventIdText(), "energy_refill", "out_of_energy"});
            TrackEvent(
                type == 1 ? "gems_sunk" : "coins_sunk",
                {type == 1 ? double(cost) : 0, type == 0 ? double(cost) : 0},
                {"merge_event", "energy_refill",
                 std::to_string(adapter.CurrentEvent() ? adapter.CurrentEvent()->nextLevel : 0),
                 EventIdText()});
        };
        // A missing price stops the check before Run is called, so no energy is given. On either
        // failure the method returns before the button and back key are locked, and the player can
        // try again.
        if (!price || economy::Run({.name = "merge_energy", .price = *price, .Execute = buy}) !=
                          economy::GrantResult::Done) {
            return Log::Info(kTag, Format("Currency Type: {0} unable to deduct from Wallet", type));
        }
        Fire<TreasuryUpdated>();
        // The wallet steps aside as the energy comes.
        After(kHideWalletSeconds, {this, [] { Fire<DisableHudSignal>(); }});
        // Back stays locked until the flight ends, and OnCollectAnimationEnds then unlocks it and
        // closes the popup.
        adapter.isBackButtonDisabled = true;
        buyButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        FlyEnergy(energyFly, energyFrom, energyTo, collectSeconds,
                  {this, &EnergyPurchaseView::OnCoinCollected},
                  {this, &EnergyPurchaseView::OnCollectAnimationEnds});
    }

    void OnCoinCollected() {
        // The flag has to be cleared before ShowBalance, which returns early while it is set.
        isFlying = false;
        ShowBalance();
    }
    void OnCollectAnimationEnds() {
        Adapter().isBackButtonDisabled = false;
        Adapter().dontUpdateEnergyHUD = false;
        ShowBalance();
        GoBack(*this);
    }

    Ref<ui::UIWidget> buyButton;
    Ref<Text> txtSubTitle;
    Ref<Text> txtOffer;
    Ref<Text> txtBuyCostText;
    Ref<Text> txtEnergyCountUnderCan;
    Ref<Text> txtUiEnergyCount;
    float collectSeconds = 1;
    Template<ParticleSystem> energyFly;
    Ref<GameObject> energyFrom;
    Ref<GameObject> energyTo;
    bool isFlying = false;
};
REGISTER(EnergyPurchaseView);

}  // namespace corvane::merge
