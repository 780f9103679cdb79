// The mode's turns in the level's road and on the map.

#include "engine/ui/Button.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/PlayerRoomAnalytics.h"
#include "game/calendar/core/KVRManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/flow/public/PreGameStep.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/records/GameData.h"

namespace corvane::calendar {

namespace {

const flow::State kPreGameState{"PreGame"};

constexpr const char* kMilestoneBoxes[] = {"bronze", "silver", "gold"};
const flow::Event kCalendarLessonEvent{"ShowCalendarLesson"};
const flow::Event kIconLessonEvent{"ShowCalendarIconLesson"};
/// What "tutorials seen" and the debug unlock set: nothing of the calendar's tutorial shows.
constexpr int kEveryStep = 65535;
constexpr char kMilestoneSource[] = "kvr_milestone_reward";
constexpr char kLogTag[] = "KVR";

void ReportMilestoneReward(const std::string& rewardId) {
    const auto days = static_cast<double>(KVRManager::Me().CompleteDayCount());
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        const auto currency = economy::CurrencyTypeOf(reward.type);
        if (!currency) continue;
        if (*currency == persistence::CurrencyTypes::CashCurrency) {
            analytics::PlayerRoomAnalytics::SendCashSourced(
                kMilestoneSource, 0, static_cast<std::uint32_t>(reward.Quantity), false);
            continue;
        }
        Fire(analytics::CustomCurrencyAnalyticsValues{
            *currency, {kMilestoneSource}, {static_cast<double>(reward.Quantity), days, 0}});
    }
}

// A milestone's reward is told once it is credited, when its popup closes.
const economy::RewardSource milestoneReward(kMilestoneSource, kMilestoneSource,
                                            ReportMilestoneReward);

}  // namespace

int MilestoneDays(int percentage) { return percentage * KVRManager::kMaxDays / 100; }

bool ClaimNextMilestone(const Component& from) {
    // The popup shows one claim; a second would take its place before the first is granted.
    if (flow::IsStateActive(economy::kRewardsState) ||
        flow::IsStateQueued(economy::kRewardsState) || IsMilestoneGiftOpening()) {
        return false;
    }
    auto& manager = KVRManager::Me();
    const auto settings = KVRCommonData::Get();
    const auto next = static_cast<std::size_t>(std::max(0, manager.Data().completedMilestoneIndex));
    if (next >= settings->milestoneNumber.size() || next >= settings->milestoneWiseReward.size()) {
        return false;
    }
    if (manager.CompleteDayCount() < MilestoneDays(settings->milestoneNumber[next])) return false;
    if (settings->milestoneWiseReward[next].empty()) {
        // Nothing to give: the milestone stays unclaimed until the settings name its reward.
        Log::Error(kLogTag, "Reward Id is null.");
        return false;
    }
    // The reward and its mark, or neither.
    economy::Run(
        {.name = "calendar_milestone", .Execute = [&] {
             economy::ClaimRewards(
                 {.rewardId = settings->milestoneWiseReward[next],
                  .source = kMilestoneSource,
                  .rewardBoxId = kMilestoneBoxes[std::min(next, std::size(kMilestoneBoxes) - 1)]});
             ++manager.Data().completedMilestoneIndex;
             manager.SaveData();
             Fire<MilestoneClaimedSignal>();
             if (!Fire(MilestoneGiftOpening{next}).isOpening)
                 flow::Raise(from, economy::kShowRewardsEvent);
         }});
    return true;
}

int TutorialStepsDone() { return persistence::gameDataRecord->kvrFtueIndex; }

void OfferLesson(const Component& from, int step, const flow::Event& event) {
    if (TutorialStepsDone() == step - 1) flow::Raise(from, event);
}

/// Marks a step of the calendar's tutorial as done, then goes back to its screen. A step is done
/// only once, in its place: no later step takes an earlier one back.
class CalendarTutorialStep : public flow::StateManager {
    COMPONENT(CalendarTutorialStep, StateManager, step, opensCalendar, playsToday)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (opensCalendar) KVRManager::Me().returnToCalendar = true;
        if (step > 0 && TutorialStepsDone() < step) {
            persistence::gameDataRecord->kvrFtueIndex = step;
            persistence::gameDataRecord.Save();
        }
        flow::Close(*this);
        // Back on the calendar, the day pointed at plays.
        if (playsToday) Fire<StartKvrGameplay>();
    }

    int step = 0;
    bool opensCalendar = false;
    bool playsToday = false;
};
REGISTER(CalendarTutorialStep);

/// The calendar's state: a milestone that is due is claimed when it opens, and after each gift.
class CalendarStateManager : public flow::StateManager {
    COMPONENT(CalendarStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        if (ClaimNextMilestone(*this)) return;
        // The calendar explains itself at each opening until its first two steps are done.
        if (TutorialStepsDone() <= 1) flow::Raise(*this, kCalendarLessonEvent);
    }

    void Resume() override {
        StateManager::Resume();
        ClaimNextMilestone(*this);
    }
};
REGISTER(CalendarStateManager);

/// Once the wave is set up: the wave's own screen, or straight to the pick after a won wave.
class WaveSetUpStateManager : public flow::StateManager {
    COMPONENT(WaveSetUpStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        KVRManager::Me().OnWaveStart();
        flow::Raise(*this,
                    KVRManager::Me().didWinLastWave ? kShowUpgradePickEvent : kShowWaveStartEvent);
    }
};
REGISTER(WaveSetUpStateManager);

/// A won wave counts for the day, and its picked upgrade is kept. The last one ends the day.
class WaveWonStateManager : public flow::StateManager {
    COMPONENT(WaveWonStateManager, StateManager, bannerSeconds, nextWaveScreen)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        auto& manager = KVRManager::Me();
        // The wave was settled with its result, in the level's grant.
        if (manager.isDayOverAtLastWin) return LeaveDay(*this);
        manager.didWinLastWave = true;
        ui::PlaySound(ui::SFXSoundID::CrowdCheer);
        After(bannerSeconds, [this] {
            isNextWaveDue = true;
            ShowNextWave();
        });
    }

    void Resume() override {
        StateManager::Resume();
        ShowNextWave();
    }

    /// The next wave's screen opens only on top: drawn over a screen that covers the state, it
    /// would hide that screen's own way out.
    void ShowNextWave() {
        if (!isNextWaveDue || !flow::IsStateActive(State())) return;
        isNextWaveDue = false;
        OpenScreen(nextWaveScreen.Path());
    }

    float bannerSeconds = 2.5f;
    Template<> nextWaveScreen;
    bool isNextWaveDue = false;
};
REGISTER(WaveWonStateManager);

/// A finished day: its gift is shown over it, and then the calendar takes its place, before the
/// map's other popups have their turn.
class DayCompleteStateManager : public flow::StateManager {
    COMPONENT(DayCompleteStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        isDayDue = KVRManager::Me().completedDayToShow.has_value();
    }

    /// Once the gift has been collected, its rewards popup has closed over this; another screen
    /// that closes over it first leaves it as it was.
    void Resume() override {
        StateManager::Resume();
        if (!isDayDue || KVRManager::Me().completedDayToShow) return;
        KVRManager::Me().returnToCalendar = false;
        Raise(kOpenCalendarEvent);
    }

    bool isDayDue = false;
};
REGISTER(DayCompleteStateManager);

namespace {

const flow::AutoPopupStep dayComplete("CalendarWaveComplete", [](flow::WorldMapStateManager& map) {
    if (!KVRManager::Me().completedDayToShow) return flow::AutoPopupResult::Pass;
    map.Raise(kShowDayCompleteEvent);
    return flow::AutoPopupResult::Shown;
});

flow::AutoPopupResult OpenCalendar(const flow::WorldMapStateManager& map) {
    auto& manager = KVRManager::Me();
    manager.returnToCalendar = false;
    manager.isKvrPopupShown = true;
    map.Raise(kOpenCalendarEvent);
    return flow::AutoPopupResult::Shown;
}

/// Back from a day, before anything else the map has to show.
const flow::AutoPopupStep calendarReturn("CalendarReturn", [](flow::WorldMapStateManager& map) {
    auto& manager = KVRManager::Me();
    if (!manager.returnToCalendar || !manager.IsUnlocked()) return flow::AutoPopupResult::Pass;
    return OpenCalendar(map);
});

/// The first time the calendar is open, its button on the map is pointed out; again at a later
/// launch, until the player has opened it.
const flow::PreGameStep iconLesson(flow::PreGamePlace::CalendarIntro, [] {
    static bool hasShown = false;
    auto& manager = KVRManager::Me();
    if (!manager.IsUnlocked() || manager.Data().HasUserOpenedKVR() ||
        TutorialStepsDone() >= kEveryStep || hasShown || !flow::IsKnownEvent(kIconLessonEvent)) {
        return false;
    }
    hasShown = true;
    flow::WorldMapStateManager::Instance()->AnnounceArrival();
    flow::Raise(kPreGameState, kIconLessonEvent);
    return true;
});

/// Once a run for a player who has opened the calendar before.
const flow::AutoPopupStep calendar("Calendar", [](flow::WorldMapStateManager& map) {
    auto& manager = KVRManager::Me();
    if (!manager.IsUnlocked()) return flow::AutoPopupResult::Pass;
    if (!manager.Data().HasUserOpenedKVR() || manager.isKvrPopupShown) {
        return flow::AutoPopupResult::Pass;
    }
    return OpenCalendar(map);
});

}  // namespace

/// The calendar's button on the map: there once the mode is open.
class CalendarHudButton : public Component {
    COMPONENT(CalendarHudButton, Component, btnKvr)

    void OnEnable() override {
        Subscribe<flow::WorldMapStateEnteredSignal>([this] { Refresh(); });
        Subscribe<flow::WorldMapResumedSignal>([this] { Refresh(); });
        btnKvr->GetComponent<Button>()->onClick.Add(this,
                                                    [] { ui::PlaySound(ui::UISoundID::KvrOpen); });
        Refresh();
    }

    void OnDisable() override { btnKvr->GetComponent<Button>()->onClick.RemoveAll(this); }

    void Refresh() {
        auto& manager = KVRManager::Me();
        btnKvr->SetActive(manager.IsUnlocked());
    }

    Ref<GameObject> btnKvr;
};
REGISTER(CalendarHudButton);

}  // namespace corvane::calendar
