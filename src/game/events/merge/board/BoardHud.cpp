// What the board shows beside it: the strip that explains the pressed dish or gives a short tip,
// and the energy that the basket spends, with the time to the next one.

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/events/merge/board/BoardSignals.h"
#include "game/events/merge/board/DishArt.h"
#include "game/events/merge/board/MergeBoard.h"
#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

namespace {

MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }

}  // namespace

/// The strip over the board: two of the pressed dish make the next, or a short tip.
class MergeToolTipView : public Component {
    COMPONENT(MergeToolTipView, Component, txtTooltipParent, textToolTip, tooltipHolder,
              Optional(placeholderTooltip), dishImages, mathSigns, Optional(animator))

private:
    void OnEnable() override {
        Subscribe(&MergeToolTipView::OnDish);
        Subscribe(&MergeToolTipView::OnClear);
        Subscribe(&MergeToolTipView::OnText);
        tooltipHolder->SetActive(false);
        Clear();
    }

    // The resting state: both kinds of tip hidden and the placeholder, if there is one, in view.
    void Clear() {
        tooltipHolder->SetActive(false);
        txtTooltipParent->SetActive(false);
        if (placeholderTooltip) placeholderTooltip->SetActive(true);
    }

    void OnClear(const ClearToolTipSignal&) { Clear(); }

    // Shows the merge as pictures. A pressed dish of level 2 fills the first two slots with its
    // level 2 sprite and the third with level 3; when no level 3 sprite exists, only the first
    // slot is turned on.
    void OnDish(const UpdateToolTipViewSignal& signal) {
        tooltipHolder->SetActive(false);
        txtTooltipParent->SetActive(false);
        if (placeholderTooltip) placeholderTooltip->SetActive(false);
        const Ref<Sprite> made = DishSprite(signal.DishId, signal.DishLevel);
        const Ref<Sprite> next = DishSprite(signal.DishId, signal.DishLevel + 1);
        // Signs and pictures are all switched off first, so nothing from the previous dish remains
        // when the new one shows fewer.
        for (const auto& sign : mathSigns) sign->SetActive(false);
        for (const auto& image : dishImages) image->SetActive(false);
        // The slots are addressed by fixed index below, so with fewer than three the strip stays
        // hidden.
        if (dishImages.size() < 3) return;
        dishImages[0]->SetSprite(made);
        dishImages[1]->SetSprite(made);
        dishImages[2]->SetSprite(next);
        // At the top of its chain a dish makes nothing more: it shows alone.
        dishImages[0]->SetActive(true);
        if (next) {
            for (const auto& sign : mathSigns) sign->SetActive(true);
            dishImages[1]->SetActive(true);
            dishImages[2]->SetActive(true);
        }
        tooltipHolder->SetActive(true);
        if (animator) animator->Play("Punch");
    }

    void OnText(const TextToolTipSignal& signal) {
        // Clear hides a dish tip that may still be up, but also brings the placeholder back, which
        // is why the next line hides it again.
        Clear();
        if (placeholderTooltip) placeholderTooltip->SetActive(false);
        // A localization key wins over the literal text, which is used only when the key is empty.
        textToolTip->SetText(signal.TextKey.empty() ? signal.Text : core::Localize(signal.TextKey));
        txtTooltipParent->SetActive(true);
        if (animator) animator->Play("Punch");
    }

    Ref<GameObject> txtTooltipParent;
    Ref<Text> textToolTip;
    Ref<GameObject> tooltipHolder;
    Ref<GameObject> placeholderTooltip;
    // Slots 0 and 1 hold the pressed dish, slot 2 the one it merges into.
    std::vector<Ref<Image>> dishImages;
    std::vector<Ref<GameObject>> mathSigns;
    Ref<Animator> animator;
};

/// The event's energy beside the board, the time until the next one, and the way to buy more.
class EnergyWalletEntity : public ui::UI {
    COMPONENT(EnergyWalletEntity, UI, energyFillBar, txtEnergy, Optional(energyAnimator),
              energyConsumeTrigger, energyAddTrigger, energyTimerGroup, energyRegenerateCountDown,
              btnAddEnergy)

private:
    void OnEnable() override {
        UI::OnEnable();
        Subscribe(&EnergyWalletEntity::OnConsumed);
        Subscribe(&EnergyWalletEntity::OnPurchased);
        energyTimerGroup->SetActive(false);
        // The maximum is read once per enable; the bar's range and the text both use this copy
        // until the counter is enabled again.
        maxValue = MergeEventAdapter::EnergySystemLiveOpsInfo().max;
        energyFillBar->SetRange(0, static_cast<float>(maxValue));
        // The energy system may be absent, in which case no handlers are added and the countdown
        // stays hidden.
        if (auto* energy = Adapter().EnergySystem()) {
            energy->RegenerateTimerTickEvent.Add(this, &EnergyWalletEntity::OnRegenerationTick);
            energy->CountChangedEvent.Add(this, &EnergyWalletEntity::OnCountChanged);
        }
        Object()->SetActive(MergeEventAdapter::EnergySystemLiveOpsInfo().isActive);
    }

    // Takes off the handlers that OnEnable added, so that enabling again does not leave two of
    // each.
    void OnDisable() override {
        if (auto* energy = Adapter().EnergySystem()) {
            energy->RegenerateTimerTickEvent.RemoveAll(this);
            energy->CountChangedEvent.RemoveAll(this);
        }
        UI::OnDisable();
    }

    // The balance is polled every frame rather than pushed, so the signals and events handled
    // below only drive the animations and the countdown.
    void Update() override {
        // While this flag is set, the bar and the text keep the values they last showed.
        if (Adapter().dontUpdateEnergyHUD) return;
        if (!MergeEventAdapter::EnergySystemLiveOpsInfo().isActive) return;
        const std::uint32_t balance = Adapter().EnergyBalance();
        // The bar is capped while the text is not: with a balance of 120 and a maximum of 100 the
        // bar stands full at 100 and the text reads 120/100.
        energyFillBar->SetValue(static_cast<float>(std::min<long long>(balance, maxValue)));
        txtEnergy->SetText(Format("{0}/{1}", balance, maxValue));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Opened as a dialog, so the screen beneath stays on the stack instead of being closed.
        if (widget == btnAddEnergy) ShowDialog(EventScreen::EnergyPurchase);
    }

    void OnConsumed(const EnergyConsumptionSignal&) { Trigger(energyConsumeTrigger); }
    void OnPurchased(const EnergyPurchaseSignal&) { Trigger(energyAddTrigger); }

    // Without an animator or with an empty name, nothing plays.
    void Trigger(const std::string& name) {
        if (energyAnimator && !name.empty()) energyAnimator->Play(name);
    }

    void OnRegenerationTick(TimeSpan left, float) {
        // The group starts hidden and appears with the first tick, so no countdown shows before
        // there is a time to put in it.
        energyTimerGroup->SetActive(true);
        energyRegenerateCountDown->SetText(core::GetRemainingTimeIn2digit(left.TotalSeconds()));
    }

    void OnCountChanged() {
        // As long as CanAdd is true the countdown keeps running. Once it turns false the timer is
        // hidden and its text emptied, and a later tick brings both back.
        if (Adapter().CanAdd()) return;
        energyTimerGroup->SetActive(false);
        energyRegenerateCountDown->SetText("");
    }

    Ref<Slider> energyFillBar;
    Ref<Text> txtEnergy;
    Ref<Animator> energyAnimator;
    std::string energyConsumeTrigger = "Squash";
    std::string energyAddTrigger = "Punch";
    Ref<GameObject> energyTimerGroup;
    Ref<Text> energyRegenerateCountDown;
    Ref<ui::UIWidget> btnAddEnergy;
    // Zero until the first enable. It is a signed 64-bit value so that the unsigned 32-bit balance
    // can be compared with it without wrapping.
    long long maxValue = 0;
};

REGISTER(MergeToolTipView);
REGISTER(EnergyWalletEntity);

}  // namespace corvane::merge
