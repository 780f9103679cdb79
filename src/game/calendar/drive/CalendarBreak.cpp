// Out of lives, a player who never pays plays today's calendar day, and gives up a lost wave.

#include "game/calendar/core/KVRManager.h"
#include "game/core/drive/CampaignBreak.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/flow/StateEvent.h"

namespace corvane::drive {

namespace {

using calendar::KVRManager;

constexpr double kLongestDay = 3600;
constexpr double kLookAgainSeconds = 0.25;

bool IsTodayOpen() {
    auto& manager = KVRManager::Me();
    if (!manager.IsUnlocked()) return false;
    const auto& status = manager.Data().status;
    const auto today = status.find(manager.Data().currentProgress.currentDate);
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
    } else if (IsStateActive("WorldMap") || IsStateActive("CalendarDayComplete") ||
               (IsStateActive("Calendar") && !KVRManager::Me().IsPlaying())) {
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
    if (!IsTodayOpen()) ++driver.progress.Count("calendar_days_won");
    driver.progress.Count("calendar_waves_won") += driver.progress.levelsWon - won;
    driver.progress.levelsWon = won;
    driver.progress.levelsLost = lost;
}

bool PlayToday(Driver& driver) {
    if (!IsTodayOpen() || !flow::IsStateActive("WorldMap")) return false;
    if (!driver.TryTap("btnKvr")) return false;
    if (!driver.WaitUntil([] { return flow::IsStateActive("Calendar"); })) return false;
    PlayDay(driver);
    return true;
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
