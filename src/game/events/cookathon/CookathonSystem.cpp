/*
 * Runs a timed marathon over one persisted record: it opens a window for the day, adds up streamed
 * seconds, turns them into milestones and claims, then holds a cooldown. Entering the map drives
 * it: the handler may open a new marathon, which replaces the record, and then loads reward art
 * for the configuration now in force. The rule checks compare the record's stored times with
 * SystemTime, while a new window is stamped from DeviceNow. Methods share the record through
 * Data(), and edits made there are followed by SaveData, except the configuration copy that
 * GetConfig refreshes in memory. An end signal leads to one analytics message per marathon start.
 */
#include "game/events/cookathon/CookathonSystem.h"

#include <utility>

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::cookathon {

const persistence::SyncedRecord<CookathonProgressData> cookathonRecord{kCookathonKey,
                                                                       {.shouldEncrypt = false}};

namespace {

constexpr char kTag[] = "Cookathon";

engine::DateTime Moment(std::int64_t epochSeconds) {
    return engine::DateTime::FromUnixSeconds(static_cast<double>(epochSeconds));
}

}  // namespace

CookathonSystem::CookathonSystem() {
    SignalManager::Subscribe(this, &CookathonSystem::OnMapEntered);
    SignalManager::Subscribe(this, &CookathonSystem::OnEventEnd);
}

CookathonSystem::~CookathonSystem() = default;

engine::DateTime CookathonSystem::SystemTime() const {
    return Config().useLocalTime ? core::ServerTime::LocalTime()
                                 : core::ServerTime::OptionBasedTime();
}

// The flag that picks local time in SystemTime picks it here too. ActivateEvent takes the start
// stamp, the calendar day and the weekday from this one value, so the three agree.
engine::DateTime CookathonSystem::DeviceNow() const {
    const engine::DateTime utc = core::ServerTime::DeviceTime();
    return Config().useLocalTime ? engine::Clock::ToLocal(utc) : utc;
}

bool CookathonSystem::IsCooldownActive() const {
    const std::int64_t now = SystemTime().UnixSeconds();
    // The end instant belongs to the marathon and the cooldown's last instant to the cooldown.
    // With an end of 1600 and a cooldown end of 1900, 1600 is still open, 1601 to 1900 cool down,
    // and 1901 is free.
    const bool isCoolingDown = Data().eventEndTime < now && now <= Data().eventCooldonwnEndTime;
    Log::Debug(kTag, Format("[Cookathon]  isCoolDownActive : {0}", isCoolingDown));
    return isCoolingDown;
}

bool CookathonSystem::IsEventActiveAndEnabled() const {
    const auto& config = Config();
    // The feature flag and the unlock condition can close a marathon whose stored window is still
    // running; the record is left as it is.
    if (!config.featureActive || !config.IsUnlockConditionReached() || IsCooldownActive()) {
        return false;
    }
    const std::int64_t now = SystemTime().UnixSeconds();
    const bool isActive = Data().eventStartTime <= now && now <= Data().eventEndTime;
    Log::Debug(kTag, Format("[CookathonFlow] is event active = {0}, eventStartTime: {1} and "
                            "eventEndTime : {2}",
                            isActive, Data().eventStartTime, Data().eventEndTime));
    return isActive;
}

void CookathonSystem::CheckAndActivateEvent() {
    if (IsEventActiveAndEnabled()) {
        Log::Debug(kTag,
                   "[CookathonFlow] Event already active or enabled, hence not reactivating "
                   "and returning");
        return;
    }
    // The check above answers false for a cooldown as well as for a closed window, so the cooldown
    // has to be asked about separately before a new marathon may open.
    if (IsCooldownActive()) {
        Log::Debug(kTag, "[CookathonFlow] Event cooldown is Active, hence returning");
        return;
    }
    ActivateEvent();
}

void CookathonSystem::ActivateEvent() {
    Log::Debug(kTag, "[Cookathon] ACTIVATE EVENT CALLED");
    const engine::DateTime now = DeviceNow();
    const engine::DateTime previous = Moment(Data().eventStartTime);
    // Allows one opening per calendar day. A marathon and cooldown that both finish by noon do not
    // make room for a second one until the date changes.
    if (previous.Date() == now.Date()) {
        Log::Debug(kTag,
                   Format("[Cookathon] PreviousDay: {0} == Today: {1}, not activating cookathon",
                          previous.Day(), now.Day()));
        return;
    }
    CanReset = false;
    const DayWiseCookathonMilestoneData* day = Config().GetConfigForDay(now.DayOfWeek());
    // Returning here leaves the old record whole, so its start date does not change and a later
    // map entry can try again.
    if (!day) {
        Log::Info(kTag, "[Cookathon] config for day not found hence not activating event");
        return;
    }
    const CookathonProgressData& old = Data();
    // Built apart and stored in one go. Only the unlock flags come over from the old record;
    // whatever is not assigned below takes the type's default.
    CookathonProgressData fresh;
    fresh.playedUnlockSequence = old.playedUnlockSequence;
    // A player who has played the unlock sequence also counts as having been shown the content
    // unlock.
    fresh.isContentUnlockShown = old.isContentUnlockShown || old.playedUnlockSequence;
    // Each milestone needs an explicit false entry, because the claim methods skip an id that is
    // absent from this map.
    for (const CookathonMilestoneData& milestone : day->milestonesData) {
        fresh.milestoneRewardClaimInfo.emplace(milestone.milestoneId, false);
    }
    // The three times chain: a start of 1000, a duration of 600 and a cooldown of 300 give an end
    // of 1600 and a cooldown end of 1900.
    fresh.eventStartTime = now.UnixSeconds();
    fresh.eventEndTime = fresh.eventStartTime + day->eventTimeInSecs;
    fresh.eventCooldonwnEndTime = fresh.eventEndTime + day->eventCooldownTimeInSecs;
    fresh.selectedDay = now.DayOfWeek();
    fresh.milestoneData = *day;
    Log::Info(kTag, Format("[Cookathon] EventStart time: ST={0}, ET={1}, CT={2}, LT = {3}",
                           fresh.eventStartTime, fresh.eventEndTime, fresh.eventCooldonwnEndTime,
                           SystemTime().UnixSeconds()));
    cookathonRecord.Set(fresh);
    Log::Info(kTag, Format("[Cookathon] Selected day -> {0}", fresh.selectedDay));
    // Art asked for under the old day's configuration is not this day's.
    rewardCached = false;
}

// The total is not capped at the last milestone; SliderValueFor clamps what the bar shows.
void CookathonSystem::UpdateStreamTime(int streamTime) {
    Data().totalStreamtime += streamTime;
    SaveData();
}

// Starts the seconds over within a running marathon. Claims stay as they are, so a milestone
// already paid is not paid again when the total climbs back. The signal goes out after the save,
// so listeners read the zeroed total.
void CookathonSystem::ResetStreamData() {
    if (!IsEventActiveAndEnabled()) return;
    CanReset = false;
    Data().totalStreamtime = 0;
    Data().lastSliderValue = 0;
    SaveData();
    Fire(CookathonDataResetSignal{});
}

const DayWiseCookathonMilestoneData& CookathonSystem::GetConfig() {
    // Looks up the day the marathon opened on, not today, so one that runs past midnight keeps its
    // milestones. The result refers into the record, and each successful lookup assigns that copy
    // again: do not call this while iterating over an earlier result.
    if (const auto* day = Config().GetConfigForDay(Data().selectedDay)) {
        Data().milestoneData = *day;
        return Data().milestoneData;
    }
    if (Data().milestoneData.milestonesData.empty()) {
        Log::Debug(kTag, "[Cookathon] saved config not found in prev data");
    }
    return Data().milestoneData;
}

// Answers a count, not an id, and ignores claims. With milestones at 60, 120 and 300 seconds, a
// total of 150 gives 2.
int CookathonSystem::CurrentMilestone() {
    const int total = Data().totalStreamtime;
    return static_cast<int>(std::ranges::count_if(GetConfig().milestonesData, [total](auto& m) {
        return total >= m.milestoneStreamTimeInSec;
    }));
}

// True only while a reached milestone is still unclaimed, so it turns false again after a claim.
// An id without a claim entry, such as one added to the configuration after the marathon opened,
// does not count.
bool CookathonSystem::IsMilestoneReached() {
    const auto& claims = Data().milestoneRewardClaimInfo;
    for (const CookathonMilestoneData& milestone : GetConfig().milestonesData) {
        const auto claim = claims.find(milestone.milestoneId);
        if (Data().totalStreamtime >= milestone.milestoneStreamTimeInSec && claim != claims.end() &&
            !claim->second) {
            return true;
        }
    }
    return false;
}

// Complete means claimed, not merely reached; an unknown id answers false.
bool CookathonSystem::IsMilestoneComplete(int milestoneId) const {
    const auto& claims = Data().milestoneRewardClaimInfo;
    const auto claim = claims.find(milestoneId);
    return claim != claims.end() && claim->second;
}

bool CookathonSystem::AreAllMilestonesClaimed() const {
    // An empty claim map also answers true.
    return std::ranges::none_of(Data().milestoneRewardClaimInfo,
                                [](const auto& claim) { return !claim.second; });
}

bool CookathonSystem::TryClaimMilestoneReward(std::vector<std::string>& rewards,
                                              int& lastMilestoneId) {
    // Both outputs are reset first, so a call with nothing to claim leaves an empty list and id 0
    // rather than the caller's old values.
    rewards.clear();
    lastMilestoneId = 0;
    auto& claims = Data().milestoneRewardClaimInfo;
    for (const CookathonMilestoneData& milestone : GetConfig().milestonesData) {
        const auto claim = claims.find(milestone.milestoneId);
        if (Data().totalStreamtime < milestone.milestoneStreamTimeInSec || claim == claims.end() ||
            claim->second) {
            continue;
        }
        rewards.push_back(milestone.milestoneRewardId);
        // Marking the claim as its reward is listed makes a repeated call find nothing. With
        // milestones at 60, 120 and 300, the first already claimed and a total of 150, only the
        // second is paid and its id is the one answered.
        claim->second = true;
        lastMilestoneId = milestone.milestoneId;
    }
    if (!rewards.empty()) SaveData();
    return !rewards.empty();
}

void CookathonSystem::ActivateForceCooldown() {
    // By the clock that the rules read: on a device whose clock is ahead, the device's "now" would
    // leave the marathon running for as long again.
    const std::int64_t now = SystemTime().UnixSeconds();
    const std::int64_t cooldownEnd = now + GetConfig().eventCooldownTimeInSecs;
    Log::Info(kTag, Format("[Cookathon] Force Cooldown Activated: ET={0}, CT={1}, LT = {2}", now,
                           cooldownEnd, SystemTime().UnixSeconds()));
    // A second back, so that the marathon is over at once: its end instant still counts as open.
    Data().eventEndTime = now - 1;
    // With now at 1200 and a cooldown of 300, the end becomes 1199 and the cooldown end 1500, so
    // IsCooldownActive holds from this very second.
    Data().eventCooldonwnEndTime = cooldownEnd;
    SaveData();
    Fire(CookathonForceCooldownActivatedSignal{});
}

void CookathonSystem::OnContentUnlockFlowComplete() {
    Data().isContentUnlockShown = true;
    SaveData();
}

void CookathonSystem::LoadRewardAsset() {
    if (rewardCached) return;
    isAssetLoaded = false;
    const auto& milestones = GetConfig().milestonesData;
    if (milestones.empty()) {
        // With no milestones there is no art to wait for; a later day's configuration asks again.
        Log::Debug(kTag, "[Cookathon] config not found hence not loading reward Assets");
        // The cached flag stays false here, which is what lets a later call look again.
        isAssetLoaded = true;
        return;
    }
    for (const CookathonMilestoneData& milestone : milestones) {
        // Assigning by id overwrites an earlier day's entry; art for ids that today's milestones
        // do not use remains in the map.
        cookathonRewardSprites[milestone.milestoneRewardId] =
            economy::RewardsOf(milestone.milestoneRewardId);
    }
    rewardCached = true;
    // The art answers on a later frame, as a load does.
    core::CoroutineScheduler::RunInNextFrame({[] { CookathonSystem::Me().isAssetLoaded = true; }});
}

// Null means the id has not been loaded. The pointer refers into the map and survives later
// insertions, but a reload of the same id replaces the contents behind it.
const std::vector<economy::Reward>* CookathonSystem::RewardArtOf(
    const std::string& rewardId) const {
    const auto found = cookathonRewardSprites.find(rewardId);
    return found == cookathonRewardSprites.end() ? nullptr : &found->second;
}

void CookathonSystem::OnMapEntered(const flow::WorldMapStateEnteredSignal&) {
    const auto& config = Config();
    // Activation must come before the art load: it clears the cached flag and selects the day
    // whose rewards are then loaded.
    if (config.featureActive && config.IsUnlockConditionReached()) CheckAndActivateEvent();
    LoadRewardAsset();
}

void CookathonSystem::SendEventAnalytics(const char* kind, int milestoneId) {
    using Progress = level::LevelProgressManager;
    const unsigned world = Progress::GetCurrentWorld();
    const unsigned restaurant = Progress::GetCurrentRestaurant();
    Fire(analytics::CustomAWSAnalytics{
        kSource,
        {kind, "", "", "", ""},
        {static_cast<double>(milestoneId), 0, static_cast<double>(world + 10),
         static_cast<double>(analytics::ToRestaurantId(world, restaurant)),
         static_cast<double>(Progress::GetLevel())}});
}

void CookathonSystem::OnEventEnd(const CookathonEventEndSignal&) {
    // The screen and the map's icon each watch the clock run out; the marathon, known by its start,
    // ends once.
    if (std::exchange(endToldFor, Data().eventStartTime) == Data().eventStartTime) return;
    // Stays 0 when no milestone was reached. Claims play no part, so a reached but unclaimed
    // milestone is reported too.
    int last = 0;
    for (const CookathonMilestoneData& milestone : GetConfig().milestonesData) {
        if (Data().totalStreamtime >= milestone.milestoneStreamTimeInSec) {
            last = milestone.milestoneId;
        }
    }
    SendEventAnalytics("complete", last);
}

// Each milestone gets an equal share of the bar, whatever its time. With a length of 300 and
// milestones at 60, 120 and 300, a share is 100; a total of 90 has passed one and is 30 of 60
// seconds toward the next, giving 100 + 50 = 150. Milestones must be in ascending time, since the
// loop stops at the first one not reached.
int SliderValueFor(int total, const DayWiseCookathonMilestoneData& day) {
    const auto& milestones = day.milestonesData;
    const double length = day.eventTotalMilestoneTimeInSecs;
    if (milestones.empty() || length <= 0) return 0;
    const double segment = length / static_cast<double>(milestones.size());
    int reached = 0;
    int passed = 0;
    int next = 0;
    for (const CookathonMilestoneData& milestone : milestones) {
        if (total < milestone.milestoneStreamTimeInSec) {
            next = milestone.milestoneStreamTimeInSec - passed;
            break;
        }
        ++reached;
        passed = milestone.milestoneStreamTimeInSec;
    }
    // Zero means the loop ran out with every milestone passed; the rate of 1 avoids dividing by
    // zero, and the clamp below holds the bar at its full length.
    const double perSecond = next == 0 ? 1 : segment / next;
    const double value = segment * reached + perSecond * (total - passed);
    return static_cast<int>(std::clamp(value, 0.0, length));
}

}  // namespace corvane::cookathon
