// The superfans' screens: the request panel with its cooldown, and the board's tile of a mate's
// request, with its bar and help button.

#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/clans/board/BoardItems.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/clans/public/SuperfanSignals.h"
#include "game/clans/screens/ClanRows.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/core/localization/Localize.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/TooltipHandler.h"

namespace corvane::clans {

using ui::WidgetState;

namespace {

// Marks the places a sent superfan's coins may fly to; OnHelpSent takes the first active object
// that carries it.
constexpr char kCoinTargetTag[] = "superfanCoinTarget";

// Overwrites the widget's own tooltip setup before showing it, so the text stays on that widget
// until something sets it again. On the board's tile, ChangeButtonAppearance writes to the same
// setup.
void ShowTooltipText(Ref<ui::UIWidget> widget, const std::string& text) {
    widget->tooltipSetup.Text = text;
    widget->tooltipSetup.Duration = 2.5f;
    ui::TooltipHandler::Show(widget, true);
}

}  // namespace

/// The button that asks the clan for superfans: its label while it may, its countdown while the
/// last request cools down, and why it refuses.
class SuperfanRequestView : public ui::UI {
    // The references marked Optional may be unset, so Refresh and ShowOwnRequest test them before
    // use. The button and its two labels are used without a test and have to be set.
    COMPONENT(SuperfanRequestView, UI, requestButton, buttonMainText, buttonTimerText,
              Optional(walletText), Optional(beatboxerText), Optional(mimerText),
              Optional(requestProgress), Optional(requestProgressText), requestInKey,
              notEnoughEmptySlots, allSlotAreFilled, comingSoon)

    void OnEnable() override {
        UI::OnEnable();
        auto& system = SuperfanSystem::Me();
        // These two listeners are added to the ticker by hand, so OnDisable must remove the same
        // pair, or the ticker would go on calling a disabled view.
        system.ticker.cooldownTickerProgressEvent.Add(this, &SuperfanRequestView::OnProgress);
        system.ticker.cooldownCompletedEvent.Add(this, &SuperfanRequestView::Refresh);
        Subscribe<SendClanHelpReceivedSignal>(&SuperfanRequestView::Refresh);
        Subscribe<SuperfanRequestSettledSignal>(&SuperfanRequestView::Refresh);
        // Nothing that happened while the view was disabled reached it, so it draws the present
        // state at once.
        Refresh();
    }
    void OnDisable() override {
        auto& system = SuperfanSystem::Me();
        system.ticker.cooldownTickerProgressEvent.Remove(this, &SuperfanRequestView::OnProgress);
        system.ticker.cooldownCompletedEvent.Remove(this, &SuperfanRequestView::Refresh);
        UI::OnDisable();
    }

    // Asks the system for superfans and explains a refusal in a tooltip. A refusal is known at
    // once from the return value, while the outcome of an accepted request comes through the
    // callback.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != requestButton) return;
        auto& system = SuperfanSystem::Me();
        const auto settings = SuperfanSystem::LiveOps();
        using Refusal = SuperfanSystem::Refusal;
        // The button is locked before the call and not after it: an answer that came during the
        // call would unlock it, and a later lock would then stay on.
        requestButton->SetState(WidgetState::NOT_INTERACTIVE);
        const Refusal refusal =
            system.RequestSuperfans({this, [this](bool isTaken) {
                                         requestButton->SetState(WidgetState::INTERACTIVE);
                                         Refresh();
                                         // A request that was not taken may still be open because
                                         // its answer was lost; only then does the player get the
                                         // awaited text.
                                         if (!isTaken && SuperfanSystem::Me().IsRequestAwaited())
                                             ShowAwaited();
                                     }});
        if (refusal == Refusal::None) return;
        // With a refusal the button is unlocked here, before the reason is shown on it.
        requestButton->SetState(WidgetState::INTERACTIVE);
        // Both slot messages name the size of a full request: with maxHelp at 5, the player reads
        // about 5 slots.
        const auto perRequest = static_cast<int>(settings->requestConfig.maxHelp);
        switch (refusal) {
            case Refusal::NoInternet:
                return ShowTooltipText(widget, core::Localize("NoInternetText2"));
            case Refusal::ComingSoon: return ShowTooltipText(widget, core::Localize(comingSoon));
            case Refusal::Cooldown:
                return ShowTooltipText(
                    widget, core::Localize(requestInKey, system.ticker.RemainingTimerString()));
            case Refusal::NotEnoughSlots:
                return ShowTooltipText(widget,
                                       core::LocalizeCount(notEnoughEmptySlots, perRequest));
            case Refusal::AllSlotsFilled:
                return ShowTooltipText(widget, core::Localize(allSlotAreFilled, perRequest));
            case Refusal::Awaited: return ShowAwaited();
            case Refusal::None: return;
        }
    }

    /// The last request's answer was lost: it is neither failed nor to be sent again.
    void ShowAwaited() {
        ShowTooltipText(requestButton, core::Localize("SuperfanRequestAwaitedTooltip"));
    }

    // Runs on each tick of the cooldown and rewrites only the countdown; switching between label
    // and countdown is left to Refresh.
    void OnProgress(TimeSpan left, float) {
        buttonTimerText->SetText(core::GetRemainingTimeIn2digit(left.TotalSeconds()));
    }

    // Redraws everything from the system's present state and keeps none of its own, so any event
    // may call it, in any order and as often as it likes.
    void Refresh() {
        auto& system = SuperfanSystem::Me();
        const bool canRequest = system.CanRequest();
        buttonMainText->SetActive(canRequest);
        buttonTimerText->SetActive(!canRequest);
        // Fills in the time now, so the countdown does not show an old text until the next tick.
        if (!canRequest) buttonTimerText->SetText(system.ticker.RemainingTimerString());
        // A tap during the cooldown still says how long it has to go.
        requestButton->SetColor(canRequest ? Color{1, 1, 1, 1} : Color{0.7f, 0.7f, 0.7f, 1});
        const auto settings = SuperfanSystem::LiveOps();
        if (walletText) {
            // Used gifts no longer take a slot, so this counts the unused ones: with maxSlot 10
            // and 6 slots free it shows 4/10.
            const int held = settings->maxSlot - system.FreeSlots();
            walletText->SetText(Format("{0}/{1}", held, settings->maxSlot));
        }
        if (beatboxerText)
            beatboxerText->SetText(
                ToString(system.GetSuperfanWalletCount(level::SuperfanType::Beatboxer)));
        if (mimerText)
            mimerText->SetText(ToString(system.GetSuperfanWalletCount(level::SuperfanType::Mimer)));
        ShowOwnRequest();
    }

    /// The player's latest request on the board: how many have come.
    void ShowOwnRequest() {
        if (!requestProgress) return;
        const board::BoardRequest* latest = nullptr;
        if (const auto* shown = board::Board()) {
            for (const auto& item : shown->Data()) {
                // The board mixes several kinds of item; get_if gives null for the others, which
                // skips them. The loop does not stop at a match, so the last matching request in
                // the board's order is the one shown.
                const auto* request = std::get_if<board::BoardRequest>(&item);
                if (request && request->PlayerId == ClanSystem::Me().PlayerId() &&
                    request->RequestType == board::RequestTypes::Assistant)
                    latest = request;
            }
        }
        // Without a request of the player's own, the bar and its text are hidden, and the values
        // below are left alone.
        requestProgress->Object()->SetActive(latest != nullptr);
        if (requestProgressText) requestProgressText->Object()->SetActive(latest != nullptr);
        if (!latest) return;
        // At least 1, so a request that carries no limit cannot divide by zero. With 3 helpers of
        // 5 the bar stands at 0.6 and the text reads 3/5.
        const int most = std::max<int>(latest->MaxHelp, 1);
        const auto count = static_cast<int>(latest->HelpingHands.size());
        requestProgress->SetValue(static_cast<float>(count) / static_cast<float>(most));
        if (requestProgressText) requestProgressText->SetText(Format("{0}/{1}", count, most));
    }

    Ref<ui::UIWidget> requestButton;
    // Held as a plain object because it is only switched on and off; its text is never written
    // here.
    Ref<GameObject> buttonMainText;
    Ref<Text> buttonTimerText;
    Ref<Text> walletText;
    Ref<Text> beatboxerText;
    Ref<Text> mimerText;
    Ref<Slider> requestProgress;
    Ref<Text> requestProgressText;
    std::string requestInKey = "SuperfanRequestIn";
    std::string notEnoughEmptySlots = "SuperfanNotEnoughSlots";
    std::string allSlotAreFilled = "SuperfanAllSlotsFilled";
    std::string comingSoon = "SuperfanComingSoon";
};
REGISTER(SuperfanRequestView);

/// A mate's request for superfans on the board: who asks, how many have come, and the button that
/// sends one.
class ClanBoardSuperfanRequestWidget : public board::ClanBoardViewInteractiveItem {
    COMPONENT(ClanBoardSuperfanRequestWidget, ClanBoardViewInteractiveItem, helpButton,
              progressStatus, helpProgressBar, Optional(nameText), Optional(coinFly),
              helpLocalizationKey, helpedLocalizationKey, helpToolTipLocalizationKey,
              helpedToolTipLocalizationKey, helpQuotaToolTipLocalizationKey,
              fullToolTipLocalizationKey, Optional(faceGround), Optional(faceFigure),
              Optional(facePortrait))

public:
    // Ignores the message id it is handed and passes the superfans' own id from the live settings
    // to the base.
    void SetData(Ref<ui::UI> parent, std::uint64_t, bool react, bool animate,
                 const board::BoardItem& item) override {
        ClanBoardViewInteractiveItem::SetData(parent, SuperfanSystem::LiveOps()->superfanMessageId,
                                              react, animate, item);
    }

    // Copies the request into data first, because the bar, the button and HelpState all read that
    // copy. An item of another kind leaves the tile as it was.
    void RefreshData(const board::BoardItem& item) override {
        const auto* request = std::get_if<board::BoardRequest>(&item);
        if (!request) return;
        data = *request;
        playerId = data.PlayerId;
        playerName = data.PlayerName;
        Object()->SetName(data.Id);
        // OnHelpSent and OnHelpRefused compare this id to tell whether a signal is meant for this
        // tile.
        Id = data.Id;
        Type = EnumName(data.Type);
        if (nameText) nameText->SetText(data.PlayerName);
        ShowFaceOf(data.PlayerId, data.PlayerId == ClanSystem::Me().PlayerId(), faceGround,
                   faceFigure, facePortrait);
        UpdateSlider();
        ChangeButtonAppearance();
    }

    void GetMessage() override {
        messageText = core::Localize("SuperfanRequestMessage", data.PlayerName);
        ShowMessage();
    }

private:
    void OnEnable() override {
        ClanBoardViewInteractiveItem::OnEnable();
        // The allowance is shared by all requests, so a change to it can alter the button of a
        // tile whose own request has not changed.
        Subscribe<core::SuperfanQuotaSignal>(
            &ClanBoardSuperfanRequestWidget::ChangeButtonAppearance);
        Subscribe(&ClanBoardSuperfanRequestWidget::OnHelpSent);
        Subscribe(&ClanBoardSuperfanRequestWidget::OnHelpRefused);
    }

    // Sends the help as a signal and does not touch the request here; the tile hears the outcome
    // through OnHelpSent or OnHelpRefused.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != helpButton) return;
        ui::PlaySound(ui::UISoundID::ButtonTap);
        // The state is worked out afresh at the tap, since the allowance or the day may have
        // changed since the button was drawn. The appearance is updated first because it also
        // writes the tooltip shown next.
        if (HelpState() != SuperfanSystem::HelpState::Open) {
            ChangeButtonAppearance();
            return ui::TooltipHandler::Show(helpButton, true);
        }
        // The character is drawn once per accepted tap and travels with the signal.
        const int character = SuperfanSystem::Me().GetSuperfanToReward();
        Fire(board::BoardItemButtonInteractionSignal{"SuperfanHelp", Id, character, {helpButton}});
    }

    // Every enabled tile hears this signal, so the id picks out the one that was helped. Without a
    // coinFly template there is simply no burst.
    void OnHelpSent(const SuperfanHelpSentSignal& sent) {
        if (sent.requestId != Id || !coinFly) return;
        const Ref<ParticleSystem> burst = coinFly.Instantiate(Object());
        burst->GetTransform()->SetWorldPosition(helpButton->GetTransform()->WorldPosition());
        // The burst is a fresh copy for each help, so it is set to destroy itself when it stops;
        // otherwise copies would pile up under the tile.
        burst->stopAction = StopAction::Destroy;
        burst->SetActive(true);
        // Several screens may carry a target, but an inactive one is not in view, so the first
        // active one is used.
        const auto targets = FindObjectsWithTag(kCoinTargetTag);
        const auto shown =
            std::ranges::find_if(targets, [](const auto& it) { return it->IsActive(); });
        if (shown != targets.end()) {
            burst->FlyTo(*shown);
        } else {
            // With no target in view the coins still fly, to a point 400 units above the button.
            burst->FlyTo(helpButton->GetTransform()->WorldPosition() + Vec2{0, 400});
        }
    }

    void OnHelpRefused(const SuperfanHelpRefusedSignal& refused) {
        if (refused.requestId != Id) return;
        ShowTooltipText(helpButton, refused.reason);
    }

    // The request's own limit wins when it is positive. A request with MaxHelp 0 falls back to the
    // live setting, so the result follows that setting if it changes.
    int MaxHelp() const {
        return data.MaxHelp > 0 ? data.MaxHelp : SuperfanSystem::LiveOps()->requestConfig.maxHelp;
    }

    // The limit is held to at least 1 before the cast, since a negative number would turn into a
    // huge unsigned one and the request would never count as full.
    SuperfanSystem::HelpState HelpState() const {
        return SuperfanSystem::Me().CheckForSendHelp(
            data.PlayerId, data.HelpingHands, static_cast<std::size_t>(std::max(MaxHelp(), 1)));
    }

    void UpdateSlider() {
        const int most = std::max(MaxHelp(), 1);
        const auto count = static_cast<int>(data.HelpingHands.size());
        const float target = static_cast<float>(count) / static_cast<float>(most);
        const float current = helpProgressBar->Value();
        // Compares to four decimal places, so float noise starts no animation. Going from 1 of 5
        // to 2 of 5 gives about 2000 and animates; an equal or lower target is set at once.
        if (std::round((target - current) * 10000) <= 0) {
            helpProgressBar->SetValue(target);
            progressStatus->SetText(Format("{0}/{1}", count, most));
            return;
        }
        // Two fills at once would both write the bar. The new one starts from the value the bar
        // has reached, so it does not jump back.
        fill.Stop();
        fill = StartRoutine(Fill(current, target, count, most));
    }

    // Moves the bar evenly from one share to the other, one step a frame, and keeps the text in
    // step with it.
    Routine Fill(float from, float to, int count, int most) {
        // The lower bound keeps the duration above zero even if the setting is zero or negative.
        const float seconds = std::max(SuperfanSystem::LiveOps()->superfanBarFillTime, 0.01f);
        for (float t = 0; t < seconds; t += Clock::DeltaTime()) {
            const float value = from + (to - from) * (t / seconds);
            helpProgressBar->SetValue(value);
            // The count is rounded from the bar's share: between 0.2 and 0.4 of 5, a quarter of
            // the way gives 1.25 and shows 1, three quarters gives 1.75 and shows 2.
            progressStatus->SetText(
                Format("{0}/{1}", static_cast<int>(std::nearbyint(value * most)), most));
            co_await NextFrame();
        }
        // The loop ends before the share reaches its target, so the exact final values are written
        // here.
        helpProgressBar->SetValue(to);
        progressStatus->SetText(Format("{0}/{1}", count, most));
    }

    // Derives label, tooltip and look from HelpState alone. Only Helped changes the label; the
    // other refusals keep the help label and differ in their tooltip.
    void ChangeButtonAppearance() {
        using State = SuperfanSystem::HelpState;
        const State state = HelpState();
        helpButton->SetText(
            core::Localize(state == State::Helped ? helpedLocalizationKey : helpLocalizationKey));
        // An open request has no reason to give, so its key is empty and is not passed to
        // Localize.
        const std::string tooltip = state == State::Own           ? helpToolTipLocalizationKey
                                    : state == State::Helped      ? helpedToolTipLocalizationKey
                                    : state == State::QuotaUsedUp ? helpQuotaToolTipLocalizationKey
                                    : state == State::Full        ? fullToolTipLocalizationKey
                                                                  : "";
        helpButton->tooltipSetup.Text = tooltip.empty() ? "" : core::Localize(tooltip);
        helpButton->tooltipSetup.Duration = 2.5f;
        ChangeButtonState(state == State::Open ? WidgetState::INTERACTIVE : WidgetState::DISABLED);
    }

    void ChangeButtonState(WidgetState state) override {
        // The look of a button that refuses; it still answers a tap with the reason.
        if (state != WidgetState::INTERACTIVE && disableImage) helpButton->SetSprite(disableImage);
        if (state != WidgetState::INTERACTIVE) helpButton->SetColor({0.85f, 0.85f, 0.85f, 1});
    }

    Ref<ui::UIWidget> helpButton;
    Ref<Text> progressStatus;
    Ref<Slider> helpProgressBar;
    Ref<Text> nameText;
    Ref<Image> faceGround;
    Ref<Skeleton> faceFigure;
    Ref<GameObject> facePortrait;
    Template<ParticleSystem> coinFly;
    std::string helpLocalizationKey = "SuperfanHelp";
    std::string helpedLocalizationKey = "SuperfanHelped";
    // Despite its general name, this is the text for the player's own request.
    std::string helpToolTipLocalizationKey = "SuperfanHelpOwnTooltip";
    std::string helpedToolTipLocalizationKey = "SuperfanHelpedTooltip";
    std::string helpQuotaToolTipLocalizationKey = "SuperfanQuotaTooltip";
    std::string fullToolTipLocalizationKey = "SuperfanRequestFullTooltip";
    // The tile's copy of the request as last passed to RefreshData; it does not follow the board
    // by itself.
    board::BoardRequest data;
    RoutineHandle fill;
};
REGISTER(ClanBoardSuperfanRequestWidget);

}  // namespace corvane::clans
