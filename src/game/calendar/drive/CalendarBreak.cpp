// Each morning, and out of lives, a player who never pays plays today's calendar day, plays on,
// tries again or leaves where a wave is lost, and collects the rewards of the day and of the
// milestones it reaches.

#include <utility>

#include "game/calendar/core/KVRManager.h"
#include "game/calendar/screens/CalendarScreens.h"
#include "game/core/drive/CampaignBreak.h"
#include "game/core/drive/ChainClaim.h"
#include "game/core/drive/Command.h"
#include "game/core/drive/Tutorials.h"
#include "game/core/drive/WayToMap.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/level/LevelMode.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/records/GameData.h"

namespace corvane::drive {

namespace {

const flow::State kCalendarState{"Calendar"};
const flow::State kCalendarDayCompleteState{"CalendarDayComplete"};
const flow::State kCalendarLeaveDayState{"CalendarLeaveDay"};
const flow::State kCalendarRestoreState{"CalendarRestore"};
const flow::State kCalendarUpgradeState{"CalendarUpgrade"};
const flow::State kCalendarWaveLostState{"CalendarWaveLost"};
const flow::State kCalendarWaveStartState{"CalendarWaveStart"};
const flow::State kCalendarWaveWonState{"CalendarWaveWon"};

using calendar::KVRManager;

constexpr double kLongestDay = 3600;
constexpr double kLongestOpening = 60;
constexpr double kLookAgainSeconds = 0.25;
/// The calendar's tutorial counts its steps; this many hides them all.
constexpr int kEveryCalendarStep = 65535;

/// The calendar waits for a tap: no milestone's gift is opening over it.
bool IsCalendarIdle() {
    return flow::IsStateActive(kCalendarState) && !calendar::IsMilestoneGiftOpening();
}

bool IsTodayOpen() {
    auto& manager = KVRManager::Me();
    if (!manager.IsUnlocked()) return false;
    // The day in progress may be yesterday's until the calendar opens today.
    const auto& status = manager.Data().status;
    const auto today = status.find(manager.Today());
    return today == status.end() || !today->second;
}

/// A video that the player asked for plays to its end.
constexpr char kFinishVideo[] = "btnFinishAd";
/// Lost waves that a day plays on or plays again for a video, at most: the videos' own limits end
/// it sooner, unless a video never comes.
constexpr int kMostVideosPerDay = 10;
/// A day gets one more try for gems, if the purse holds them: the rest buy upgrades.
constexpr int kGemRetriesPerDay = 1;

/// What a day has spent on its lost waves so far.
struct Spent {
    int videos = 0;
    int gemRetries = 0;
};

bool CanPayRetry() {
    const auto price = KVRManager::Me().WaveRestartCost();
    return std::cmp_less_equal(price,
                               economy::Balance(persistence::CurrencyTypes::PremiumCurrency));
}

/// A lost wave, as a player who never pays: plays on with the booster that the screen offers if
/// there is one in stock, or for a video; plays the wave again for a video, or once a day for gems;
/// or leaves the day, whose waves won wait to be restored.
void AnswerLostWave(Driver& driver, Spent& spent) {
    Progress& progress = driver.progress;
    driver.PointOf("btnClose");  // the popup has come to rest, with all it offers
    const bool isInStock = Sight::Shows("boosterStock");
    const bool mayWatch = spent.videos < kMostVideosPerDay;
    if (isInStock && driver.TryTap("btnContinue")) {
        ++progress.Count("calendar_waves_played_on");
    } else if (mayWatch && driver.TryTap("btnContinueAd")) {
        ++spent.videos;
        ++progress.Count("calendar_waves_played_on");
    } else if (mayWatch && driver.TryTap("btnRetryAd")) {
        ++spent.videos;
        ++progress.Count("calendar_waves_retried");
    } else if (spent.gemRetries < kGemRetriesPerDay && CanPayRetry() && driver.TryTap("btnRetry")) {
        ++spent.gemRetries;
        ++progress.Count("calendar_waves_retried");
    } else {
        // In the first wave this leaves at once; later the confirmation asks.
        driver.Tap("btnClose");
        ++progress.Count("calendar_days_left");
    }
}

/// One look at the screen and the tap it calls for; false once the day is over.
bool TakeTurn(Driver& driver, Spent& spent) {
    using flow::IsStateActive;
    if (FollowTutorial(driver) || driver.TryTap(kFinishVideo)) {
        // the tutorial's tap, or the video's, is the turn
    } else if (IsStateActive(level::kGameplayState)) {
        Command::Run(driver, "autoplay");
    } else if (IsStateActive(kCalendarWaveStartState)) {
        driver.Tap("btnStart");
    } else if (IsStateActive(kCalendarUpgradeState)) {
        if (!driver.TryTap("CalendarUpgradeCard")) driver.TryTap("btnGoOn");
    } else if (IsStateActive(kCalendarRestoreState)) {
        driver.Tap("btnStartOver");
    } else if (IsStateActive(kCalendarWaveLostState)) {
        AnswerLostWave(driver, spent);
    } else if (IsStateActive(kCalendarLeaveDayState)) {
        driver.Tap("btnGiveUp");
    } else if (IsStateActive(kCalendarWaveWonState)) {
        driver.TryTap("btnNext");
    } else if (IsStateActive(kCalendarDayCompleteState) || IsStateActive(economy::kRewardsState)) {
        driver.TryTap("btnCollect");
    } else if (!KVRManager::Me().IsPlaying() && !calendar::IsMilestoneGiftOpening()) {
        // The day is over. Whatever shows over the map is the map's to lead past: a won day's
        // screen and the calendar come by its chain of popups.
        return false;
    }
    driver.Wait(kLookAgainSeconds);
    return true;
}

/// Taps the calendar's Play on the day it has chosen.
void StartChosenDay(Driver& driver) {
    driver.Tap("btnPlay");
    driver.Wait(1);
}

/// From where the day stands to its end, as a player who never pays, and on to the map.
void PlayDay(Driver& driver) {
    // Waves that are won or lost are no levels of the story.
    const int won = driver.progress.levelsWon;
    const int lost = driver.progress.levelsLost;
    const double deadline = Clock::Time() + kLongestDay;
    Spent spent;
    while (TakeTurn(driver, spent)) {
        if (Clock::Time() > deadline) throw Failure("the calendar's day came to no end");
    }
    ++driver.progress.Count("calendar_days_played");
    if (!IsTodayOpen()) {
        ++driver.progress.Count("calendar_days_won");
        ++driver.progress.Count("calendar_claims");  // the day's reward
    }
    driver.progress.Count("calendar_waves_won") += driver.progress.levelsWon - won;
    driver.progress.Count("calendar_waves_lost") += driver.progress.levelsLost - lost;
    driver.progress.levelsWon = won;
    driver.progress.levelsLost = lost;
    Command::Run(driver, "map");
}

/// Opens the calendar and taps past what it shows over itself first: its lesson, whose last tap
/// starts today's day, and the reward of each milestone that the days won have reached.
bool OpenCalendar(Driver& driver) {
    if (!driver.TryTap("btnKvr")) return false;
    const double deadline = Clock::Time() + kLongestOpening;
    while (!IsCalendarIdle()) {
        if (KVRManager::Me().IsPlaying()) return true;
        if (Clock::Time() > deadline) return false;
        if (!FollowTutorial(driver)) driver.TryTap("btnCollect");
        driver.Wait(kLookAgainSeconds);
    }
    return true;
}

bool PlayToday(Driver& driver) {
    if (!IsTodayOpen() || !flow::IsStateActive(flow::WorldMapStateManager::kState)) return false;
    const int milestones = KVRManager::Me().Data().completedMilestoneIndex;
    const bool isOpen = OpenCalendar(driver);
    if (isOpen) {
        if (!KVRManager::Me().IsPlaying()) StartChosenDay(driver);
        PlayDay(driver);
    }
    driver.progress.Count("calendar_claims") +=
        KVRManager::Me().Data().completedMilestoneIndex - milestones;
    return isOpen;
}

const CampaignBreak calendarDay(&PlayToday);

/// The calendar's lesson plays today's day at the player's tap: on the way to the map, that day is
/// played to its end, as a player who never pays.
const WayToMap playTaughtDay([](Driver& driver) {
    static Spent spent;
    if (!KVRManager::Me().IsPlaying() || flow::IsStateActive(flow::WorldMapStateManager::kState)) {
        spent = {};
        return false;
    }
    // Its waves are no levels of the story.
    Progress& progress = driver.progress;
    const int won = progress.levelsWon;
    const int lost = progress.levelsLost;
    const bool isTaken = TakeTurn(driver, spent);
    progress.Count("calendar_waves_won") += progress.levelsWon - won;
    progress.Count("calendar_waves_lost") += progress.levelsLost - lost;
    progress.levelsWon = won;
    progress.levelsLost = lost;
    return isTaken;
});

/// "calendar play": plays the day chosen on the open calendar, or the day under way from the
/// screen it shows, to its end.
void PlayChosenDay(Driver& driver, const Arguments&) {
    if (flow::IsStateActive(kCalendarState)) {
        StartChosenDay(driver);
    } else if (!KVRManager::Me().IsPlaying()) {
        throw Failure("no calendar day is open or under way");
    }
    PlayDay(driver);
}

/// "calendar waves": opens the calendar from the map and plays today's waves until the last is
/// won or lost, leaving the day's end to the map.
void PlayWaves(Driver& driver, const Arguments&) {
    if (!OpenCalendar(driver)) throw Failure("the calendar did not open");
    if (!KVRManager::Me().IsPlaying()) StartChosenDay(driver);
    const double deadline = Clock::Time() + kLongestDay;
    Spent spent;
    while (KVRManager::Me().IsPlaying() && TakeTurn(driver, spent)) {
        if (Clock::Time() > deadline) throw Failure("the calendar's day came to no end");
    }
}

/// "calendar seen": a player who has been taught the calendar, for journeys about other screens.
void MarkSeen(Driver&, const Arguments&) {
    persistence::gameDataRecord->kvrFtueIndex = kEveryCalendarStep;
    persistence::gameDataRecord.Save();
}

const Command commands[] = {
    {"calendar play", PlayChosenDay}, {"calendar waves", PlayWaves}, {"calendar seen", MarkSeen}};

/// A day's last wave won, its result paid the day's gift; back on the map, the gift opens over
/// the day's screen.
const ChainClaim dayWon("CalendarWaveComplete", {"calendar seen", "calendar waves"}, "btnCollect",
                        "level_result");

}  // namespace

}  // namespace corvane::drive
