// Each morning, and out of lives, a player who never pays plays today's calendar day, gives up a
// lost wave, and collects the rewards of the day and of the milestones it reaches.

#include "game/calendar/core/KVRManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/drive/CampaignBreak.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/flow/StateEvent.h"

namespace corvane::drive {

namespace {

using calendar::KVRManager;

constexpr double kLongestDay = 3600;
constexpr double kLongestOpening = 60;
constexpr double kLookAgainSeconds = 0.25;

/// The calendar waits for a tap: no milestone's gift is opening over it.
bool IsCalendarIdle() {
    return flow::IsStateActive("Calendar") && !calendar::IsMilestoneGiftOpening();
}

bool IsTodayOpen() {
    auto& manager = KVRManager::Me();
    if (!manager.IsUnlocked()) return false;
    // The day in progress may be yesterday's until the calendar opens today.
    const auto& status = manager.Data().status;
    const auto today = status.find(manager.Today());
    return today == status.end() || !today->second;
}

/// One look at the screen and the tap it calls for; false once the day is over.
bool TakeTurn(Driver& driver) {
    using flow::IsStateActive;
    if (FollowTutorial(driver)) {
        // the tutorial's tap is the turn
    } else if (IsStateActive("Gameplay")) {
        Command::Run(driver, "autoplay");
    } else if (IsStateActive("CalendarWaveStart")) {
        driver.Tap("btnStart");
    } else if (IsStateActive("CalendarUpgrade")) {
        if (!driver.TryTap("CalendarUpgradeCard")) driver.TryTap("btnGoOn");
    } else if (IsStateActive("CalendarRestore")) {
        driver.Tap("btnStartOver");
    } else if (IsStateActive("CalendarWaveLost")) {
        driver.Tap("btnClose");
    } else if (IsStateActive("CalendarLeaveDay")) {
        driver.Tap("btnGiveUp");
    } else if (IsStateActive("CalendarWaveWon")) {
        driver.TryTap("btnNext");
    } else if (IsStateActive("CalendarDayComplete") || IsStateActive("Rewards")) {
        driver.TryTap("btnCollect");
    } else if (KVRManager::Me().completedDayToShow) {
        // a won day's screen is on its way, over the map
    } else if (IsStateActive("WorldMap") || (IsCalendarIdle() && !KVRManager::Me().IsPlaying())) {
        return false;
    }
    driver.Wait(kLookAgainSeconds);
    return true;
}

/// From the calendar's Play to the end of the day, as a player who never pays.
void PlayDay(Driver& driver) {
    driver.Tap("btnPlay");
    driver.Wait(1);
    // Waves that are won or lost are no levels of the story.
    const int won = driver.progress.levelsWon;
    const int lost = driver.progress.levelsLost;
    const double deadline = Clock::Time() + kLongestDay;
    while (Clock::Time() < deadline && TakeTurn(driver)) {
    }
    ++driver.progress.Count("calendar_days_played");
    if (!IsTodayOpen()) {
        ++driver.progress.Count("calendar_days_won");
        ++driver.progress.Count("calendar_claims");  // the day's reward
    }
    driver.progress.Count("calendar_waves_won") += driver.progress.levelsWon - won;
    driver.progress.levelsWon = won;
    driver.progress.levelsLost = lost;
}

/// Opens the calendar and taps past what it shows over itself first: its lesson, and the
/// reward of each milestone that the days won have reached.
bool OpenCalendar(Driver& driver) {
    if (!driver.TryTap("btnKvr")) return false;
    const double deadline = Clock::Time() + kLongestOpening;
    while (!IsCalendarIdle()) {
        if (Clock::Time() > deadline) return false;
        if (!FollowTutorial(driver)) driver.TryTap("btnCollect");
        driver.Wait(kLookAgainSeconds);
    }
    return true;
}

bool PlayToday(Driver& driver) {
    if (!IsTodayOpen() || !flow::IsStateActive("WorldMap")) return false;
    const int milestones = KVRManager::Me().Data().completedMilestoneIndex;
    const bool isOpen = OpenCalendar(driver);
    if (isOpen) PlayDay(driver);
    driver.progress.Count("calendar_claims") +=
        KVRManager::Me().Data().completedMilestoneIndex - milestones;
    return isOpen;
}

const CampaignBreak calendarDay(&PlayToday);

/// "calendar play": plays the day chosen on the open calendar to its end.
void PlayChosenDay(Driver& driver, const Arguments&) {
    if (!flow::IsStateActive("Calendar")) throw Failure("the calendar is not open");
    PlayDay(driver);
    Command::Run(driver, "map");
}

const Command commands[] = {{"calendar play", PlayChosenDay}};

}  // namespace

}  // namespace corvane::drive
