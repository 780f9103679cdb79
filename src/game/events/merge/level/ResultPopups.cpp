// The end of a merge level: the won and lost popups and their lines, and the offer that keeps a
// level about to be lost going, for a price.

#include <array>

#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/economy/public/Grant.h"
#include "game/events/merge/adapter/LevelReports.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/level/Customers.h"
#include "game/events/merge/level/GamePlay.h"
#include "game/events/merge/level/RunningLevel.h"
#include "game/persistence/Transaction.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

/// The token line's title: with the extension's multiplier once the event was extended.
std::pair<std::string, int> TokenTitle(const std::string& normalKey,
                                       const std::string& multiplierKey) {
    const MergeEvent* current = Adapter().CurrentEvent();
    const int multiplier = MergeEventAdapter::ExtensionDeal().tokenMultiplier;
    // The multiplier title needs a running event, an extension made at least once and a multiplier
    // other than 1. With a multiplier of 2 after one extension the result is the multiplier key
    // and 2, which `SetupToken` passes on as the text's argument; otherwise it is the normal key
    // and 1.
    if (current && current->eventExtendedOn >= 1 && multiplier != 1) {
        return {multiplierKey, multiplier};
    }
    return {normalKey, 1};
}

}  // namespace

ENUM(ResultSetItemTypes, None = 0, Token = 1, Customer = 2, Dish = 3);

/// A line of a result: what it counts and how many.
class ResultItemEntity : public Component {
    COMPONENT(ResultItemEntity, Component, itemType, Optional(txtTitle), txtResult)

public:
    ResultSetItemTypes Type() const { return itemType; }
    // An empty title or result leaves that text as it is. `SetupCustomers` relies on this to
    // change the number and keep the line's own title.
    void Setup(const std::string& title, const std::string& result, bool isTitleIsLocaKey,
               int argForLoca = 1) {
        if (!title.empty() && txtTitle) {
            // `argForLoca` matters for a localization key alone; a plain title is shown as given.
            txtTitle->SetText(isTitleIsLocaKey ? core::Localize(title, argForLoca) : title);
        }
        if (!result.empty()) txtResult->SetText(result);
    }

private:
    ResultSetItemTypes itemType = ResultSetItemTypes::Token;
    Ref<Text> txtTitle;
    Ref<Text> txtResult;
};
REGISTER(ResultItemEntity);

/// What a result popup has: its title and its lines.
class ResultView : public UIView {
    COMPONENT(ResultView, UIView, txtEventTitle, keyHeader, normalTextLocaKey,
              multiplierTextLocaKey)

protected:
    // Gives the first line of the type, or null when the popup's layout has none. The callers skip
    // a null line, so a layout may leave lines out.
    Ref<ResultItemEntity> FindByType(ResultSetItemTypes type) const {
        for (const auto& line : GetComponentsInChildren<ResultItemEntity>(true)) {
            if (line->Type() == type) return line;
        }
        return nullptr;
    }
    void SetTitle(int levelNo) { txtEventTitle->SetText(core::Localize(keyHeader, levelNo)); }
    // Reads the tokens from the score record, so it has to run before anything resets that record.
    void SetupToken() {
        if (const auto line = FindByType(ResultSetItemTypes::Token)) {
            const auto [key, multiplier] = TokenTitle(normalTextLocaKey, multiplierTextLocaKey);
            line->Setup(key, std::to_string(Adapter().LevelScoreInfo().tokenEarned), true,
                        multiplier);
        }
    }
    // With 7 of 10 customers served the line reads 7/10 when the total is asked for, and 7
    // otherwise. The dish line shows its plain count either way.
    void SetupCustomers(bool withTotal) {
        const auto& score = Adapter().LevelScoreInfo();
        if (const auto line = FindByType(ResultSetItemTypes::Customer)) {
            line->Setup("",
                        withTotal ? Format("{0}/{1}", score.customerServed, score.totalCustomer)
                                  : std::to_string(score.customerServed),
                        false);
        }
        if (const auto line = FindByType(ResultSetItemTypes::Dish)) {
            line->Setup("", std::to_string(score.totalDishServed), false);
        }
    }

    Ref<Text> txtEventTitle;
    std::string keyHeader = "MergeLevelTitle";
    std::string normalTextLocaKey = "MergeResultTokens";
    std::string multiplierTextLocaKey = "MergeResultTokensTimes";
};
REGISTER(ResultView);

/// A won level: its number, its customers and tokens; home takes the tokens to the hub's track.
class LevelWinPopupView : public ResultView {
    COMPONENT(LevelWinPopupView, ResultView, btnHome)

protected:
    // The score is not reset here, unlike in the lost popup: the hub still reads the earned tokens
    // from it to run them along its track.
    void UpdateView() override {
        SetupCustomers(false);
        SetupToken();
        SetTitle(Adapter().LevelScoreInfo().levelNo);
        PlayMergeSound("merge-win");
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnHome) OnCloseButtonClick();
    }
    // The popup does not go back by itself; it leaves the rest to whoever handles the quit signal.
    void OnCloseButtonClick() override { Fire(QuitSignal{false}); }

private:
    Ref<ui::UIWidget> btnHome;
};
REGISTER(LevelWinPopupView);

/// A lost level: served of all, its tokens (not paid); home, or the same level again.
class LevelFailPopupView : public ResultView {
    COMPONENT(LevelFailPopupView, ResultView, btnHome, btnRestart)

protected:
    void UpdateView() override {
        SetTitle(CurrentLevelNo());
        SetupCustomers(true);
        SetupToken();
        // The lines above have copied the score into their texts by now; a reset before them would
        // show the cleared counts. It also keeps the lost tokens from reaching the hub.
        Adapter().LevelScoreInfo().Reset();
        PlayMergeSound("merge-lose");
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        if (widget == btnHome) OnCloseButtonClick();
        // Needs no reset of the score, as `UpdateView` has done that already.
        if (widget == btnRestart) Fire<RestartSignal>();
    }
    void OnCloseButtonClick() override { Fire(QuitSignal{false}); }

private:
    Ref<ui::UIWidget> btnHome;
    Ref<ui::UIWidget> btnRestart;
};
REGISTER(LevelFailPopupView);

/// A level about to be lost may go on, for a price: the waiting customers' patience fills and
/// more customers come. A second offer adds energy once the revive was declined often enough.
class LevelFailReviveBosterView : public ResultView {
    COMPONENT(LevelFailReviveBosterView, ResultView, secondaryOfferParent, btnPrimaryOffer,
              btnSecondaryOffer, primaryOfferCost, secondaryOfferStrikedText, secondaryOfferCost,
              energyCount, txtUiEnergyCount, collectionAnimationDuration, Optional(energyFlyBy),
              Optional(energyFrom), Optional(energyTo))

protected:
    void OnEnable() override {
        ResultView::OnEnable();
        // Here the clock follows enabling: `OnDisable` starts it again, so closing the offer after
        // a revive is what sets the level going.
        StopClock();
        Adapter().dontUpdateEnergyHUD = true;
        // The energy that comes back while the offer is up shows as it comes.
        if (auto* energy = Adapter().EnergySystem())
            energy->CountChangedEvent.Add(this, &LevelFailReviveBosterView::ShowEnergy);
    }
    void OnDisable() override {
        // The energy system can outlive this view, so the listener has to go before the view does.
        if (auto* energy = Adapter().EnergySystem()) energy->CountChangedEvent.RemoveAll(this);
        Adapter().dontUpdateEnergyHUD = false;
        RestartClock();
        ResultView::OnDisable();
    }
    void OnActivate() override {
        ResultView::OnActivate();
        Fire<EnableHudSignal>();
    }
    void OnDeactivate() override {
        ResultView::OnDeactivate();
        Fire<DisableHudSignal>();
    }
    void UpdateView() override {
        const auto& revive = MergeEventAdapter::CoreLiveOpsInfo().reviveBoosterInfo;
        primaryOfferCost->SetText(
            Price(revive.primaryOfferInfo.costType, revive.primaryOfferInfo.costValue));
        secondaryOfferCost->SetText(
            Price(revive.secondaryOfferInfo.costType, revive.secondaryOfferInfo.costValueToShow));
        // The struck-out number is for show. What `Buy` charges for the second offer is
        // `costValueToShow`, the same value as on the button.
        secondaryOfferStrikedText->SetText(
            std::to_string(revive.secondaryOfferInfo.costValueToStrikeOut));
        energyCount->SetText(Format("+{0}", revive.secondaryOfferInfo.energyToGive));
        ShowEnergy();
        // With a threshold of 3, the offer stays hidden at 2 declines and shows at 3. Buying a
        // revive sets the count back to 0 and so hides it again.
        secondaryOfferParent->SetActive(Adapter().EventData().levelLostCount >=
                                        revive.secondaryOfferInfo.loseCountToShowOffer);
        SetTitle(CurrentLevelNo());
        SetupCustomers(true);
        SetupToken();
    }
    void OnButton(Ref<ui::UIWidget> widget) override {
        // Set while bought energy is still flying; without this check a second tap could pay
        // twice.
        if (isBuying) return;
        if (widget == btnPrimaryOffer) Buy(false);
        if (widget == btnSecondaryOffer) Buy(true);
    }
    /// Declined: the level is lost.
    void OnCloseButtonClick() override {
        // Closing during the flight would count a revive already paid for as a decline.
        if (isBuying) return;
        GoBack(*this);
        auto& score = Adapter().LevelScoreInfo();
        {
            // The declines in a row count across launches, and each is told with its count: a
            // kill leaves both or neither.
            const persistence::Transaction step;
            ++Adapter().EventData().levelLostCount;
            Adapter().SaveProgression(false);
            // Reports the tokens the play had earned, so it must come before they are set to 0
            // below.
            TrackMergeLevel("lose", CurrentLevelNo(), score.tokenEarned);
            if (IsFirstSteps()) TrackMergeFtue("5_level_lose");
        }
        // With no earned tokens the hub adds nothing to its track. The served counts stay in the
        // record.
        score.tokenEarned = 0;
        Fire(QuitSignal{false});
    }

private:
    // The number of the cost type doubles as the sprite index: type 1 at a cost of 50 gives sprite
    // 1 followed by 50. The enum's values and the text's sprites must therefore keep the same
    // order.
    static std::string Price(CostType type, int cost) {
        return Format("<sprite={0}> {1}", static_cast<int>(type), cost);
    }
    void ShowEnergy() {
        // The energy bought shows as it lands.
        if (isFlying) return;
        txtUiEnergyCount->SetText(Format("{0}/{1}", Adapter().EnergyBalance(),
                                         MergeEventAdapter::EnergySystemLiveOpsInfo().max));
    }
    void SetButtonInteractibility(bool isInteractive) {
        const auto state =
            isInteractive ? ui::WidgetState::INTERACTIVE : ui::WidgetState::NOT_INTERACTIVE;
        // The close button is locked together with the offers, and may be missing, hence the check
        // for null.
        for (const auto& button : {btnPrimaryOffer, btnSecondaryOffer, btnClose}) {
            if (button) button->SetState(state);
        }
    }

    // Checks the balance, takes the price and gives the goods in one grant, then lets the level go
    // on: at once for the plain revive, after the energy has flown for the second offer.
    void Buy(bool withEnergy) {
        const auto& revive = MergeEventAdapter::CoreLiveOpsInfo().reviveBoosterInfo;
        const CostType costType =
            withEnergy ? revive.secondaryOfferInfo.costType : revive.primaryOfferInfo.costType;
        const int type = static_cast<int>(costType);
        const int cost = withEnergy ? revive.secondaryOfferInfo.costValueToShow
                                    : revive.primaryOfferInfo.costValue;
        const std::uint32_t energy = withEnergy ? revive.secondaryOfferInfo.energyToGive : 0;
        auto& adapter = Adapter();
        // A short balance leads to the store and ends this attempt. Nothing has been charged or
        // changed, and the player can tap the offer again afterwards.
        if (adapter.GetCurrencyWalletBalance(type) < cost) {
            Log::Info(kTag, Format("[Merge-Event] - Insufficient wallet balance for currency Type: "
                                   "{0}.",
                                   type));
            return ShowDialog(EventScreen::Store);
        }
        // The price, the energy it brings, the revive kept for the level and the count of
        // declines start again as one, and are told with it.
        const auto price = adapter.WalletPrice(type, cost);
        // Without a price from the wallet nothing is bought and the offer stays up.
        if (!price) return;
        const std::string attribute = withEnergy ? "With Energy" : "W/O Evergy";
        const auto buy = [&] {
            // Raised before the energy is added, because a change of the balance can call
            // `ShowEnergy`; that returns early while this is set and keeps the old count on show
            // until the energy lands.
            isFlying = energy > 0;
            if (energy > 0) adapter.PurchaseEnergy(energy);
            if (MergeEvent* current = adapter.CurrentEvent()) {
                current->paidReviveLevel = current->nextLevel;
            }
            adapter.EventData().levelLostCount = 0;
            adapter.SaveProgression(false);
            TrackMergeLevel("revive", CurrentLevelNo(), adapter.LevelScoreInfo().tokenEarned,
                            {"", attribute});
            if (IsFirstSteps()) TrackMergeFtue("5_level_lose");
            // The cost goes into the first number for type 1 and into the second for type 0, with
            // 0 in the other: 50 of type 1 is sent as 50 and 0.
            TrackEvent(
                type == 1 ? "gems_sunk" : "coins_sunk",
                {type == 1 ? double(cost) : 0, type == 0 ? double(cost) : 0},
                {"merge_event", "revive_booster", std::to_string(CurrentLevelNo()), attribute});
        };
        // `buy` holds the locals by reference, so it may run during this call but must not be kept
        // for later.
        const auto made = economy::Run({.name = "merge_revive", .price = *price, .Execute = buy});
        // Anything but a finished grant stops here, before a sound or signal tells of a revive.
        if (made != economy::GrantResult::Done) return;
        Fire<TreasuryUpdated>();
        PlayMergeSound("merge-revive");
        // Nothing flies for the plain revive, so the level goes on in the same call and `isBuying`
        // is not raised.
        if (!withEnergy) return Continue();
        isBuying = true;
        // The wallet steps aside as the energy comes.
        After(kHideWalletSeconds, {this, [] { Fire<DisableHudSignal>(); }});
        // The flag sits on the shared adapter, and the HUD of the play area checks it too, so
        // pause and info stay shut until it is cleared below.
        adapter.isBackButtonDisabled = true;
        SetButtonInteractibility(false);
        // The flight takes what is left of the whole duration: with 1 second and a delay of 0.25
        // it lasts 0.75, and lands as the level goes on.
        After(kFlyByDelay, {this, [this] {
                                FlyEnergy(energyFlyBy, energyFrom, energyTo,
                                          collectionAnimationDuration - kFlyByDelay,
                                          {this, &LevelFailReviveBosterView::OnCoinCollected}, {});
                            }});
        After(collectionAnimationDuration, {this, [this] {
                                                Adapter().isBackButtonDisabled = false;
                                                // Repeated here so that the count is right even if
                                                // the flight did not report its landing; a second
                                                // call just writes the same text.
                                                OnCoinCollected();
                                                Continue();
                                            }});
    }

    void OnCoinCollected() {
        // Lowered first, as `ShowEnergy` does nothing while it is set.
        isFlying = false;
        ShowEnergy();
    }

    void Continue() {
        isBuying = false;
        Adapter().dontUpdateEnergyHUD = false;
        SetButtonInteractibility(true);
        // Patience is filled and customers are added before the basket is told to make dishes
        // again. Going back comes last, since disabling this popup restarts the clock.
        Fire<RefillPatientMeterAndAddCustomerSignal>();
        Fire<ContinueLevelGamePlaySignal>();
        GoBack(*this);
    }

    Ref<GameObject> secondaryOfferParent;
    Ref<ui::UIWidget> btnPrimaryOffer;
    Ref<ui::UIWidget> btnSecondaryOffer;
    Ref<Text> primaryOfferCost;
    Ref<Text> secondaryOfferStrikedText;
    Ref<Text> secondaryOfferCost;
    Ref<Text> energyCount;
    Ref<Text> txtUiEnergyCount;
    // Should stay above `kFlyByDelay`, as the flight lasts the difference between the two.
    float collectionAnimationDuration = 1;
    Template<ParticleSystem> energyFlyBy;
    Ref<GameObject> energyFrom;
    Ref<GameObject> energyTo;
    bool isBuying = false;
    bool isFlying = false;
    /// The energy leaves its offer a moment after the purchase.
    static constexpr float kFlyByDelay = 0.25f;
    /// How long the wallet stays up after the offer with energy is bought.
    static constexpr float kHideWalletSeconds = 0.1f;
};
REGISTER(LevelFailReviveBosterView);

}  // namespace corvane::merge
