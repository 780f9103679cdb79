/*
 * Takes the merge event from unlock to end. Map and network signals enter one start-up chain,
 * which fetches metadata, then shared assets, then chooses an event and opens, keeps or closes it.
 * The chain can be entered repeatedly: flags for what is downloaded and the id checked last stop
 * finished steps from running again. Progress lives in the persisted event record, which is
 * changed here and then saved. Expiry found by the chain just removes the icon and raises a flag;
 * the end screen comes from a separate call. Art loads in numbered series, so that answers to a
 * replaced series are dropped.
 */
#include "game/events/merge/adapter/MergeEventAdapter.h"

#include <algorithm>
#include <utility>

#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/events/merge/adapter/LevelReports.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"

namespace corvane::merge {

namespace {

constexpr double kSecondsPerMinute = 60;
/// Where the event's rewards come from, for analytics.
constexpr char kRewardSource[] = "merge_event";

// What the hub and the milestones give is told once it is credited, and not when it failed.
const economy::RewardSource hubClaims(kRewardSource, kRewardSource,
                                      [](const std::string& rewardGroupId) {
                                          // The adapter is looked up when a reward is credited,
                                          // not when this namespace-scope object is built, so
                                          // static initialisation does not create the singleton.
                                          MergeEventAdapter::Me().TrackCurrencySources(
                                              rewardGroupId);
                                      });

ResourcesManager& Resources() { return ResourcesManager::Me(); }

std::vector<int> IdsOf(const auto& rewards) {
    std::vector<int> ids;
    for (const auto& reward : rewards) ids.push_back(reward.id);
    return ids;
}

/// The player's furthest point: the last unlocked world and restaurant, the level reached there.
TriggerOptions WorldRestaurantBasedDownloadAndUnlockValue() {
    const unsigned world = level::LevelProgressManager::GetLastUnlockedWorld();
    // GetLevel takes a restaurant index, so the restaurant is converted first. All three numbers
    // then describe the same place.
    const unsigned restaurant = level::LevelProgressManager::GetRestaurantIndex(
        level::LevelProgressManager::GetLastUnlockedRestaurant());
    return {.condition = Condition::Reach,
            .world = static_cast<int>(world),
            .restaurant = static_cast<int>(restaurant),
            .level = static_cast<int>(level::LevelProgressManager::GetLevel(world, restaurant))};
}

}  // namespace

// The energy system gets SaveProgression as its callback because the balance it works on sits
// inside the event record that this method writes.
MergeEventAdapter::MergeEventAdapter() : energySystem({this, &MergeEventAdapter::SaveProgression}) {
    // No signal type is named here because it follows from the handler's parameter. The handlers
    // below take no argument, so theirs must be spelled out.
    SignalManager::Subscribe(this, &MergeEventAdapter::OnInternet);
    SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(
        this, &MergeEventAdapter::OnWorldMapEntered);
    // Back on the map from a level, a popup or the background, the chain looks again.
    SignalManager::Subscribe<flow::WorldMapResumedSignal>(this,
                                                          &MergeEventAdapter::OnWorldMapEntered);
    // An end screen on show is the map's to bring back if the game is left meanwhile.
    SignalManager::Subscribe<EventExpiredPopupEnabledEvent>(this,
                                                            [this] { ShouldAutoPopup = true; });
    SignalManager::Subscribe<EventExpiredPopupDisabledEvent>(this,
                                                             [this] { ShouldAutoPopup = false; });
    SignalManager::Subscribe<CheckForEventExpireSignal>(this, &MergeEventAdapter::OnExpiryCheck);
}

void MergeEventAdapter::OnInternet(const core::InternetStateChangeSignal& change) {
    // Only the change from offline to online counts. A repeated online report or a lost connection
    // does nothing.
    if (!change.PreviousState && change.UpdatedState) HandlePreDownload();
}

void MergeEventAdapter::OnWorldMapEntered() { HandlePreDownload(); }

void MergeEventAdapter::OnExpiryCheck() {
    if (CheckCurrentEventExpiry()) CheckForPendingRewardsAndRunEndFlow();
}

// The argument is ignored: true and false both save at once.
void MergeEventAdapter::SaveProgression(bool /*canSaveData*/) { mergeEventRecord.Save(); }

void MergeEventAdapter::InitMergeEvent() { HandlePreDownload(); }

bool MergeEventAdapter::IsTriggerFulfill(const std::optional<EventTrigger>& trigger) const {
    // A trigger that is not configured counts as not met, so an event without an unlock trigger
    // stays locked.
    if (!trigger) return false;
    // The game counts its progress in positions; its single value is always 0.
    if (trigger->isSingleTriggerValue) return trigger->triggerValue <= 0;
    // Reaching the exact point is enough; the player need not be past it.
    return WorldRestaurantBasedDownloadAndUnlockValue().CompareTo(trigger->triggerOption) >= 0;
}

bool MergeEventAdapter::IsUnlocked() const {
    return IsTriggerFulfill(CoreLiveOpsInfo().unlockTrigger);
}
bool MergeEventAdapter::IsGenericDownload() const {
    return IsTriggerFulfill(CoreLiveOpsInfo().downloadTrigger);
}
bool MergeEventAdapter::CanShowHUDIcon() const {
    return IsTriggerFulfill(CoreLiveOpsInfo().iconShowTrigger);
}

void MergeEventAdapter::HandlePreDownload() {
    // Either trigger opens the chain. A player past the unlock point therefore still gets the
    // downloads when no download trigger is set.
    if (!IsGenericDownload() && !IsUnlocked()) return;
    if (!isMetaDownloaded) {
        // A failed start leaves the flag false, so the next map entry or reconnection tries again.
        isMetaDownloaded = Resources().StartDownloadMetaData();
        if (!isMetaDownloaded) {
            Log::Info(kTag, "Meta Data Download Failed");
            return;
        }
    }
    StartUpChain();
}

void MergeEventAdapter::StartUpChain() {
    if (isGenericDownloaded) return CheckCurrentInfo();
    if (isGenericDownloading) return;  // the chain goes on when it arrives
    isGenericDownloading = true;
    Resources().DownloadGenericAssets({}, [this](bool isSuccess, const std::string& error) {
        // Cleared before the result is looked at. After a failure both flags are false, and the
        // next pass through the chain can start a new download; left set, it would block every
        // later attempt.
        isGenericDownloading = false;
        isGenericDownloaded = isSuccess;
        if (!isSuccess) return Log::Info(kTag, "Generic Assets Downloaded failed. ERROR: " + error);
        CheckCurrentInfo();
    });
}

void MergeEventAdapter::CheckCurrentInfo() {
    // The download trigger can be met before the unlock trigger. Until the unlock the icon may
    // appear, but no event is chosen or started.
    if (!IsUnlocked()) {
        if (CanShowHUDIcon()) Fire<CreateHudIconSignal>();
        return;
    }
    // Before anything closes the event that it was played in: one that ended, or that the live
    // team took down since, still pays the win.
    PayWinCutShort();
    // The pair of id and isNew carries the decision; GetActiveEventId lists its four outcomes.
    const EventChoice choice = GetActiveEventId();
    eventId = choice.eventId;
    // With the feature off the choice is {0, false}, which the switched-off test below does not
    // match, so a running event has to be closed here.
    if (!CoreLiveOpsInfo().isActive) {
        if (CurrentEvent()) ForceClosedEvent();
        return;
    }
    // An event switched off is closed before its end is looked at: expired and switched off,
    // it would otherwise stay open with no id and hold back every later event.
    if (choice.eventId == 0 && choice.isNew) {
        ForceClosedEvent();
        Fire<DestroyHudIconSignal>();
        // Zero records that "no event" has been dealt with. The next pass stops at the repeat
        // check unless a real id has turned up.
        previousCheckEventId = 0;
        return;
    }
    // Expiry is tested before the repeat check because a running event keeps its id as it ends. In
    // the other order the end would go unnoticed on later passes.
    if (CheckCurrentEventExpiry()) return CheckForPendingRewardsAndRunEndFlow();
    // The field starts at -1, which matches no choice, so the first pass goes through even when
    // the choice is 0.
    if (previousCheckEventId == choice.eventId) return;
    previousCheckEventId = choice.eventId;
    if (choice.eventId == 0) {
        Fire<DestroyHudIconSignal>();
        return;
    }
    // Must come before the three steps below: they work on the current event and return without
    // effect when there is none.
    if (choice.isNew) AddNewEventInGameProgression(*choice.meta);
    GiveOneTimePerEventData();
    InitializeEnergySystem();
    PrepareForEventEndTime();
    Log::Info(kTag, "Hud Icon creation start");
    Fire<CreateHudIconSignal>();
}

// Four outcomes: {id, false} keeps the running event; {0, true} says the running event is no
// longer active and must be closed; {id, true, meta} starts a new one; {0, false} means there is
// nothing to do, because the feature is off, the content is not loaded, no candidate is left or
// the cooldown still runs.
EventChoice MergeEventAdapter::GetActiveEventId() {
    const auto& core = CoreLiveOpsInfo();
    if (!core.isActive || !Resources().Data()) return {};
    if (const MergeEvent* current = CurrentEvent(); current && current->id > 0) {
        const auto active = core.GetActiveEventStatusID();
        if (std::ranges::find(active, current->id) != active.end()) return {current->id, false};
        return {0, true};
    }
    auto candidates = GetPossibleNewEvents();
    if (candidates.empty()) return {};
    std::ranges::sort(candidates);
    // Age is judged by id. With candidates 3, 5 and 7, OldEventFirst picks 3 and any other setting
    // picks 7.
    const std::uint8_t pick =
        core.eventPriority == EventSequence::OldEventFirst ? candidates.front() : candidates.back();
    // The cooldown applies only after an earlier event, so a first event can start at once.
    if (EventData().GetLastPlayedEvents() && !IsCoolDownDoneBasedOnLastEvent(core.eventCoolDown)) {
        return {};
    }
    return {pick, true, Resources().Data()->FindEvent(pick)};
}

std::vector<std::uint8_t> MergeEventAdapter::GetPossibleNewEvents() const {
    std::vector<std::uint8_t> ids;
    const EventCoreData* data = Resources().Data();
    if (!data) return ids;
    const auto& core = CoreLiveOpsInfo();
    const auto& played = EventData().playedEvents;
    for (const EventMeta& event : data->events) {
        // An id in the played list is not offered again, so an event cannot be started twice.
        if (std::ranges::find(played, event.id) != played.end()) continue;
        if (!core.GetEventStatusByID(event.id)) continue;
        // This list blocks new starts only. An event already running is checked against the active
        // ids instead and carries on.
        if (std::ranges::find(core.disableEventsForNewTrigger, event.id) !=
            core.disableEventsForNewTrigger.end()) {
            continue;
        }
        ids.push_back(event.id);
    }
    return ids;
}

bool MergeEventAdapter::IsCoolDownDoneBasedOnLastEvent(long long minutes) {
    const MergeEvent* last = EventData().GetLastPlayedEvents();
    if (!last) return true;
    // Counts from the stored end of the last event, with the boundary included. An end at 10000 s
    // with a cooldown of 30 minutes is done from 10000 + 1800 = 11800 s on.
    return last->eventEndsOn + minutes * static_cast<long long>(kSecondsPerMinute) <=
           EventNowSeconds();
}

void MergeEventAdapter::AddNewEventInGameProgression(const EventMeta& meta) {
    auto& data = EventData();
    data.AddNewEvent(meta.id, IdsOf(meta.rewards.milestones), IdsOf(meta.rewards.special));
    // Relies on AddNewEvent having made the new event the current one, as the pointer is used
    // without a check. The start time saved here is the base for the event's end.
    data.GetCurrentEventProgression()->eventStartedOn = EventNowSeconds();
    // Onboarding progress is kept for one event at a time, so its steps and triggers start over
    // with each new event.
    data.completedFtueId = 0;
    data.completedGPFtueStepId = 0;
    data.playedTriggerFtues.clear();
    // Lets the new event run its own end flow.
    endFlowEventId = 0;
    SaveProgression(false);
}

void MergeEventAdapter::GiveOneTimePerEventData() {
    MergeEvent* current = CurrentEvent();
    // The mark is stored in the event's record, so restarting the game does not refill the energy.
    if (!current || current->isDefaultValueGiven) return;
    if (EnergySystemLiveOpsInfo().isActive) {
        current->energy->balance = EnergySystemLiveOpsInfo().defaultCount;
        current->energy->lastRegenerateTime = EventNowSeconds();
    }
    // Set even when energy is switched off. If energy is switched on later in the same event, the
    // default is not handed out then.
    current->isDefaultValueGiven = true;
    SaveProgression(true);
}

/// A kill between a level's last serve and its win, once a launch: the win is paid as it would
/// have been, before the event's end can collect what its tokens reach.
void MergeEventAdapter::PayWinCutShort() {
    // The flag is set by the first call even when nothing is owed, so a win recorded later in this
    // launch is not touched here.
    if (std::exchange(isWinCutShortPaid, true)) return;
    MergeEvent* current = CurrentEvent();
    if (!current || current->wonLevel == 0) return;
    economy::Run({.name = "merge_level", .Execute = [&] {
                      // Equality means that the win has not been counted yet. With wonLevel 6 and
                      // nextLevel 6 it is paid; with nextLevel already 7 only the marks below are
                      // cleared.
                      if (current->wonLevel == current->nextLevel) {
                          TrackMergeLevel("win", current->wonLevel, current->wonLevelTokens);
                          if (IsFirstSteps()) TrackMergeFtue("5_level_win");
                          current->CollectToken(current->wonLevelTokens);
                          current->UpdateLevelFinished();
                      }
                      // Cleared in the same step that pays the tokens and before the save, so the
                      // next launch finds no win to pay again.
                      current->wonLevel = 0;
                      current->wonLevelTokens = 0;
                      SaveProgression(false);
                  }});
}

void MergeEventAdapter::InitializeEnergySystem() {
    MergeEvent* current = CurrentEvent();
    if (!current || !EnergySystemLiveOpsInfo().isActive) return;
    // Keeps a share in the energy record being counted. EnergySystem() compares this pointer with
    // the current event's to notice that the record was replaced.
    boundEnergy = current->energy;
    energySystem.Init(boundEnergy, EnergySystemLiveOpsInfo());
}

// Returns null without a current event or with energy switched off, which the callers below treat
// as "not possible". Go through this method rather than the member, or the energy may be counted
// in a record that is no longer the event's.
economy::EnergySystem* MergeEventAdapter::EnergySystem() {
    MergeEvent* current = CurrentEvent();
    if (!current || !EnergySystemLiveOpsInfo().isActive) return nullptr;
    // A cloud restore or a new event replaces the record that the system counted in.
    if (boundEnergy != current->energy) InitializeEnergySystem();
    return &energySystem;
}

bool MergeEventAdapter::CanAdd() {
    auto* energy = EnergySystem();
    return energy && energy->CanAdd();
}

bool MergeEventAdapter::CanConsumeEnergy(std::uint32_t count) {
    auto* energy = EnergySystem();
    return energy && energy->CanReduce(count);
}

bool MergeEventAdapter::ConsumeEnergy(std::uint32_t count) {
    auto* energy = EnergySystem();
    // Reduce is called only once CanReduce agrees, so callers may try to spend without asking
    // CanConsumeEnergy first.
    return energy && energy->CanReduce(count) && energy->Reduce(count);
}

void MergeEventAdapter::PurchaseEnergy(std::uint32_t count) {
    // Nothing is added and nothing is reported when there is no energy system, so a caller that
    // charges for energy must make sure of one beforehand.
    if (auto* energy = EnergySystem()) energy->Add(count, true);
}

std::uint32_t MergeEventAdapter::EnergyBalance() {
    const MergeEvent* current = CurrentEvent();
    // Read from the record and not through the system, so the stored balance is reported even
    // while energy is switched off.
    return current ? current->energy->balance : 0;
}

void MergeEventAdapter::PrepareForEventEndTime() {
    MergeEvent* current = CurrentEvent();
    const EventMeta* meta = CurrentEventMeta();
    if (!current || !meta) return;
    // Worked out afresh on each call, so a changed duration in the content moves the end of a
    // running event. Started at 1000000 s with a duration of 1440 minutes, it ends at 1086400 s.
    long long end = current->eventStartedOn + meta->duration * 60;
    if (current->eventExtendedOn > 0) {
        // An extension replaces the first end and is not added to it. Extended at 1090000 s for
        // 120 minutes, the event ends at 1097200 s.
        end = current->eventExtendedOn + current->eventExtensionMinutes * 60;
    }
    // This runs with every expiry check, so the record is written only when the end has moved.
    if (current->eventEndsOn == end) return;
    current->eventEndsOn = end;
    SaveProgression(false);
}

bool MergeEventAdapter::CheckCurrentEventExpiry() {
    const MergeEvent* current = CurrentEvent();
    if (!current) return false;
    // The end must be refreshed before the comparison. If the content is not loaded the refresh
    // does nothing and the stored end decides.
    PrepareForEventEndTime();
    return current->eventEndsOn <= EventNowSeconds();
}

// Neither closes the event nor shows a screen, whatever the name suggests. It takes the icon away
// and leaves a flag for the map, so calling it on each check does no harm.
void MergeEventAdapter::CheckForPendingRewardsAndRunEndFlow() {
    Fire<DestroyHudIconSignal>();
    ShouldAutoPopup = true;
}

const EventMeta* MergeEventAdapter::CurrentEventMeta() const {
    const MergeEvent* current = CurrentEvent();
    const EventCoreData* data = Resources().Data();
    return current && data ? data->FindEvent(current->id) : nullptr;
}

void MergeEventAdapter::ExecuteEndFlow() {
    const MergeEvent* current = CurrentEvent();
    // Leaves before the event is marked as handled, so a call that comes too early, with the
    // content not yet loaded, does not use up the one end flow.
    if (!current || !CurrentEventMeta()) return;
    // The end flow runs once per event: from the hub, the map or a timer, whichever is first.
    if (endFlowEventId == current->id) return;
    // Held in memory and not saved, so the end flow can run again after a restart while the event
    // is still open.
    endFlowEventId = current->id;
    // Tokens whose run along the track a kill cut short, with the hub not opened since.
    UnlockReached(current->token);
    // The order of the tests sets the priority: rewards still owed, then a finished event, then
    // the offer of more time. The plain expiry screen is what remains.
    EventScreen screen = EventScreen::EventExpire;
    if (GetUnclaimedRewardCount() > 0) {
        screen = EventScreen::PendingRewards;
    } else if (IsEligibleForEventCompletePopup()) {
        screen = EventScreen::EventComplete;
    } else if (IsEligibleForExtensionDeal()) {
        screen = EventScreen::EventExtension;
    }
    ShowScreen(screen, ScreenOption::Show);
}

void MergeEventAdapter::UnlockReached(long long token) {
    MergeEvent* current = CurrentEvent();
    const EventMeta* meta = CurrentEventMeta();
    if (!current || !meta) return;
    struct Reached {
        const GenericRewardData* data;
        bool isSticker;
    };
    std::vector<Reached> reached;
    for (const SpecialReward& sticker : meta->rewards.special) {
        // Only locked entries are collected, so calling this again with the same tokens changes
        // nothing and reports nothing twice.
        if (sticker.tokenRequired <= token &&
            current->GetStickerStatus(sticker.id) == RewardStatus::Locked) {
            reached.push_back({&sticker, true});
        }
    }
    for (const MilestoneReward& reward : meta->rewards.milestones) {
        if (reward.tokenRequired <= token &&
            current->GetMilestoneStatus(reward.id) == RewardStatus::Locked) {
            reached.push_back({&reward, false});
        }
    }
    if (reached.empty()) return;
    // Puts the unlocks in track order. Stickers were added first and the sort is stable, so a
    // sticker at 50 with milestones at 20 and 50 gives milestone 20, sticker 50, milestone 50.
    std::ranges::stable_sort(reached, {}, [](const Reached& r) { return r.data->tokenRequired; });
    const std::string eventId = std::to_string(current->id);
    // Execute refers to locals of this method, while Tell has its own copies because it runs after
    // the save. The copied entries still point into the event's content, which must therefore stay
    // loaded until Tell has run.
    economy::Run(
        {.name = "merge_track_unlock",
         .Execute =
             [&] {
                 for (const Reached& r : reached) {
                     current->UpdateMilestone(r.data->id, RewardStatus::Unclaimed);
                     // A sticker carries two marks, one on the track and one in its own list. Both
                     // are set before the single save so that they cannot disagree on disk.
                     if (r.isSticker) {
                         current->CollectSpecialReward(r.data->id, RewardStatus::Unclaimed);
                     }
                 }
                 SaveProgression(false);
             },
         .Tell =
             [reached, eventId, nextLevel = current->nextLevel] {
                 for (const Reached& r : reached) {
                     const std::string id = std::to_string(r.data->id);
                     // The last attribute is the sticker's id, or "0" for a plain milestone.
                     TrackEvent("merge_ms_unlock", {double(r.data->tokenRequired)},
                                {eventId, id, r.isSticker ? id : "0"});
                     if (!r.isSticker) continue;
                     TrackEvent("merge_sticker_unlock", {double(nextLevel)}, {eventId, id});
                 }
             }});
}

bool MergeEventAdapter::IsLevelsPendingToPlay() {
    const MergeEvent* current = CurrentEvent();
    const EventMeta* meta = CurrentEventMeta();
    // nextLevel counts from 1, so equality still leaves a level: with 20 levels, nextLevel 20
    // means one to play and 21 means none.
    return current && meta && meta->LevelCount() >= current->nextLevel;
}

bool MergeEventAdapter::IsEligibleForEventCompletePopup() {
    // With rewards left the event is complete only when its levels have run out. With none left it
    // is complete even if levels remain.
    if (GetUnclaimedRewardCount() > 0 || GetLockedRewardCount() > 0)
        return !IsLevelsPendingToPlay();
    return true;
}

bool MergeEventAdapter::IsEligibleForExtensionDeal() {
    const auto& deal = ExtensionDeal();
    // The threshold is in minutes after the last played event's end: with 60, the offer lapses an
    // hour after it. A negative threshold sets no time limit.
    if (deal.thresholdForTrigger >= 0 && IsCoolDownDoneBasedOnLastEvent(deal.thresholdForTrigger)) {
        return false;
    }
    const MergeEvent* current = CurrentEvent();
    // The flag is kept with the event, so the offer is not made again once it has been shown.
    if (!deal.isActive || !current || current->isEventExtensionShowed) return false;
    return IsLevelsPendingToPlay();
}

int MergeEventAdapter::GetRewardCountForStatus(RewardStatus status) const {
    const MergeEvent* current = CurrentEvent();
    if (!current) return 0;
    // Counts the marks as they are stored. GetUnclaimedRewardCount goes by tokens instead, so the
    // two can differ until UnlockReached has run.
    return static_cast<int>(current->GetMilestoneIdsForStatus(status).size() +
                            current->GetStickerIdsForStatus(status).size());
}

std::vector<std::pair<const MilestoneReward*, const SpecialReward*>>
MergeEventAdapter::GetUnclaimRewardInfo() const {
    // Each pair has exactly one pointer set, the milestone first or the sticker second; the other
    // is null.
    std::vector<std::pair<const MilestoneReward*, const SpecialReward*>> pending;
    const MergeEvent* current = CurrentEvent();
    const EventMeta* meta = CurrentEventMeta();
    if (!current || !meta) return pending;
    const auto isWaiting = [current](const GenericRewardData& reward, RewardStatus status) {
        // Locked and Unclaimed are treated alike: with 120 tokens, a reward that needs 100 is owed
        // even if its mark still says Locked.
        return reward.tokenRequired <= current->token && status != RewardStatus::Claimed;
    };
    for (const MilestoneReward& reward : meta->rewards.milestones) {
        if (isWaiting(reward, current->GetMilestoneStatus(reward.id)))
            pending.emplace_back(&reward, nullptr);
    }
    for (const SpecialReward& reward : meta->rewards.special) {
        if (isWaiting(reward, current->GetStickerStatus(reward.id)))
            pending.emplace_back(nullptr, &reward);
    }
    return pending;
}

void MergeEventAdapter::CloseCurrent(EventStatus status, bool endsNow) {
    MergeEvent* current = CurrentEvent();
    if (!current) return;
    // Has to come before the record is closed below, while `current` is still the running event.
    Preferences::SetInt(kLastCompletedEventKey, current->id);
    // An event that is completed or forced closed ends now, so its cooldown counts from this
    // moment. An expired one keeps its planned end, and the time until the player returned counts
    // towards the cooldown.
    if (endsNow) current->eventEndsOn = EventNowSeconds();
    auto& data = EventData();
    if (status == EventStatus::Completed) data.CompleteCurrentEvent();
    if (status == EventStatus::Expired) data.ExpireCurrentEvent();
    if (status == EventStatus::ForceClosed) data.ForceCloseCurrentEvent();
    // From here EventId() gives 0, so analytics that should carry the event's id must be sent
    // before closing.
    eventId = 0;
    SaveProgression(true);
}

void MergeEventAdapter::ExpireCurrentEvent() { CloseCurrent(EventStatus::Expired, false); }
void MergeEventAdapter::CompleteCurrentEvent() { CloseCurrent(EventStatus::Completed, true); }
void MergeEventAdapter::ForceClosedEvent() { CloseCurrent(EventStatus::ForceClosed, true); }

std::pair<bool, long long> MergeEventAdapter::CoolDownCheckForNextEvent() {
    // The minutes are the configured cooldown, not what is left of it.
    return {!GetPossibleNewEvents().empty(), CoreLiveOpsInfo().eventCoolDown};
}

void MergeEventAdapter::ResetData() {
    // -1 matches no choice, not even "no event", so the next CheckCurrentInfo does its full work
    // again. The download flags are kept.
    previousCheckEventId = -1;
    endFlowEventId = 0;
}

std::pair<int, int> MergeEventAdapter::GetRewardInfo(const MilestoneReward& reward) const {
    // Without a group id, the type and count written in the content itself are used.
    if (reward.rewardGroupId.empty()) return {reward.type, reward.counts};
    const auto rewards = economy::RewardsOf(reward.rewardGroupId);
    if (rewards.empty()) {
        Log::Error(kTag, "Reward id " + reward.rewardGroupId + " not found.");
        return {-1, 0};
    }
    // Stands for the whole group with its first reward; any further ones are credited but do not
    // show in this pair.
    const economy::Reward& first = rewards.front();
    switch (first.type) {
        case economy::RewardType::PremiumCurrency: return {1, first.Quantity};
        case economy::RewardType::GrindCurrency: return {0, first.Quantity};
        case economy::RewardType::Booster:
            if (first.InteralSystemID == "BurnProof") return {4, first.Quantity};
            if (first.InteralSystemID == "BoomBox") return {5, first.Quantity};
            // A booster without a kind of its own keeps its quantity, whereas a missing group
            // gives {-1, 0}.
            return {-1, first.Quantity};
        default: return {-1, first.Quantity};
    }
}

void MergeEventAdapter::HandleReward(const std::string& rewardGroupId) {
    // An empty or unknown group is dropped silently, and neither log callback runs.
    if (rewardGroupId.empty() || !economy::IsKnownReward(rewardGroupId)) return;
    const auto paid = [](const economy::Reward& reward) {
        Log::Info(kTag, "Reward " + reward.id + " success.");
    };
    const auto unpaid = [](const economy::Reward& reward) {
        Log::Error(kTag, "Failed to reward user with reward " + reward.id);
    };
    // The analytics are tied to hubClaims and not to the two callbacks here, which only write to
    // the log.
    economy::Credit(hubClaims, rewardGroupId, {this, paid}, {this, unpaid});
}

void MergeEventAdapter::TrackCurrencySources(const std::string& rewardGroupId) const {
    const std::vector<std::string> attributes{kRewardSource, std::to_string(EventId())};
    for (const economy::Reward& reward : economy::RewardsOf(rewardGroupId)) {
        if (reward.type == economy::RewardType::GrindCurrency) {
            TrackEvent("coin_sourced", {double(reward.Quantity)}, attributes);
        } else if (reward.type == economy::RewardType::PremiumCurrency) {
            TrackEvent("gems_sourced", {double(reward.Quantity)}, attributes);
        }
    }
}

void MergeEventAdapter::HandleReward(const MilestoneReward& reward) {
    if (!reward.rewardGroupId.empty()) return HandleReward(reward.rewardGroupId);
    // A reward without a group id is not credited. A positive count is logged as a content error;
    // a count of zero passes quietly.
    if (reward.counts > 0) Log::Error(kTag, "USE REWARD IDs FOR REWARDS");
}

const RewardInfo* MergeEventAdapter::GetRewardInfoById(int id) const {
    if (const auto event = Resources().GetEventSpecificAssets()) {
        // The event's own assets are asked first, so they override a shared entry with the same
        // id.
        if (const RewardInfo* info = event->GetRewardInfoById(id)) return info;
    }
    const auto generic = Resources().GetGenericAssets();
    return generic ? generic->GetRewardInfoById(id) : nullptr;
}

std::int64_t MergeEventAdapter::GetCurrencyWalletBalance(int currencyType) const {
    if (currencyType == 0) return economy::CurrentCoins();
    if (currencyType == 1) return economy::Balance(persistence::CurrencyTypes::PremiumCurrency);
    Log::Warning(
        kTag, Format("Currency Type {0}, is not accepted for the energy purchase.", currencyType));
    // An unknown currency reads as an empty wallet, and WalletPrice refuses it as well.
    return 0;
}

std::optional<economy::CurrencyConsumer> MergeEventAdapter::WalletPrice(int currencyType,
                                                                        int value) const {
    // Must precede the cast: -1 as an unsigned 32-bit number would become a price of 4294967295.
    if (value < 0) return std::nullopt;
    const auto count = static_cast<std::uint32_t>(value);
    // The coins that the balance above reads are the ones spent.
    if (currencyType == 0) {
        return economy::CurrencyConsumer{
            .currencies = {economy::Coins(count,
                                          persistence::gameDataRecord->progress.currentWorld)},
            .source = "merge"};
    }
    if (currencyType == 1) {
        return economy::CurrencyConsumer{.currencies = {economy::Gems(count)}, .source = "merge"};
    }
    Log::Warning(
        kTag, Format("Currency Type {0}, is not accepted for the energy purchase.", currencyType));
    return std::nullopt;
}

Ref<MergeEventGenericAssets> MergeEventAdapter::GenericAssets() {
    return Resources().GetGenericAssets();
}

Ref<MergeEventSpecificAssets> MergeEventAdapter::EventAssets() {
    const auto holder = Resources().GetEventSpecificAssets();
    const MergeEvent* current = CurrentEvent();
    // The holder may still be that of an earlier event, so its id must match before the screens
    // get it.
    return holder && current && holder->id == current->id ? holder : nullptr;
}

Ref<StickerHolderAsset> MergeEventAdapter::GetStickerAssets(int id) const {
    return Resources().GetStickerAssets(id);
}

bool MergeEventAdapter::IsAssetReady() {
    if (!GenericAssets() || !EventAssets()) return false;
    // Every played event needs its stickers, not just the running one. With no played events this
    // holds at once.
    return std::ranges::all_of(EventData().playedEvents,
                               [this](std::uint8_t id) { return GetStickerAssets(id) != nullptr; });
}

std::string MergeEventAdapter::LoadAssets(std::uint8_t id) {
    // Raising the number retires the series before it: its callbacks compare their own number with
    // this one and stop.
    const int mine = ++series;
    // One step for the event's assets and one for each played event's stickers, so three played
    // events make 4 steps. The shared art is not counted and reports no progress.
    totalDownload = static_cast<float>(EventData().playedEvents.size() + 1);
    completeDownload = 0;
    // The shared art comes first if it is not here yet: it is part of what the event needs.
    const auto startEvent = [this, mine, id] {
        // Checked again here because a newer series may have begun while the shared art was
        // loading.
        if (mine != series) return;
        Resources().DownloadEventAssets(
            id, SeriesProgress(mine),
            SeriesStep(mine, id, "assets", [this] { DownloadPlayedEventSticker(); }));
    };
    if (GenericAssets()) {
        startEvent();
    } else {
        Resources().DownloadGenericAssets(
            {}, [this, mine, startEvent](bool ok, const std::string& e) {
                if (mine != series) return;
                // The flag is shared with the start-up chain, which then need not fetch the same
                // assets again.
                isGenericDownloaded = ok;
                if (!ok) return AssetDownloadCompleteEvent.Invoke(false, e);
                startEvent();
            });
    }
    // Returned at once, while the downloads are still under way; the result comes through
    // AssetDownloadCompleteEvent.
    return ResourcesManager::EventLabel(id);
}

ProgressCallback MergeEventAdapter::SeriesProgress(int mine) {
    return [this, mine](float progress) {
        if (mine != series) return;
        // With 1 of 4 steps done and the next one at 0.5, the bar stands at 1.5 / 4 = 0.375. The
        // max keeps the divisor from being zero and the min caps the result at 1.
        AssetDownloadProgressEvent.Invoke(
            std::min((completeDownload + progress) / std::max(totalDownload, 1.f), 1.f));
    };
}

DoneCallback MergeEventAdapter::SeriesStep(int mine, std::uint8_t id, const char* what,
                                           std::function<void()> next) {
    // A request of a series that a newer one replaced counts for nothing.
    return [this, mine, id, what, next](bool isSuccess, const std::string& error) {
        if (mine != series) return;
        completeDownload += 1;
        if (!isSuccess) {
            Log::Error(kTag, Format("Merge-Event {0} download failed for event {1}. ERROR: {2}",
                                    what, id, error));
            // A failure ends the series: next is not called, so listeners get this one negative
            // answer and no success after it.
            return AssetDownloadCompleteEvent.Invoke(false, error);
        }
        next();
    };
}

void MergeEventAdapter::DownloadPlayedEventSticker() {
    // Works on a copy, since FetchNextSticker empties the list as it goes and the played events
    // must stay as they are.
    eventIdsToDownloadStickers = EventData().playedEvents;
    FetchNextSticker();
}

void MergeEventAdapter::FetchNextSticker() {
    if (eventIdsToDownloadStickers.empty()) {
        // One answer for the whole series, once everything it asked for is here.
        return AssetDownloadCompleteEvent.Invoke(true, "");
    }
    const std::uint8_t id = eventIdsToDownloadStickers.front();
    // Removed before the request starts, because its callback calls this method again and would
    // otherwise fetch the same id.
    eventIdsToDownloadStickers.erase(eventIdsToDownloadStickers.begin());
    Resources().DownloadEventStickerAssets(id, SeriesProgress(series),
                                           SeriesStep(series, id, "sticker assets", [this, id] {
                                               // The chapters can be added only once the holder is
                                               // here. Without one the series simply moves on.
                                               if (const auto holder = GetStickerAssets(id))
                                                   Resources().AddChapter(holder->eventChapters);
                                               FetchNextSticker();
                                           }));
}

const RootFtueStep* MergeEventAdapter::GetRootFtueStep(int screen) const {
    const EventCoreData* data = Resources().Data();
    if (!data) return nullptr;
    for (const RootFtueStep& step : data->rootFtueSteps) {
        // Steps go strictly in order: with 2 completed, only step 3 qualifies, and only on its own
        // screen. On another screen the result is null.
        if (step.screen == screen && step.id == EventData().completedFtueId + 1) return &step;
    }
    return nullptr;
}

void MergeEventAdapter::CompleteRootFtueStep() {
    // Counts one step on without checking which was shown, so it must be called once for each
    // finished step or the next one is skipped.
    EventData().completedFtueId += 1;
    SaveProgression(true);
}

void TrackEvent(const std::string& name, const std::vector<double>& metrics,
                std::vector<std::string> attributes) {
    Fire(analytics::CustomAWSAnalytics{name, std::move(attributes), metrics});
}

void TrackUiButtonClick(const std::string& button, const std::string& screenName) {
    // The event's id comes first in the attributes and is 0 when no event is running.
    TrackEvent("ui_button_click", {},
               {std::to_string(MergeEventAdapter::Me().EventId()), button, screenName});
}

}  // namespace corvane::merge
