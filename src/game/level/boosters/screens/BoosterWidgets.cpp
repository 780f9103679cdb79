/*
 * Draws the booster buttons and turns taps into signals. The base class subscribes to booster
 * changes, draws the lock and the stock, and sorts each tap into a hint, a use or a visit to the
 * store. The two derived buttons add their own look in SetUI and their own action in Use. They
 * change no booster themselves: they fire a request, and are drawn again when a booster signal
 * arrives.
 */
#include "game/level/boosters/screens/BoosterWidgets.h"

#include "game/core/customers/Customers.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/level/boosters/BoosterManager.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/boosters/screens/BoosterTexts.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/monetization/public/StoreSignals.h"

namespace corvane::level {

using ui::SFXSoundID;
using ui::WidgetState;

REGISTER(BoosterToggleUIWidget);
REGISTER(BoosterUIWidget);

namespace {

constexpr float kLockedTooltipSeconds = 2;

/// Keeps a row of booster buttons out of sight until one of them is unlocked.
class HiddenUntilUnlocked : public Component {
    COMPONENT(HiddenUntilUnlocked, Component)

    void Awake() override {
        const auto isLocked = [](const auto& button) { return button->IsLocked(); };
        // all_of is true for an empty list, so a row without any buttons is hidden as well. The
        // test runs once, on Awake.
        Object()->SetActive(
            !std::ranges::all_of(GetComponentsInChildren<BoosterWidget>(), isLocked));
    }
};
REGISTER(HiddenUntilUnlocked);

}  // namespace

BoosterTypes RecommendedBooster() {
    auto& level = LevelDataLoader::Me();
    const MainGoalType goal = level.GetMainGoalType();
    // This test comes before the one for coins, so a level for which IsDb holds gets BurnProof
    // even if its goal is coins.
    if (level.IsDb() || (goal == MainGoalType::Dishes && level.IsDt())) {
        return BoosterTypes::BurnProof;
    }
    return goal == MainGoalType::Coins ? BoosterTypes::PriceDoubler : BoosterTypes::InstantCook;
}

void BoosterWidget::OnEnable() {
    Subscribe<EnabledBoosterSignal>(&BoosterWidget::SetUI);
    Subscribe<DeactivatedBoosterSignal>(&BoosterWidget::SetUI);
    Subscribe<UpdateBoosterSignal>(&BoosterWidget::SetUI);
    Subscribe<UpdateBoosterUiSignal>(&BoosterWidget::SetUI);
    // The signals tell only of later changes, so the present state has to be drawn once by hand.
    SetUI();
}

bool BoosterWidget::IsLocked() const {
    return !GameBoosterInfoManager::IsBoosterUnlocked(boosterType);
}

void BoosterWidget::ShowStock(bool isInUse) {
    const bool isLocked = IsLocked();
    whenLocked->SetActive(isLocked);
    whenUnlocked->SetActive(!isLocked);
    // A locked button stops here, and its count and badges are not brought up to date.
    if (isLocked) return lockText->SetText(BoosterLockText(boosterType));

    const bool isAvailable = GameBoosterInfoManager::IsBoosterAvailable(boosterType);
    countText->SetText(BoosterCountText(boosterType));
    // While nothing is in use exactly one badge shows, the count or the way to the store; during
    // use both are hidden.
    countBadge->SetActive(isAvailable && !isInUse);
    storeBadge->SetActive(!isAvailable && !isInUse);
}

void BoosterWidget::OnClicked() {
    if (IsLocked()) {
        tooltipSetup = {.Text = BoosterUnlockHint(boosterType),
                        .Duration = kLockedTooltipSeconds,
                        .StayOnPointerExit = true};
        ui::TooltipHandler::Show(this, true);
    } else if (GameBoosterInfoManager::IsBoosterAvailable(boosterType)) {
        Use();
    } else {
        Fire(monetization::OpenBoosterMiniStoreSignal{boosterType});
    }
}

void BoosterToggleUIWidget::SetUI() {
    const auto manager = BoosterManager::Instance();
    const Ref<Booster> booster = manager ? manager->TryGet(BoosterType()) : nullptr;
    const bool isOn = static_cast<bool>(booster);
    // A booster that is on but has left the Enabled status can no longer be taken back, so SetUI
    // makes the button dead while its mark stays on.
    const bool isSpent = isOn && booster->Status() != BoosterStatus::Enabled;
    ShowStock(isOn);
    imgBg->SetActive(isOn);
    onMark->SetActive(isOn);
    SetState(isSpent ? WidgetState::NOT_INTERACTIVE : WidgetState::INTERACTIVE);
    recommendationWidget->SetActive(!IsLocked() && RecommendedBooster() == BoosterType());
}

void BoosterToggleUIWidget::Use() {
    if (IsBoosterEnabled(BoosterType())) {
        ui::PlaySound(SFXSoundID::BoosterDeselect);
        Fire(DeactivateBoosterSignal{{BoosterType()}});
    } else {
        ui::PlaySound(SFXSoundID::BoosterSelect);
        Fire(EnableBoosterSignal{{BoosterType()}});
    }
}

void BoosterUIWidget::SetUI() {
    // The list has to name this button's own booster too if the button is to go dead while that
    // one runs. With both types listed, running the other one shows whenBlocked, and running its
    // own shows whenRunning.
    const bool isInUse = std::ranges::any_of(boostersToConsiderList, IsBoosterEnabled);
    const bool isRunning = IsBoosterEnabled(BoosterType());
    ShowStock(isInUse);
    whenBlocked->SetActive(isInUse && !isRunning);
    whenRunning->SetActive(isRunning);
    SetState(isInUse || IsLocked() ? WidgetState::NOT_INTERACTIVE : WidgetState::INTERACTIVE);
}

void BoosterUIWidget::Use() {
    // With nobody to serve, the tap does nothing: no sound, and no signal that could use up a
    // booster.
    if (customers::ServableCustomers().empty()) return;
    const bool isMusic = BoosterType() == BoosterTypes::BoomBox;
    ui::PlaySound(isMusic ? SFXSoundID::Boombox : SFXSoundID::Chocoberry);
    Fire(EnableBoosterSignal{{BoosterType()}});
}

}  // namespace corvane::level
