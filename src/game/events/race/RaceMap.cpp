// The way into the race: its icon on the map's HUD, its opening, and its turns in the map's
// chain of popups (the end of a race, a lost or won round, the next round, the main screen).

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/race/RaceEventDataManager.h"
#include "game/events/race/RaceFlow.h"
#include "game/events/race/RaceLevel.h"
#include "game/events/race/RaceSchedule.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/entry/GameModule.h"
#include "game/ui/public/HudSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::race {

namespace {

RaceEventDataManager& Manager() { return RaceEventDataManager::Me(); }

// Forcing the module to resolve reaches for the data manager and the fuel tracker through their
// accessors, so neither depends on the icon or a race screen to be touched first.
const persistence::GameModule module({.name = "RaceEvent", .forceResolve = [] {
                                          Manager();
                                          RaceFuelTracker::Me();
                                          OfferProgressToast();
                                      }});

// Only says that the race is switched on and its unlock point reached. Whether the icon's opening
// was already played is a separate matter, kept in UnlockComplete(), and most of the steps below
// have to ask both.
bool IsUnlocked() {
    const auto& config = RaceEventDataManager::Config();
    return config.featureEnabled && level::IsConditionMet(config.eventUnlockCondition);
}

const level::FeatureUnlockCheck unlockCheck(worldmap::FeatureType::RaceEvent, &IsUnlocked);

/// A race that the player has opened and that has a round under way.
bool IsRunning() {
    // Being offline is enough to make this false, so the steps that ask it let the chain go on
    // without a connection. The two that do not ask it are the end step, which gets its connection
    // test from CanShowRaceEventEndPopUp, and the won step, which needs neither a connection nor a
    // race still active.
    return IsUnlocked() && Manager().UnlockComplete() && Manager().IsEventActive() &&
           core::NetworkUtility::HasInternetConnectivity();
}

/// The icon turns from locked to open, once, with the map's celebration; the race opens after.
const flow::AutoPopupStep unlockStep("RaceUnlock", [](flow::WorldMapStateManager&) {
    RaceEventDataManager& manager = Manager();
    // IsRunning() requires a completed unlock, so a call that updates the event data here goes on
    // to pass below. The update and the celebration never fall in the same call.
    if (IsRunning()) manager.UpdateEventData();
    // The celebration plays on the icon itself, so the step waits until Refresh has shown the icon
    // and set isIconInstantiated; Hide clears that flag again.
    if (!IsUnlocked() || manager.UnlockComplete() || !manager.isIconInstantiated ||
        !core::NetworkUtility::HasInternetConnectivity()) {
        return flow::AutoPopupResult::Pass;
    }
    // The unlock is marked complete before the animation is fired, so a later pass through the
    // chain does not play it twice. The callback then sets CanShowRaceMainScreen, which mainStep
    // uses up to open the race.
    manager.OnUnlockCompleted();
    Fire(worldmap::ShowFeatureUnlockAnimation{worldmap::FeatureType::RaceEvent,
                                              [] { Manager().CanShowRaceMainScreen = true; }});
    return flow::AutoPopupResult::Shown;
});

const flow::AutoPopupStep endStep("RaceEnd", [](flow::WorldMapStateManager& map) {
    if (!IsUnlocked() || !RaceEventManager::CanShowRaceEventEndPopUp()) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kRaceEndEvent);
    return flow::AutoPopupResult::Shown;
});

/// A race that started while the player was away opens by itself, once.
const flow::AutoPopupStep introStep("RaceIntro", [](flow::WorldMapStateManager& map) {
    // Two flags hold this step back: the race's own isIntroPopUpShown, which RaceStartUI sets and
    // saves, and the current round's isIntroShown. Without an entry for the current round there is
    // nothing to introduce, and the step passes.
    const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
    if (!IsRunning() || RaceEventDataManager::Data().isIntroPopUpShown || !round ||
        round->isIntroShown) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenRaceEvent);
    return flow::AutoPopupResult::Shown;
});

const flow::AutoPopupStep lostStep("RaceRoundLost", [](flow::WorldMapStateManager& map) {
    if (!IsRunning()) return flow::AutoPopupResult::Pass;
    // The places are recalculated first and the round is fetched after that, so the test below
    // reads the state that the signal's handlers leave behind.
    Fire(CalculatePlayerPositionSignal{});
    const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
    // With Completed and NotStarted ruled out, two states remain. Failed is a loss already
    // recorded and shows the popup without further question; Started is a loss only when
    // IsLooseConditionMet() says so.
    const bool isLost =
        round && round->roundStatus != RaceEventRoundStatus::Completed &&
        round->roundStatus != RaceEventRoundStatus::NotStarted &&
        (round->roundStatus == RaceEventRoundStatus::Failed || Manager().IsLooseConditionMet());
    if (!isLost) return flow::AutoPopupResult::Pass;
    map.Raise(kRaceRoundLostEvent);
    return flow::AutoPopupResult::Shown;
});

/// A won round whose reward was not taken, also after a quit on the reward screen.
const flow::AutoPopupStep wonStep("RaceRoundWon", [](flow::WorldMapStateManager& map) {
    // IsRunning() is deliberately not part of this test: a reward that was won stays claimable
    // after the race's time has run out, and offline too. An event that ended early is left out,
    // because its final reward has been taken.
    const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
    if (!IsUnlocked() || !Manager().UnlockComplete() || !round ||
        round->roundStatus != RaceEventRoundStatus::Completed || round->isRewardClaimed ||
        RaceEventDataManager::Data().isEventEndedEarly) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenRaceEvent);
    return flow::AutoPopupResult::Shown;
});

const flow::AutoPopupStep nextRoundStep("RaceNextRound", [](flow::WorldMapStateManager& map) {
    RaceEventProgressData& data = RaceEventDataManager::Data();
    if (!data.shouldForceShowNextRoundPopUp) return flow::AutoPopupResult::Pass;
    // The request is cleared and saved before the race is checked, so it counts for one pass of
    // the chain even when the popup is not shown. A race that starts later does not inherit it.
    data.shouldForceShowNextRoundPopUp = false;
    RaceEventDataManager::Save();
    if (!IsRunning() || data.isEventEndedEarly || data.isEndPopUpShown) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenRaceEvent);
    return flow::AutoPopupResult::Shown;
});

const flow::AutoPopupStep mainStep("RaceMainScreen", [](flow::WorldMapStateManager& map) {
    // The exchange has to stand first: it clears the flag on each call, whatever IsRunning()
    // answers. In the other order a flag raised while offline would survive and open the screen at
    // some later moment.
    if (!std::exchange(Manager().CanShowRaceMainScreen, false) || !IsRunning()) {
        return flow::AutoPopupResult::Pass;
    }
    map.Raise(kOpenRaceEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// The race's button on the map's HUD: locked with the level that opens it, else the time that
/// the race has left and whether the player went up or down.
class RaceIconUIController : public Component {
    COMPONENT(RaceIconUIController, Component, button, lockObjects, unlockObjects, lockLevelText,
              timerText, promoteIndicatorIcon, demoteIndicatorIcon, toolTipParent, toolTipText,
              toolTipUnlockKey, toolTipOfflineKey, tooltipDelay, toast, toastText, toastSeconds)

    void Awake() override {
        ui::HearTaps(*this, {this, &RaceIconUIController::OnTap});
        // Below the race's unlock point leftover race data is reset here, so that Refresh does not
        // work from it.
        RaceEventManager::CheckAndHandleResettingData();
    }

    void OnEnable() override {
        Subscribe<flow::WorldMapStateEnteredSignal>(&RaceIconUIController::Refresh);
        Subscribe<flow::WorldMapResumedSignal>(&RaceIconUIController::Refresh);
        Subscribe<RaceIconUpdateSignal>(&RaceIconUIController::ShowIndicators);
        Subscribe<RaceEventEndedSignal>(&RaceIconUIController::Hide);
        Subscribe(&RaceIconUIController::OnTimer);
        // The icon is also set up directly, since a map signal fired before these subscriptions
        // would not have reached it.
        Refresh();
    }

    // Rebuilds the icon from nothing. It is hidden first, and each early return below leaves it
    // that way, with isIconInstantiated false so that unlockStep keeps waiting.
    void Refresh() {
        RaceEventDataManager& manager = Manager();
        const auto& config = RaceEventDataManager::Config();
        const RaceEventProgressData& data = RaceEventDataManager::Data();
        Hide();
        // There are two thresholds: iconUnlockCondition brings the icon onto the map and
        // eventUnlockCondition opens it. With levels 10 and 15, for example, a player at level 12
        // sees the locked icon with 15 on it, provided there is race data to show.
        if (!config.featureEnabled || !level::IsConditionMet(config.iconUnlockCondition)) return;
        // A race that is finished, by its end screen or by a won final, keeps the icon away for
        // the rest of its day. Once IsDoneForToday() turns false the code goes on, and a new race
        // can be created below.
        if (RaceEventManager::IsDoneForToday() &&
            (data.isEndPopUpShown || data.isEventEndedEarly)) {
            return;
        }
        // Has to run before the availability test, because it may create the very race that the
        // test looks for. Its result is not needed here: when the end of the last race is due, the
        // icon can still be shown.
        if (level::IsConditionMet(config.eventUnlockCondition))
            RaceEventManager::CheckAndStartEvent();
        // A race that is configured but not yet started counts as available, which lets the locked
        // icon appear before the player has reached the race's level.
        const bool isAvailable = manager.IsEventActive() || manager.GetCurrentEventData();
        if (!isAvailable || (data.isIntroPopUpShown && data.isEventEndedEarly)) return;
        button->SetActive(true);
        manager.isIconInstantiated = true;
        // Reaching the level is not enough to show the icon open. It keeps its lock until
        // unlockStep has recorded the celebration, so the change happens in front of the player.
        const bool isOpen = manager.UnlockComplete() && IsUnlocked();
        for (const auto& object : lockObjects) object->SetActive(!isOpen);
        for (const auto& object : unlockObjects) object->SetActive(isOpen);
        lockLevelText->SetText(std::to_string(config.eventUnlockCondition.level));
        ShowTime();
        ShowIndicators();
        if (isOpen) ShowToast();
    }

    /// The fuel that levels brought since the icon last showed, and the place it is worth.
    void ShowToast() {
        // Taking the amount out sets it back to 0, so the same fuel is announced once. Refresh
        // calls this for an open icon only; fuel counted while it is locked stays in the manager.
        const std::uint32_t fuel = std::exchange(Manager().fuelForToast, 0);
        if (fuel == 0) return;
        // Positions count from 0, so position 2 is announced as third place.
        const int place = Manager().GetPlayerPosition() + 1;
        toastText->SetText(core::Localize("RaceToast", fuel, Ordinal(place)));
        // The previous hide must be cancelled. With 3.5 seconds a toast, one shown 2 seconds after
        // another would otherwise be taken away by the first one's timer after 1.5 seconds.
        hideToast.Stop();
        toast->SetActive(true);
        hideToast = After(toastSeconds, {this, [this] { toast->SetActive(false); }});
    }

    void Hide() {
        // Clearing this along with the button keeps unlockStep from celebrating on an icon that is
        // not on screen.
        Manager().isIconInstantiated = false;
        button->SetActive(false);
        toolTipParent->SetActive(false);
        toast->SetActive(false);
    }

    void ShowTime() {
        // Both values are epoch seconds. Before any race has started the end time is 0, which
        // makes the difference negative and leaves the label blank.
        const std::int64_t left =
            RaceEventDataManager::Data().eventEndTime - RaceEventDataManager::Now();
        timerText->SetText(left > 0 ? core::GetRemainingTimeIn2digit(static_cast<double>(left))
                                    : "");
    }

    void ShowIndicators() {
        promoteIndicatorIcon->SetActive(false);
        demoteIndicatorIcon->SetActive(false);
        const RaceEventRoundProgress* round = Manager().CurrentRoundProgress();
        const RaceEventParticipantData* player = round ? round->Player() : nullptr;
        if (!player || !core::NetworkUtility::HasInternetConnectivity()) return;
        // A smaller position is a better one: going from 3 to 1 lights the promotion arrow, from 1
        // to 3 the other, and equal places light neither. The race track sets prevPosition to
        // curPosition when it is shown, so the arrows tell of changes since the player last saw
        // it.
        promoteIndicatorIcon->SetActive(player->curPosition < player->prevPosition);
        demoteIndicatorIcon->SetActive(player->curPosition > player->prevPosition);
    }

    void OnTimer(const RaceTimerSignal& signal) {
        // Ordinary ticks just redraw the label. The last one removes the icon and opens the end
        // popup straight away if the map is idle; if it is busy, endStep finds the same condition
        // in a later pass of the popup chain.
        if (!signal.timerEnded) return ShowTime();
        Hide();
        const auto map = flow::WorldMapStateManager::Instance();
        if (RaceEventManager::CanShowRaceEventEndPopUp() && map && map->IsIdle()) {
            flow::Raise(*this, kRaceEndEvent);
        }
    }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget != button) return;
        // The connection is tested before the lock, so an offline player gets the offline text on
        // an open icon as well as on a locked one.
        if (!core::NetworkUtility::HasInternetConnectivity()) {
            return ShowTooltip(core::Localize(toolTipOfflineKey));
        }
        if (Manager().UnlockComplete() && IsUnlocked()) {
            ui::RecordHudTap("race_event");
            return OpenRaceUI();
        }
        ShowTooltip(core::Localize(toolTipUnlockKey,
                                   RaceEventDataManager::Config().eventUnlockCondition.level));
    }

    void OpenRaceUI() {
        if (const auto map = flow::WorldMapStateManager::Instance()) {
            // Cleared before the event is raised, so whatever reacts to that event already finds
            // the HUD's outro switched off.
            map->CanTriggerHUDOutroAnimation = false;
        }
        flow::Raise(*this, kOpenRaceEvent);
    }

    void ShowTooltip(const std::string& text) {
        // As with the toast, an older timer left running would close the new text too soon.
        hideTooltip.Stop();
        toolTipText->SetText(text);
        toolTipParent->SetActive(true);
        hideTooltip = After(tooltipDelay, {this, [this] { toolTipParent->SetActive(false); }});
    }

    Ref<ui::UIWidget> button;
    std::vector<Ref<GameObject>> lockObjects;
    std::vector<Ref<GameObject>> unlockObjects;
    Ref<Text> lockLevelText;
    Ref<Text> timerText;
    Ref<GameObject> promoteIndicatorIcon;
    Ref<GameObject> demoteIndicatorIcon;
    Ref<GameObject> toolTipParent;
    Ref<Text> toolTipText;
    std::string toolTipUnlockKey = "RaceUnlockTooltip";
    std::string toolTipOfflineKey = "RaceOfflineTooltip";
    float tooltipDelay = 3;
    RoutineHandle hideTooltip;
    Ref<GameObject> toast;
    Ref<Text> toastText;
    float toastSeconds = 3.5f;
    RoutineHandle hideToast;
};
REGISTER(RaceIconUIController);

}  // namespace corvane::race
