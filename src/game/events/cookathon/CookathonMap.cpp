// The way into the marathon: its start-up, its icon on the map's HUD with the countdown to its
// end, and its turn in the map's chain of popups (the opening, then the screen whenever a reward
// waits).

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/helpers/ButtonLockManager.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/MapArrivalTurn.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/events/cookathon/CookathonFlow.h"
#include "game/events/cookathon/CookathonSystem.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/entry/GameModule.h"
#include "game/ui/public/HudSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::cookathon {

namespace {

constexpr char kTag[] = "Cookathon";

CookathonSystem& System() { return CookathonSystem::Me(); }

const persistence::GameModule module({.name = "Cookathon", .forceResolve = [] {
                                          CookathonSystem& system = System();
                                          // Others ask for it by its face; it lives as long.
                                          core::DependencyResolver::Register<ICookathonSystem>(
                                              std::shared_ptr<ICookathonSystem>(
                                                  std::shared_ptr<void>(), &system));
                                          StartCreditingStreamTime();
                                      }});

bool IsUnlocked() {
    const auto& config = CookathonSystem::Config();
    return config.featureActive && config.IsUnlockConditionReached();
}

const level::FeatureUnlockCheck unlockCheck(worldmap::FeatureType::Cookathon, &IsUnlocked);

/// The map presents the running marathon once a visit.
flow::MapArrivalTurn& ThisVisit() {
    static flow::MapArrivalTurn visit;
    return visit;
}

/// The screen opens by itself the first time, and whenever a milestone waits to be claimed.
bool ShouldOpenByItself() {
    return !CookathonSystem::Data().playedUnlockSequence || System().IsMilestoneReached();
}

const flow::AutoPopupStep step("Cookathon", [](flow::WorldMapStateManager& map) {
    CookathonSystem& system = System();
    if (!system.IsEventActiveAndEnabled()) return flow::AutoPopupResult::Pass;
    if (!system.IsContentUnlockFlowComplete() && !CookathonSystem::Data().playedUnlockSequence) {
        Fire(worldmap::ShowFeatureUnlockAnimation{worldmap::FeatureType::Cookathon, [] {
                                                      System().OnContentUnlockFlowComplete();
                                                      CookathonSystem::Data().playedUnlockSequence =
                                                          false;
                                                      CookathonSystem::SaveData();
                                                  }});
        return flow::AutoPopupResult::Shown;
    }
    if (!ThisVisit().Take()) return flow::AutoPopupResult::Pass;
    Fire(CookathonActivatedSignal{});
    Log::Debug(kTag, Format("[Cookathon AutoPopup] playedUnlockSequence:{0}",
                            CookathonSystem::Data().playedUnlockSequence));
    Log::Debug(kTag, Format("[Cookathon AutoPopup] IsMilestoneReached:{0}",
                            System().IsMilestoneReached()));
    if (!ShouldOpenByItself()) return flow::AutoPopupResult::Pass;
    Log::Debug(kTag, "[Cookathon AutoPopup] trigger auto popup");
    system.isShownByItself = true;
    map.Raise(kOpenCookathonEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// The marathon's icon on the map's HUD, with the time it has left. It shows while a marathon
/// runs and hides at its end, or when every milestone is claimed.
class CookathonIconViewUI : public ui::UI {
    COMPONENT(CookathonIconViewUI, UI, cookathonEventBtnWidget, cookathonTimerView, rewardBadge)

    void OnInitialize() override {
        // Heard while hidden too: a marathon that opens brings it back.
        SignalManager::Subscribe<CookathonActivatedSignal>(this, &CookathonIconViewUI::Refresh);
        SignalManager::Subscribe<CookathonForceCooldownActivatedSignal>(
            this, &CookathonIconViewUI::Refresh);
        SignalManager::Subscribe<flow::WorldMapResumedSignal>(this, &CookathonIconViewUI::Refresh);
        SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(this,
                                                                   &CookathonIconViewUI::Refresh);
        Refresh();
    }

    void Refresh() {
        const bool isRunning = System().IsEventActiveAndEnabled();
        Object()->SetActive(isRunning);
        ticking.Stop();
        if (!isRunning) return;
        rewardBadge->SetActive(System().IsMilestoneReached());
        ticking = StartRoutine(CountDown());
    }

    Routine CountDown() {
        while (true) {
            const std::int64_t left =
                CookathonSystem::Data().eventEndTime - System().SystemTime().UnixSeconds();
            if (left < 0) break;
            cookathonTimerView->SetText(core::GetRemainingTimeIn2digit(static_cast<double>(left)));
            co_await RealSeconds(0.5f);
        }
        ExitView();
    }

    /// The countdown reached the marathon's end.
    void ExitView() {
        Log::Debug(kTag, "[Cookathon] Cookathon icon Exit");
        Fire(CookathonEventEndSignal{});
        Object()->SetActive(false);
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != cookathonEventBtnWidget) return;
        if (!core::ButtonLockManager::Me().OnButtonClick()) return;
        ui::RecordHudTap("cookathon");
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            map->CanTriggerHUDOutroAnimation = false;
        }
        flow::Raise(*this, kOpenCookathonEvent);
    }

    Ref<ui::UIWidget> cookathonEventBtnWidget;
    Ref<Text> cookathonTimerView;
    Ref<GameObject> rewardBadge;
    RoutineHandle ticking;
};
REGISTER(CookathonIconViewUI);

}  // namespace corvane::cookathon
