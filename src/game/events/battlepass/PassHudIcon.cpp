// The pass on the map's HUD: its icon, its picture, and the points that fly to it.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/TimerView.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/PassLooks.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/worldmap/WorldMapData.h"

namespace corvane::battlepass {

namespace {

// Shows the pass on the map and leads the player into it. The icon redraws itself from the
// controller and the saved progress whenever it is enabled or a pass signal arrives, and it
// publishes itself through a static reference. The trail screen uses that reference to find where
// its point should land, then closes its own state. While the unlock animation plays, the icon
// holds the map's taps, and that hold has to be lifted on every way out.
const flow::State kTrailState{"BattlePassTrail"};

}  // namespace

/// The HUD icon's picture of the event in view.
class BPHudPicture : public Component {
    COMPONENT(BPHudPicture, Component)

    void OnEnable() override {
        const std::string key = BPController::Me().GetHUDIconAssetReference();
        // With no key, or a key that loads nothing, the image keeps the sprite it already has.
        if (const auto picture = key.empty() ? nullptr : Resources::Load<Sprite>(key)) {
            GetComponent<Image>()->SetSprite(picture);
        }
    }
};
REGISTER(BPHudPicture);

/// The pass on the map's HUD: locked with the level that opens it, or its time left and a badge
/// for rewards that wait.
class BattlePassHUDIconWidget : public ui::UIWidget {
    COMPONENT(BattlePassHUDIconWidget, UIWidget, lockedLook, unlockedLook, lockIconText, timer, cta,
              lockAnimator)

public:
    // The icon enabled last. It is not cleared on disable, so a reader must check both that it
    // exists and that its object is active, as Fly does.
    static inline Ref<BattlePassHUDIconWidget> shown;

private:
    void OnEnable() override {
        UIWidget::OnEnable();
        Subscribe<RefreshBPHUDIcon>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<BPTimerComplete>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<OnEventSettingComplete>(&BattlePassHUDIconWidget::UpdateUI);
        Subscribe<PlayBPUnlockAnimation>(&BattlePassHUDIconWidget::PlayUnlock);
        shown = RefTo<BattlePassHUDIconWidget>(this);
        UpdateUI();
    }

    void OnDisable() override {
        timer->UnsubscribeTicks();
        // A lock that stops opening must not leave the map deaf.
        hold.Lift();
        UIWidget::OnDisable();
    }

    // Safe to call repeatedly, since it rebuilds the whole look from current state. A hidden icon
    // returns early and leaves its other parts as they were.
    void UpdateUI() {
        auto& controller = BPController::Me();
        const bool visible = controller.CanShowIcon();
        SetVisible(visible);
        if (!visible) return;
        // Reaching the level is not enough: the icon stays locked until the unlock animation is
        // recorded as complete. OnClicked tests the same pair, so look and tap agree.
        const bool unlocked = controller.IsBattlePassUnlocked() &&
                              BattlePassProgressData::Me().Record().unlockAnimationComplete;
        lockedLook->SetActive(!unlocked);
        unlockedLook->SetActive(unlocked);
        cta->SetActive(unlocked && BattlePassProgressData::Me().HasPendingRewards());
        const auto& condition = CoreBattlePassConfigData::Me()->unlockCondition;
        // The level is named only once the player meets the world and restaurant part of the
        // condition; until then the lock shows "?".
        lockIconText->SetText(
            level::IsConditionMet({.world = condition.world, .restaurant = condition.restaurant})
                ? ToString(condition.level)
                : "?");
        const auto* restaurant =
            worldmap::WorldMapDataSO::FindRestaurant(level::LevelProgressManager::GetRestaurantId(
                static_cast<unsigned>(condition.world),
                static_cast<unsigned>(condition.restaurant)));
        // Prepared here for OnClicked, which shows it when a locked icon is tapped. An unknown
        // restaurant gives an empty name.
        tooltipSetup.Text =
            core::Localize("BattlePassUnlockAt", condition.level,
                           restaurant ? restaurant->GetLocalizedRestaurantName() : "");
        // Dropped before each new schedule, so repeated refreshes do not pile up tick
        // subscriptions and a pass that is no longer active stops ticking.
        timer->UnsubscribeTicks();
        timer->Object()->SetActive(unlocked && controller.IsBattlePassActive());
        if (unlocked && controller.IsBattlePassActive()) timer->ScheduleTimer(PassEndDate());
    }

    void PlayUnlock(PlayBPUnlockAnimation& signal) {
        if (!Object()->IsActive()) return;
        // Written back into the signal so that its sender can tell an animation has started. An
        // inactive icon leaves the field alone and never calls the completion action.
        signal.isPlaying = true;
        StartRoutine(Unlock(signal.onAnimationComplete));
    }

    Routine Unlock(Action<> done) {
        UpdateUI();
        // The locked look is forced after the refresh, so the shake plays on the lock whatever the
        // record says.
        lockedLook->SetActive(true);
        unlockedLook->SetActive(false);
        hold.Hold();
        co_await lockAnimator->Play("Shake");
        UpdateUI();
        // Taps are given back before the completion action runs, so whatever it opens does not
        // start under this hold.
        hold.Lift();
        done();
    }

    void OnClicked() override {
        auto& controller = BPController::Me();
        if (!controller.IsBattlePassUnlocked() ||
            !BattlePassProgressData::Me().Record().unlockAnimationComplete) {
            ui::TooltipHandler::Show(RefTo<ui::UIWidget>(this), true);
            return;
        }
        // An unlocked pass with no active season ignores the tap.
        if (!controller.IsBattlePassActive()) return;
        flow::Raise(*this, controller.IsClaimedAllRewards() ? kShowCongratulationsEvent
                                                            : kOpenMainScreenEvent);
    }

    Ref<GameObject> lockedLook;
    Ref<GameObject> unlockedLook;
    Ref<Text> lockIconText;
    Ref<core::TimerView> timer;  ///< to the season's end
    Ref<GameObject> cta;
    Ref<Animator> lockAnimator;
    // Held by Unlock during the shake, and lifted there or in OnDisable.
    ui::TapBlock hold;
};
REGISTER(BattlePassHUDIconWidget);

/// Points won since the last visit fly from the middle of the map to the pass's icon.
class BPTrailView : public ui::UI {
    COMPONENT(BPTrailView, UI, point, seconds)

    void OnInitialize() override {
        auto& controller = BPController::Me();
        const EventBasicProgressData* entry = BattlePassProgressData::Me().CurrentEventData();
        // Marks the points as shown before anything can end the trail, so they are not flown again
        // even if the assets are absent or the icon is hidden.
        if (entry) controller.SetPreviousBPCurrencyCount(entry->battlePassCurrencyEarned);
        if (!controller.AssetsDownloaded()) {
            flow::Close(kTrailState);
            return;
        }
        StartRoutine(Fly());
    }

    Routine Fly() {
        // Without an active icon there is no target, so the flight is skipped and the state closes
        // at once.
        const Ref<BattlePassHUDIconWidget> icon = BattlePassHUDIconWidget::shown;
        if (icon && icon->Object()->IsActive()) {
            const Vec2 start = point->GetTransform()->WorldPosition();
            const Vec2 end = icon->GetTransform()->WorldPosition();
            // Both ends are read once, before the loop, so the point does not follow an icon that
            // moves. A duration of zero skips the loop, and with it the division by seconds.
            for (float t = 0; t < seconds; t += Clock::DeltaTime()) {
                const float k = t / seconds;
                // A parabola that is zero at both ends and peaks at 160 halfway: k = 0.25 gives
                // 160 * 4 * 0.25 * 0.75 = 120, and k = 0.5 gives 160.
                const Vec2 arc{0, 160 * 4 * k * (1 - k)};
                point->GetTransform()->SetWorldPosition(start + (end - start) * k + arc);
                co_await NextFrame();
            }
        }
        flow::Close(kTrailState);
    }

    Ref<GameObject> point;
    float seconds = 1.2f;
};
REGISTER(BPTrailView);

}  // namespace corvane::battlepass
