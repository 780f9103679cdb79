/*
 * Turns level results and the weekly schedule into a saved win streak. The record holds two
 * counts: updatedStreak is what the last result made of the streak, currentStreak what the player
 * has been shown. UpdateStreakStatus moves the first, and OnDisplayingStreakSequence copies it
 * over the second once the change has been shown. Counting needs a running window, which
 * CheckAndActivateEvent writes, and the milestone list, which SetMilestonesData loads by the
 * stored event id.
 */
#include "game/events/streak/SEDataSystem.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/GameAnalyticsWrapper.h"
#include "game/analytics/public/UserProperty.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/Grant.h"
#include "game/events/streak/public/StreakSignals.h"
#include "game/level/public/LevelStatus.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::streak {

namespace {

constexpr char kTag[] = "Streak";
constexpr char kEndAnalytics[] = "stalker_streak_end";
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;

unsigned RestaurantId() {
    using Progress = level::LevelProgressManager;
    return analytics::ToRestaurantId(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant());
}

}  // namespace

// Sits outside the unnamed namespace because other files, such as the debug panel, use it too. It
// comes before highestStreak, whose callback reads it.
const persistence::SyncedRecord<SEProgressData> streakRecord{kDataKey};

namespace {

const analytics::UserProperty highestStreak("HighestStreak", [] {
    return ToString(streakRecord.Exists() ? streakRecord->currentStreak : 0);
});

}  // namespace

SEDataSystem::SEDataSystem() {
    SignalManager::Subscribe(this, &SEDataSystem::OnLevelStatus);
    // OnGameDataReady takes no parameter from which the signal could be deduced, so the type is
    // named here.
    SignalManager::Subscribe<backend::DidGetReadyToStartGame>(this, &SEDataSystem::OnGameDataReady);
}

DateTime SEDataSystem::SystemTime() { return core::ServerTime::LocalTime(); }

std::int64_t SEDataSystem::Now() { return SystemTime().UnixSeconds(); }

const SERemoteConfig& SEDataSystem::Config() {
    // Stands in while no config is loaded, so callers need no null check. Its kill switch is off
    // and it has no events.
    static const SERemoteConfig none;
    const auto config = SERemoteConfig::Me();
    return config ? *config : none;
}

std::uint32_t SEDataSystem::FinalLevel() const {
    return milestones.empty() ? 0 : milestones.back().level;
}

const MilestoneData* SEDataSystem::NextMilestone() const {
    const std::uint32_t streak = Data().currentStreak;
    // The first match is the nearest milestone only because the list rises, which the config check
    // requires. The pointer leads into `milestones` and dies when SetMilestonesData replaces the
    // list.
    const auto found =
        std::ranges::find_if(milestones, [streak](const auto& m) { return m.level > streak; });
    return found == milestones.end() ? nullptr : &*found;
}

const MilestoneData* SEDataSystem::MilestoneAt(std::uint32_t level) const {
    const auto found = std::ranges::find(milestones, level, &MilestoneData::level);
    return found == milestones.end() ? nullptr : &*found;
}

void SEDataSystem::OnLevelStatus(const level::UpdateLevelStatusSignal& signal) {
    if (signal.mode != level::LevelMode::Normal) return;
    switch (signal.status) {
        case level::GameLevelStatus::Started:
            return UpdateStreakStatus(StreakLevelProgressStatus::LEVELSTARTED);
        case level::GameLevelStatus::Win:
            return UpdateStreakStatus(StreakLevelProgressStatus::LEVELWON);
        case level::GameLevelStatus::Fail:
            UpdateStreakStatus(StreakLevelProgressStatus::LEVELFAILED);
            // A level given up has nothing to show: the loss is the streak at once.
            if (signal.gaveUp) OnDisplayingStreakSequence();
            return;
    }
}

// Outside a running window, or before the unlock point, any remaining streak is dropped and
// settled at once, whatever the status. Offline or without milestones the result is ignored and
// the record stays untouched.
void SEDataSystem::UpdateStreakStatus(StreakLevelProgressStatus status) {
    SEProgressData& data = Data();
    if (!Config().IsUnlockConditionReached() || !IsEventActive()) {
        if (data.updatedStreak == 0 && data.currentStreak == 0) return;
        data.updatedStreak = 0;
        return OnDisplayingStreakSequence();
    }
    if (!core::NetworkUtility::HasInternetConnectivity() || milestones.empty()) return;
    switch (status) {
        case StreakLevelProgressStatus::LEVELSTARTED:
            // Starting a level accepts a change that was never shown, so the new result builds on
            // it.
            data.currentStreak = data.updatedStreak;
            break;
        // currentStreak keeps the count from before the loss, which the restore offer shows and
        // RestoreStreakToCurrent gives back.
        case StreakLevelProgressStatus::LEVELFAILED: data.updatedStreak = 0; break;
        case StreakLevelProgressStatus::LEVELWON: {
            // Past the final milestone the streak reaches it again.
            const std::uint32_t last = FinalLevel();
            // With a final milestone of 10, a win at 3 gives 3 to 4. A win at 10 gives 9 to 10, so
            // there is still a change to show.
            const std::uint32_t next = data.currentStreak >= last ? last : data.currentStreak + 1;
            data.currentStreak = next - 1;
            data.updatedStreak = next;
            break;
        }
        case StreakLevelProgressStatus::NONE: break;
    }
    data.status = status;
    SaveData();
}

void SEDataSystem::OnDisplayingStreakSequence() {
    SEProgressData& data = Data();
    data.status = StreakLevelProgressStatus::NONE;
    data.currentStreak = data.updatedStreak;
    SaveData();
}

bool SEDataSystem::IsEventActive() const {
    if (Config().killSwitch) return false;
    const SEProgressData& data = Data();
    const std::int64_t now = Now();
    // From its first second: an unlock event starts now, and must not be taken for over.
    const bool isInWindow = data.eventStartTime <= now && now < data.eventEndTime;
    // A claim inside the window ends the event early for this player. A time of 0, set for each
    // new window, lies before it and counts as no claim.
    const bool isClaimed = data.eventStartTime <= data.rewardClaimedTime &&
                           data.rewardClaimedTime <= data.eventEndTime;
    return isInWindow && !isClaimed;
}

void SEDataSystem::CheckAndActivateEvent() {
    const SERemoteConfig& config = Config();
    if (config.killSwitch || IsEventActive()) return;
    SEProgressData& data = Data();
    const DateTime now = SystemTime();
    const EventData* chosen = nullptr;
    DateTime start;
    // The unlock window is chosen while playedUnlockSequence is still false, so the map icon sets
    // that flag only after this call. Set earlier, it would lead to the weekly schedule instead.
    if (!data.playedUnlockSequence) {
        chosen = &config.eventDataOnUnlock;
        start = now;
    } else {
        const DateTime weekStart = now.Date().AddDays(-now.DayOfWeek());
        for (const EventData& event : config.events) {
            const DateTime eventStart = weekStart.AddDays(event.startDay);
            const DateTime eventEnd = eventStart + TimeSpan::FromMinutes(event.duration * 60.0);
            // The first match in config order wins. On a Wednesday (3), an event with startDay 1
            // and 72 hours ends at Thursday's start and is chosen. One with startDay 5 also
            // matches: its window is stored ahead, and IsEventActive stays false until Friday.
            if (static_cast<int>(event.startDay) == now.DayOfWeek() || eventEnd > now) {
                chosen = &event;
                start = eventStart;
                break;
            }
        }
        if (!chosen) return;
    }
    const std::int64_t startSeconds = start.UnixSeconds();
    const std::int64_t endSeconds =
        startSeconds + static_cast<std::int64_t>(chosen->duration) * kSecondsPerHour;
    // The player already finished that window.
    if (startSeconds < data.rewardClaimedTime && data.rewardClaimedTime < endSeconds) return;
    // From here the old window and its streak are gone. The id must be stored before
    // SetMilestonesData, which looks the event up by it.
    data.eventId = chosen->eventId;
    data.eventStartTime = startSeconds;
    data.eventEndTime = endSeconds;
    data.rewardClaimedTime = 0;
    data.currentStreak = 0;
    data.updatedStreak = 0;
    data.status = StreakLevelProgressStatus::NONE;
    data.isEventEndNotified = false;
    SaveData();
    Log::Info(kTag,
              Format("[SSE] Event {0} from {1} to {2}", data.eventId, startSeconds, endSeconds));
    SetMilestonesData();
}

void SEDataSystem::SetMilestonesData() {
    // An id the config does not know leaves the list as it was; if that is empty, level results
    // are not counted.
    if (const EventData* event = Config().FindEvent(Data().eventId)) {
        milestones = event->milestoneLevels;
    }
}

void SEDataSystem::SetRewardClaimTime(std::int64_t claimTime) {
    SEProgressData& data = Data();
    data.rewardClaimedTime = claimTime;
    // Keeps the next start-up from reporting the end of an event that the claim has closed.
    data.isEventEndNotified = true;
    SaveData();
}

int SEDataSystem::GetDayOfEvent() const {
    if (!IsEventActive()) return 0;
    // 90000 seconds after the start, the division gives 1, so it is day 2.
    return static_cast<int>((Now() - Data().eventStartTime) / kSecondsPerDay) + 1;
}

// What the end tells leaves with the mark that it was told, as one step.
void SEDataSystem::SendEventEndAnalytics(bool isMilestoneComplete) {
    economy::Run(
        {.name = "streak_end", .Execute = [this, isMilestoneComplete] {
             // Leaves the event unmarked, so a later start-up tries the report again.
             if (milestones.empty()) return;
             SEProgressData& data = Data();
             const bool isCompleted = data.currentStreak == FinalLevel();
             // A milestone reports the day it was reached on, which is 0 once the window is over
             // or claimed. An ended event reports its whole length in full days: 72 hours give 3.
             const std::int64_t day =
                 isMilestoneComplete ? GetDayOfEvent()
                                     : (data.eventEndTime - data.eventStartTime) / kSecondsPerDay;
             Fire(analytics::CustomAWSAnalytics{kEndAnalytics,
                                                {isCompleted ? "completed" : "not-completed"},
                                                {day, data.currentStreak, 0, RestaurantId()}});
             data.isEventEndNotified = true;
             analytics::GameAnalyticsWrapper::TriggerGADesignEvent(
                 "Streak", Json::Object({{"Type", data.currentStreak},
                                         {"Status", isMilestoneComplete || isCompleted ? "Success"
                                                                                       : "Fail"}}));
             SaveData();
         }});
}

// Undoes a loss: 5 shown and 0 pending become 5 and 5. It must run before
// OnDisplayingStreakSequence, which would copy the 0 over the 5.
void SEDataSystem::RestoreStreakToCurrent() {
    SEProgressData& data = Data();
    data.updatedStreak = data.currentStreak;
    data.status = StreakLevelProgressStatus::NONE;
    SaveData();
    Fire<StreakRestoredSignal>();
}

bool SEDataSystem::IsNextLevelMilestone() const {
    return MilestoneAt(Data().currentStreak + 1) != nullptr;
}

void SEDataSystem::OnGameDataReady() {
    SEProgressData& data = Data();
    if (!IsEventActive()) {
        // Nothing to report when the end was already told, or when the player never saw the
        // unlock.
        if (data.isEventEndNotified || !data.playedUnlockSequence) return;
        // The report gives up on an empty list, so the milestones are loaded first.
        SetMilestonesData();
        return SendEventEndAnalytics(false);
    }
    SetMilestonesData();
    // A pending streak on a milestone is left alone below, so that the streak screen can still
    // present it.
    if (data.status == StreakLevelProgressStatus::LEVELSTARTED) {
        // The app ended during a level: the loss waits for the streak screen, unsaved.
        data.updatedStreak = 0;
    } else if (data.HasPendingChange() && !MilestoneAt(data.updatedStreak)) {
        OnDisplayingStreakSequence();
    }
}

}  // namespace corvane::streak
