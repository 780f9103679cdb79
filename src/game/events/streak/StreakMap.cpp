// The way into the win streak: its icon on the map's HUD, the step in which the map shows what
// the last level did to the streak, and the feature's unlock presentation.

#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/TrailAnimationHandler.h"
#include "game/core/ui/UI.h"
#include "game/events/streak/SEDataSystem.h"
#include "game/events/streak/StreakFlow.h"
#include "game/events/streak/StreakTimer.h"
#include "game/events/streak/public/StreakSignals.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/worldmap/WorldMapData.h"
#include "game/ui/public/HudSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::streak {

namespace {

constexpr char kTag[] = "Streak";

SEDataSystem& System() { return SEDataSystem::Me(); }

const persistence::GameModule module({.name = "StreakEvent", .forceResolve = [] {
                                          System();
                                          OfferProgressToast();
                                      }});

bool IsUnlocked() {
    const SERemoteConfig& config = SEDataSystem::Config();
    return !config.killSwitch && config.IsUnlockConditionReached();
}

const level::FeatureUnlockCheck unlockCheck(worldmap::FeatureType::StalkerStreak, &IsUnlocked);

/// With nothing else to show, the map hands its turn to the streak's icon. The icon holds the
/// map's last word (the next level's popup) until it has shown its change, or until it is gone.
const flow::AutoPopupStep sequenceStep("StreakSequence", [](flow::WorldMapStateManager&) {
    Fire<SEStartSequenceSignal>();
    return flow::AutoPopupResult::Pass;
});

bool IsMapShowing() {
    const auto map = flow::WorldMapStateManager::Instance();
    return map && map->onWorldMap && map->canShowPreBoosterScreen;
}

}  // namespace

/// The streak on the map's HUD: locked with the level that opens it, else the streak and the time
/// the event has left; hidden while no event runs.
class SEWorldMapIcon : public ui::UI {
    COMPONENT(SEWorldMapIcon, UI, sequenceExecutationDelay, iconRoot, lockedIcon, unlockedIcon,
              characterAnimator, timerView, unlockedIconWidget, lockedIconWidget, lockText,
              streakNumber, stalkerIconTooltip, trailAnimationHandler, trailBegin, trailData,
              unlockAnimTrigger, characterAnimTrigger, iconUnlockTooltipMessage, noInternetMessage)

    void Start() override {
        // The map's last word waits while a change is being shown, on the map or on the streak
        // screen that it opens, and no longer than this icon.
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            map->HoldFinalAction({this, [this] {
                                      return isSequenceRunning || showingStreakUI ||
                                             flow::IsStateActive(kStreakEventState);
                                  }});
        }
    }

    void OnEnable() override {
        Subscribe<SEStartSequenceSignal>(&SEWorldMapIcon::ExecuteStreakSequence);
        Subscribe(&SEWorldMapIcon::OnNetworkStateChanged);
        Subscribe<flow::WorldMapStateEnteredSignal>(&SEWorldMapIcon::UpdateUI);
        Subscribe<flow::WorldMapResumedSignal>(&SEWorldMapIcon::UpdateUI);
        unlockAnimationPlayed = SEDataSystem::Data().playedUnlockSequence;
        timerView->onTimerEnded = {this, &SEWorldMapIcon::OnTimerEnded};
        UpdateUI();
    }

    void OnDisable() override {
        if (std::exchange(isSequenceRunning, false)) hold.Lift();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == unlockedIconWidget) {
            ui::RecordHudTap("stalker_streak");
            return ShowStreakEventUI();
        }
        if (widget == lockedIconWidget) ShowLockedTooltipMessage();
    }

    static bool IsOnline() { return core::NetworkUtility::HasInternetConnectivity(); }

    void OnNetworkStateChanged(const core::NetworkStateChanged&) { UpdateUI(); }

    void UpdateUI() {
        const SEDataSystem& system = System();
        const SERemoteConfig& config = SEDataSystem::Config();
        const SEProgressData& data = SEDataSystem::Data();
        const bool isShown =
            !config.killSwitch && level::IsConditionMet(config.iconUnlockCondition);
        const bool isActive = system.IsEventActive();
        const bool hasOpened = data.playedUnlockSequence;
        iconRoot->SetActive(isShown && (!hasOpened || isActive));
        if (!iconRoot->IsActiveSelf()) return;
        lockedIcon->SetActive(!hasOpened);
        unlockedIcon->SetActive(hasOpened);
        lockText->SetText(config.ReachedUnlockConditionRestaurant() < 0
                              ? "?"
                              : std::to_string(config.unlockCondition.level));
        if (!hasOpened) {
            streakNumber->Object()->SetActive(false);
            timerView->Object()->SetActive(false);
            return;
        }
        timerView->Object()->SetActive(IsOnline());
        timerView->SetEndTime(data.eventEndTime, {this, &SEWorldMapIcon::OnTimerEnded});
        streakNumber->SetText(std::to_string(data.currentStreak));
        streakNumber->Object()->SetActive(data.currentStreak != 0 &&
                                          data.status != StreakLevelProgressStatus::LEVELSTARTED);
        characterAnimator->SetTrigger(characterAnimTrigger);
    }

    /// The map's turn: a new window, the unlock presentation once, or the last level's change.
    void ExecuteStreakSequence() {
        SEDataSystem& system = System();
        const SEProgressData& data = SEDataSystem::Data();
        if (SEDataSystem::Config().killSwitch) return SetSEChecksComplete();
        // The unlock's celebration covered the map: its screen opens now that the map is back.
        if (std::exchange(isScreenDue, false)) return Schedule(&SEWorldMapIcon::ShowStreakEventUI);
        if (data.playedUnlockSequence) system.CheckAndActivateEvent();
        UpdateUI();
        if (!data.playedUnlockSequence && IsUnlocked() && !unlockAnimationPlayed) {
            return Schedule(&SEWorldMapIcon::ExecuteUnlockSequence);
        }
        if (!data.playedUnlockSequence || !system.IsEventActive() ||
            data.status == StreakLevelProgressStatus::LEVELSTARTED || !data.HasPendingChange()) {
            return SetSEChecksComplete();
        }
        Schedule(&SEWorldMapIcon::ExecuteStreakChangeSequence);
    }

    void Schedule(void (SEWorldMapIcon::*step)()) {
        scheduledStep.Stop();
        isSequenceRunning = true;
        scheduledStep = StartRoutine(PlayForTheMap(step));
    }

    /// A step of the sequence plays for the map, and holds the map's taps, never those of a screen
    /// over it: while one covers the map, the step waits for the map to be on top again.
    Routine PlayForTheMap(void (SEWorldMapIcon::*step)()) {
        const auto isMapsTurn = [] {
            return !IsMapShowing() || flow::IsStateActive(flow::WorldMapStateManager::kState);
        };
        co_await Until(isMapsTurn);
        if (flow::IsStateActive(flow::WorldMapStateManager::kState)) hold.Hold();
        co_await Seconds(sequenceExecutationDelay);
        co_await Until(isMapsTurn);
        (this->*step)();
    }

    void ExecuteUnlockSequence() {
        hold.Lift();
        if (!IsMapShowing()) return SetSEChecksComplete();
        streakNumber->Object()->SetActive(false);
        timerView->Object()->SetActive(false);
        hold.Hold();
        lockedIcon->SetTrigger(unlockAnimTrigger, {this, &SEWorldMapIcon::EnableUnlockIcon});
    }

    void EnableUnlockIcon() {
        hold.Lift();
        if (unlockAnimationPlayed) return SetSEChecksComplete();
        Fire(worldmap::ShowFeatureUnlockAnimation{
            worldmap::FeatureType::StalkerStreak,
            {this, &SEWorldMapIcon::OnUnlockAnimationComplete}});
    }

    void OnUnlockAnimationComplete() {
        unlockAnimationPlayed = true;
        SEDataSystem& system = System();
        system.CheckAndActivateEvent();
        SEDataSystem::Data().playedUnlockSequence = true;
        SEDataSystem::SaveData();
        system.isFirstIntroPending = true;
        UpdateUI();
        if (IsMapShowing()) return OnTrailReached();
        isScreenDue = true;
    }

    void ExecuteStreakChangeSequence() {
        hold.Lift();
        if (!IsMapShowing()) return SetSEChecksComplete();
        hold.Hold();
        if (SEDataSystem::Data().updatedStreak == 0) return OnTrailReached();
        trailAnimationHandler->BeginTrailAnimation(trailBegin, streakNumber, *trailData,
                                                   {this, &SEWorldMapIcon::OnTrailReached});
    }

    void OnTrailReached() {
        SEDataSystem& system = System();
        const std::uint32_t updated = SEDataSystem::Data().updatedStreak;
        if (updated != 0) {
            streakNumber->SetText(std::to_string(updated));
            streakNumber->Object()->SetActive(true);
            if (!system.MilestoneAt(updated)) {
                system.OnDisplayingStreakSequence();
                hold.Lift();
                return SetSEChecksComplete();
            }
        }
        ShowStreakEventUI();
        if (!IsOnline()) system.OnDisplayingStreakSequence();
    }

    /// Opens the streak screen, which goes on with the presentation.
    void ShowStreakEventUI() {
        hold.Lift();
        if (!IsMapShowing()) return SetSEChecksComplete();
        if (!IsOnline()) {
            ShowTooltip(core::Localize(noInternetMessage));
            return SetSEChecksComplete();
        }
        isSequenceRunning = false;
        // Until the screen's state has come up.
        showingStreakUI = true;
        showingEnds.Stop();
        showingEnds = After(kShowingStreakUISeconds, {this, [this] { showingStreakUI = false; }});
        flow::Raise(*this, kOpenStreakEvent);
    }

    void ShowLockedTooltipMessage() {
        const SERemoteConfig& config = SEDataSystem::Config();
        if (!IsOnline()) return ShowTooltip(core::Localize(noInternetMessage));
        ShowTooltip(SetLockedTooltipText(iconUnlockTooltipMessage, config.unlockCondition.level,
                                         config.unlockCondition.restaurant));
    }

    /// The restaurant's name is empty when the map does not know it.
    static std::string SetLockedTooltipText(const std::string& unlockTooltipKey,
                                            std::int64_t unlockLevel,
                                            std::int64_t unlockRestaurantID) {
        const auto* details =
            worldmap::WorldMapDataSO::FindRestaurant(static_cast<unsigned>(unlockRestaurantID));
        return core::Localize(unlockTooltipKey, unlockLevel,
                              details ? details->GetLocalizedRestaurantName() : "");
    }

    void ShowTooltip(const std::string& text) {
        hideTooltip.Stop();
        stalkerIconTooltip->SetText(text);
        stalkerIconTooltip->Object()->SetActive(true);
        hideTooltip = After(tooltipSeconds,
                            {this, [this] { stalkerIconTooltip->Object()->SetActive(false); }});
    }

    /// Lets the map's last word go.
    void SetSEChecksComplete() {
        Log::Info(kTag, "[FlowChange] Setting streak sequence as complete");
        isSequenceRunning = false;
    }

    void OnTimerEnded() {
        if (timerView->Object()->IsActiveSelf()) iconRoot->SetActive(false);
    }

    float sequenceExecutationDelay = 0.5f;
    Ref<GameObject> iconRoot;
    Ref<Animator> lockedIcon;
    Ref<Animator> unlockedIcon;
    Ref<Animator> characterAnimator;
    Ref<SETimerView> timerView;
    Ref<ui::UIWidget> unlockedIconWidget;
    Ref<ui::UIWidget> lockedIconWidget;
    Ref<Text> lockText;
    Ref<ui::UIWidget> streakNumber;
    Ref<ui::UIWidget> stalkerIconTooltip;
    Ref<ui::TrailAnimationHandler> trailAnimationHandler;
    Ref<GameObject> trailBegin;
    Ref<ui::AnimationData> trailData;
    std::string unlockAnimTrigger = "Unlocked";
    std::string characterAnimTrigger = "Stalker";
    std::string iconUnlockTooltipMessage = "StreakUnlockTooltip";
    std::string noInternetMessage = "NoInternetText2";
    float tooltipSeconds = 3;

    RoutineHandle scheduledStep;
    RoutineHandle hideTooltip;
    bool unlockAnimationPlayed = false;
    bool isSequenceRunning = false;
    ui::TapBlock hold;
    /// The streak screen was asked for and its state may not be up yet.
    bool showingStreakUI = false;
    RoutineHandle showingEnds;
    /// The unlock's celebration covered the map; the screen opens on the map's next turn.
    bool isScreenDue = false;

    static constexpr float kShowingStreakUISeconds = 2;
};
REGISTER(SEWorldMapIcon);

}  // namespace corvane::streak
