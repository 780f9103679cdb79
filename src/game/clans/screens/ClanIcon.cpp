// The clan's house on the map's HUD: locked until the unlock point, then celebrated once, with the
// invitation, the guide's word and a pointer at the icon; after that a tap opens the clan screen.

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/Board.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/ui/LockedHudIcon.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/ui/public/HudSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::clans {

namespace {

const flow::Event kNarrationEvent{"ClanNarration"};
const flow::Event kHudLessonEvent{"ClanHudLesson"};

ClanSystem& System() { return ClanSystem::Me(); }

bool IsOpenOnMap() { return System().IsClanUnlocked() && System().Data().playedUnlockSequence; }

/// Clans have opened and their celebration has not been played.
bool IsUnlockDue() {
    const auto& data = System().Data();
    return System().IsClanUnlocked() && !data.playedUnlockSequence && !data.IsUnlocked;
}

/// Once, when clans open: the icon's celebration, then the invitation. Joining needs the
/// services, so the celebration waits for a connection: the map's next pass, or a tap on the icon.
flow::AutoPopupResult PlayUnlockSequence(flow::WorldMapStateManager& map) {
    if (!IsUnlockDue() || !core::NetworkUtility::IsInternetConnection()) {
        return flow::AutoPopupResult::Pass;
    }
    auto& system = System();
    auto& data = system.Data();
    data.playedUnlockSequence = true;
    system.SaveData();
    map.CanTriggerHUDOutroAnimation = false;  // the lesson that follows points at the HUD
    // The icon drops its lock first; the feature's own celebration follows when it has.
    const auto celebrate = [] {
        Fire(worldmap::ShowFeatureUnlockAnimation{
            worldmap::FeatureType::Clans, [] {
                if (const auto map = flow::WorldMapStateManager::Instance())
                    map->Raise(kClanInvitationEvent);
            }});
        Fire(analytics::FTUEAnalyticsSignal{"1_unlock"});
    };
    const auto afterIcon = [celebrate] {
        celebrate();
        // The celebration covers the map; should it not, the chain goes on.
        core::CoroutineScheduler::RunInNextFrame([] { Fire<flow::ContinueWithAutopopup>(); });
    };
    if (Fire(ShowClanUnlockUISignal{afterIcon}).handled) return flow::AutoPopupResult::OnStage;
    celebrate();
    return flow::AutoPopupResult::Shown;
}

const flow::AutoPopupStep unlockStep("ClanUnlock", &PlayUnlockSequence);

}  // namespace

/// The clan's button on the map: the level that opens it, the tooltip, the badge of waiting news.
class ClanIconUIWidget : public ui::LockedHudIcon {
    COMPONENT(ClanIconUIWidget, LockedHudIcon, ctaText)

    void OnEnable() override {
        Subscribe(&ClanIconUIWidget::OnUnlock);
        // The board's news show as they come; the quests' as the icon shows again.
        if (auto* board = board::Board()) {
            board->notificationCountChanged.Add(this, &ClanIconUIWidget::Refresh);
        }
        LockedHudIcon::OnEnable();
    }

    void OnDisable() override {
        if (auto* board = board::Board()) board->notificationCountChanged.RemoveAll(this);
        LockedHudIcon::OnDisable();
    }

    void OnUnlock(ShowClanUnlockUISignal& unlock) {
        unlock.handled = true;
        unlocking.Stop();
        unlocking = StartRoutine(PlayUnlock(unlock.onComplete));
    }

    /// The lock shrinks away and the house gives a little jump.
    Routine PlayUnlock(Action<> onComplete) {
        lockBadge->SetActive(true);
        co_await Seconds(kHudArrivalSeconds);  // the HUD slides back in first
        if (const auto animator = lockBadge->GetComponent<Animator>()) {
            co_await animator->Play("Shrink");
        }
        lockBadge->SetActive(false);
        if (const auto animator = button->GetComponent<Animator>()) {
            co_await animator->Play("Punch");
        }
        Refresh();
        onComplete();
    }

    void Refresh() override {
        const auto liveOps = ClanLiveOpsData::Me();
        Object()->SetActive(!liveOps->killSwitch);
        if (liveOps->killSwitch) return;
        lockBadge->SetActive(!IsOpenOnMap());
        levelText->SetText(std::to_string(liveOps->unlockCondition.level));
        const auto* quests = DependencyResolver::Resolve<IQuestNotificationCountResolver>();
        const auto* board = board::Board();
        const unsigned count = !IsOpenOnMap() ? 0
                                              : (quests ? quests->NotificationCount() : 0) +
                                                    (board ? board->NotificationCount() : 0);
        cta->SetActive(count > 0);
        ctaText->SetText(std::to_string(count));
    }

    void OnTap() override {
        if (!IsOpenOnMap() && !IsUnlockDue())
            return ToggleTooltip(core::Localize("WorldMapClanTooltip",
                                                ClanLiveOpsData::Me()->unlockCondition.level));
        if (!core::NetworkUtility::IsInternetConnection()) {
            return ToggleTooltip(core::Localize("NoInternetText2"));
        }
        // Reached offline, the celebration has waited for the network; the tap need not.
        if (!IsOpenOnMap()) {
            if (const auto map = flow::WorldMapStateManager::Instance()) PlayUnlockSequence(*map);
            return;
        }
        ui::RecordHudTap("clans");
        flow::Raise(*this, kOpenClansEvent);
    }

    static constexpr float kHudArrivalSeconds = 0.5f;

    Ref<Text> ctaText;
    RoutineHandle unlocking;
};
REGISTER(ClanIconUIWidget);

/// The invitation: the player is greeted by name, and the guide's story follows by itself.
class ClanInvitationPopupView : public ui::UI {
    COMPONENT(ClanInvitationPopupView, UI, invitationDescription, btnJoin, narrationTriggerDelay,
              narrationEvent)

    void OnInitialize() override {
        const std::string& name = persistence::profileRecord->playerName;
        invitationDescription->SetText(Replace(core::Localize("ClanInvitationText"), "<PlayerName>",
                                               name.empty() ? "User" : name));
        Fire(analytics::FTUEAnalyticsSignal{"2_invited"});
        next = After(narrationTriggerDelay, {this, &ClanInvitationPopupView::StartNarration});
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnJoin) StartNarration();
    }

    void StartNarration() {
        next.Stop();
        if (std::exchange(isDone, true)) return;
        flow::Raise(*this, narrationEvent);
    }

    Ref<Text> invitationDescription;
    Ref<ui::UIWidget> btnJoin;
    float narrationTriggerDelay = 3;
    flow::EventName narrationEvent = kNarrationEvent;
    RoutineHandle next;
    bool isDone = false;
};
REGISTER(ClanInvitationPopupView);

/// After the guide's story: the map's HUD comes back for the lesson that points at the icon.
class ClanHudIntroStateManager : public flow::StateManager {
    COMPONENT(ClanHudIntroStateManager, StateManager, nextEvent)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            map->CanTriggerHUDOutroAnimation = false;
        }
        Fire<flow::HudIntroSignal>();
        flow::Raise(*this, nextEvent);
    }

    flow::EventName nextEvent = kHudLessonEvent;
};
REGISTER(ClanHudIntroStateManager);

/// The end of a tour of the clan screen, seen through: the clan record keeps it from coming again,
/// and the screen is the player's once more.
class ClanTourEndStateManager : public flow::StateManager {
    COMPONENT(ClanTourEndStateManager, StateManager, tour)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        auto& system = ClanSystem::Me();
        ClanData& data = system.Data();
        (tour == "league" ? data.isLBQuestFTUEComplete : data.isHouseBoardFTUEComplete) = true;
        system.SaveData();
        flow::Close(*this);
    }

    std::string tour = "board";  ///< "board" or "league"
};
REGISTER(ClanTourEndStateManager);

}  // namespace corvane::clans
