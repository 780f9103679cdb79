/*
 * Runs timed seasons of points, milestones and a paid golden ticket, from the start of one to the
 * claim of what it left behind. BattlePassProgressData keeps the saved record of seasons;
 * BPController reads it beside the configuration, grants rewards and perks, and answers other
 * features through signals. InitializeEvent drives the course: it ends a season that is over,
 * starts the next if the cool-down allows, restores the ticket's perks and sets a timer for the
 * end. Points gather in the record until AdvanceMilestones turns them into milestones, whose
 * rewards CollectReward grants; ClaimUnclaimedRewards serves an ended season.
 */
#include "game/events/battlepass/BattlePass.h"

#include <algorithm>
#include <memory>

#include "engine/support/Preferences.h"
#include "game/account/public/AccountSignals.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/LevelReportQuery.h"
#include "game/backend/public/BackendSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/Timer.h"
#include "game/core/upgrades/Upgrades.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/FollowerMultipliers.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardSource.h"
#include "game/events/battlepass/PointCustomers.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/LifeSystem.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"

namespace corvane::battlepass {

namespace {

constexpr char kPreviousCountKey[] = "PreviousBPCurrencyCount";
// Dates are both written and read with this pattern, to the whole second. After a change, dates
// already saved would no longer parse, and Parse would take them for the present moment.
constexpr char kDatePattern[] = "MM-dd-yyyy HH:mm:ss";
constexpr char kSource[] = "battle_pass";
constexpr char kUnclaimedTier[] = "bp_unclaimed_reward";
// A tier's reward is told where it is claimed; its popup adds nothing.
const economy::RewardSource tierRewards(kSource, kSource);

void SendAvatarAnalytics(const std::string& tier, const economy::Reward& skin, int eventId) {
    Fire(analytics::CustomAWSAnalytics{
        "get_avatar", {tier, skin.InteralSystemID, "", ToString(eventId)}, {}});
}

DateTime GameNow() { return core::ServerTime::OptionBasedTime(); }

/// Follower multiplier of the golden ticket.
class BPSubscriberMultiplier : public economy::ISubscriberMultiplier {
public:
    // Looked up on each call instead of being stored, so it follows the configuration of the
    // current event. Without that configuration the answer is 0.
    float Multiplier() const override {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        if (!config) {
            Log::Error(kTag, "Current BP config data is null");
            return 0;
        }
        return config->battlePassPaidTierData.subscriberMultiplier;
    }
};

/// Faster deliveries of the golden ticket.
class BPReduceDeliveryTimerPerk : public upgrades::IUpgradeDeliveryTimeReducer {
public:
    std::string Feature() const override { return kPerkFeature; }
    float ReducePercentage() const override {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        return config ? config->battlePassPaidTierData.upgradeTimeReductionPercent : 0;
    }
};

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

const std::vector<BattlePassRewards>& Track(const EventListData& config, bool paid) {
    return paid ? config.battlePassPaidTierData.battlePassPaidTierRewards
                : config.battlePassFreeTierData.battlePassFreeTierRewards;
}

/// Whether a track holds a reward reached and not taken.
bool HasUnclaimed(const EventListData& config, const EventBasicProgressData& entry, bool paid) {
    for (const BattlePassRewards& reward : Track(config, paid)) {
        // The walk stops at the first milestone not reached, so a track has to be listed by rising
        // milestoneIndex. With currentMilestone 3 and indices 0 to 5, the rewards at 0 to 3 are
        // looked at.
        if (reward.milestoneIndex > entry.currentMilestone) break;
        if (!reward.rewardId.empty() && !entry.IsClaimed(paid, reward.milestoneIndex)) return true;
    }
    return false;
}

}  // namespace

// An id that contains "Chest" and an '&' is cut down to what follows the first '&': "ChestA&coins"
// gives "coins". An id that lacks either one comes back whole, so "A&coins" stays as it is.
std::string GrantedRewardId(const std::string& rewardId) {
    const auto amp = rewardId.find('&');
    if (rewardId.find("Chest") == std::string::npos || amp == std::string::npos) return rewardId;
    return rewardId.substr(amp + 1);
}

bool EventBasicProgressData::IsClaimed(bool paid, int milestone) const {
    return Contains(paid ? paidTierClaimedRewards : freeTierClaimedRewards, milestone);
}

// --- dates

std::string BattlePassTimerController::ToString(DateTime time) {
    // The leading '#' is part of the stored form: Parse refuses a date without it.
    return "#" + time.ToString(kDatePattern);
}

// A date that is absent, lacks its '#' or does not fit the pattern reads as the current game time,
// so callers get a usable date without an error.
DateTime BattlePassTimerController::Parse(const std::optional<std::string>& text) {
    if (!text || text->size() < 2 || text->front() != '#') return GameNow();
    return DateTime::TryParseExact(text->substr(1), kDatePattern).value_or(GameNow());
}

DateTime BattlePassTimerController::DeviceNow() { return core::ServerTime::DeviceTime(); }

// True as well when no event was recorded or the last one has not ended, so SetEvent tests for a
// running event separately. coolDown is in hours: with 2, the next event may start 7200 seconds
// after the last one's end date.
bool BattlePassTimerController::IsCoolDownOver() {
    auto& progress = BattlePassProgressData::Me();
    const EventBasicProgressData* last = progress.GetLastEventData();
    if (!last || !last->HasEnded()) return true;
    const DateTime end =
        progress.EndDateOf(*last).AddSeconds(CoreBattlePassConfigData::Me()->coolDown * 3600.0);
    // The clock has to match the end date, which EndDateOf takes from the server or the local pair
    // by the same flag.
    const DateTime now = progress.IsServerTimeInitialised ? GameNow() : DeviceNow();
    return (end - now).TotalSeconds() <= 0;
}

// --- the record

BattlePassProgressData::BattlePassProgressData() {
    SignalManager::Subscribe<backend::LogoutSignal>(this, &BattlePassProgressData::Forget);
}

// Runs at logout. The remembered event and the stored point count belong to the player who leaves,
// and would otherwise be carried over to the next one.
void BattlePassProgressData::Forget() {
    currentId.reset();
    Preferences::DeleteKey(kPreviousCountKey);
}

// The first live entry is remembered by id, not by pointer, and looked up again on each call. A
// remembered entry is returned without a new look at IsLive, so a caller that needs a running
// event has to test for that itself. Null when nothing is remembered and nothing is live.
EventBasicProgressData* BattlePassProgressData::CurrentEventData() {
    auto& events = Record().eventProgressData;
    if (currentId) {
        if (EventBasicProgressData* remembered = events.Find(*currentId)) return remembered;
        currentId.reset();
    }
    for (auto& [id, entry] : events) {
        if (!entry.IsLive()) continue;
        currentId = id;
        return &entry;
    }
    return nullptr;
}

// Unlike CurrentEventData, this leaves out an event that has ended; -1 stands for no event.
int BattlePassProgressData::CurrentEventId() {
    const EventBasicProgressData* entry = CurrentEventData();
    return entry && !entry->HasEnded() ? entry->id : -1;
}

bool BattlePassProgressData::IsAnyEventActive() const {
    for (const auto& [id, entry] : Record().eventProgressData) {
        if (entry.IsLive()) return entry.id != -1;
    }
    return false;
}

bool BattlePassProgressData::GoldenTicketPurchased() {
    const EventBasicProgressData* entry = CurrentEventData();
    return entry && entry->isGoldenTicketPurchased;
}

// With no event the answer is true, so that a caller asking whether the intro is still due gets a
// no.
bool BattlePassProgressData::IsShownIntroScreen() {
    const EventBasicProgressData* entry = CurrentEventData();
    return !entry || entry->isShownIntroScreen;
}

// Three things count as pending: a free reward reached and not taken, a paid one if the ticket is
// bought, and enough points for the next milestone, even before AdvanceMilestones has passed it.
bool BattlePassProgressData::HasPendingRewards() {
    const EventListData* config = BPController::Me().GetCurrentEventConfigData();
    const EventBasicProgressData* entry = CurrentEventData();
    if (!config || !entry) return false;
    if (HasUnclaimed(*config, *entry, false)) return true;
    if (entry->isGoldenTicketPurchased && HasUnclaimed(*config, *entry, true)) return true;
    // milestoneData is counted from 0, so five milestones make 4 the last index. Past it there is
    // no next milestone to ask RequiredFor about.
    const int last = static_cast<int>(config->milestoneData.size()) - 1;
    if (entry->currentMilestone >= last) return false;
    return entry->battlePassCurrencyEarned >= config->RequiredFor(entry->currentMilestone + 1);
}

EventBasicProgressData* BattlePassProgressData::GetLastEventData() const {
    auto& events = Record().eventProgressData;
    return events.empty() ? nullptr : &(events.end() - 1)->second;
}

// Keeps overwriting its find, so the ended entry furthest along in the record wins, even with a
// live one after it.
EventBasicProgressData* BattlePassProgressData::GetLastEndedEvent() const {
    EventBasicProgressData* found = nullptr;
    for (auto& [id, entry] : Record().eventProgressData) {
        if (entry.HasEnded()) found = &entry;
    }
    return found;
}

// Each event stores its end twice, by the server's clock and by the device's. The flag that
// InitializeEvent sets picks which of the two counts.
DateTime BattlePassProgressData::EndDateOf(const EventBasicProgressData& entry) const {
    return BattlePassTimerController::Parse(
        IsServerTimeInitialised ? std::optional(entry.serverEndDate) : entry.localEndDate);
}

// Picks the highest eventId that is neither switched off nor already in the record, so an event is
// not offered again once recorded. With 3, 5 and 7 configured, 7 recorded and 5 switched off, the
// answer is 3. An id of 0 or less gives null.
const EventListData* BattlePassProgressData::GetHighPriorityEvent() const {
    const auto& events = BasicBattlePassConfigData::Me()->eventListData;
    const EventListData* best = nullptr;
    for (const EventListData& event : events) {
        if (event.killSwitch || Record().eventProgressData.contains(event.eventId)) continue;
        if (!best || event.eventId > best->eventId) best = &event;
    }
    return best && best->eventId > 0 ? best : nullptr;
}

// Starts nothing while an event is live, during the cool-down or with no candidate left.
// UpdateEventStatus has to come first: an overdue event that is still marked live would block the
// next one here.
void BattlePassProgressData::SetEvent() {
    if (IsAnyEventActive() || !BattlePassTimerController::IsCoolDownOver()) return;
    const EventListData* next = GetHighPriorityEvent();
    if (!next) return;
    const DateTime game = GameNow();
    const DateTime device = BattlePassTimerController::DeviceNow();
    // duration is in hours: 48 becomes 172800 seconds, added to the server's and the device's time
    // alike.
    const double seconds = next->duration * 3600.0;
    EventBasicProgressData entry{
        .id = next->eventId,
        .serverStartDate = BattlePassTimerController::ToString(game),
        .serverEndDate = BattlePassTimerController::ToString(game.AddSeconds(seconds)),
        .localStartDate = BattlePassTimerController::ToString(device),
        .localEndDate = BattlePassTimerController::ToString(device.AddSeconds(seconds)),
        .status = EventStatus::Started,
    };
    Log::Info(kTag, Format("Event {0} starts, ending {1}", entry.id, entry.serverEndDate));
    // Copied out first, because entry is moved from on the next line.
    const int id = entry.id;
    Record().eventProgressData[id] = std::move(entry);
    // Forgets the previous event, so that CurrentEventData finds the new one. Both this and
    // storing the entry must come before the held ticket is used, as OnGoldenTicketPurchase works
    // on the current event.
    currentId.reset();
    // The flag is cleared before the call, since OnGoldenTicketPurchase sets it again if it finds
    // no live event.
    if (std::exchange(Record().heldGoldenTicket, false)) OnGoldenTicketPurchase();
    Save();
    Fire<OnEventSettingComplete>();
}

// A season's end, with the milestones its points reach and what analytics hears of them, is one
// step.
void BattlePassProgressData::UpdateEventStatus() {
    // Due when an entry has a negative id, which is to be thrown out, or when a live one is past
    // its end date.
    const auto isDue = [this] {
        return std::ranges::any_of(Record().eventProgressData, [this](const auto& event) {
            return event.first < 0 ||
                   (event.second.IsLive() && EndDateOf(event.second) < GameNow());
        });
    };
    economy::Run(
        {.name = "pass_season_end", .Query = isDue, .Execute = [this] {
             auto& events = Record().eventProgressData;
             const auto& config = *BasicBattlePassConfigData::Me();
             bool changed = false;
             for (auto& [id, entry] : events) {
                 if (id < 0) {
                     events.erase(id);
                     changed = true;
                     // Erasing from the container ends the walk over it; entries further on are
                     // left to a later call.
                     break;
                 }
                 if (!entry.IsLive() || !(EndDateOf(entry) < GameNow())) continue;
                 // An event that the configuration no longer lists has no ladder to measure
                 // against; it ends as failed rather than blocking every later one.
                 const EventListData* event = config.Find(entry.id);
                 const int last =
                     event ? static_cast<int>(event->milestoneData.size()) - 1 : INT32_MAX;
                 // Points that the season's levels earned count for it, though its screen never
                 // showed them passing a milestone: the game may have been closed from the win
                 // until the end.
                 for (int next = entry.currentMilestone + 1;
                      event && next <= last &&
                      entry.battlePassCurrencyEarned >= event->RequiredFor(next);
                      ++next) {
                     // Say currentMilestone is 1, the last index 4, the points 70 and the next
                     // three milestones cost 30, 25 and 40. Then 30 and 25 are taken off,
                     // milestone 3 is reached and 15 points stay; as 3 is below 4, the season ends
                     // as Failed.
                     entry.battlePassCurrencyEarned -= event->RequiredFor(next);
                     entry.currentMilestone = next;
                     Fire(MilestoneCompletedSignal{next + 1});
                 }
                 entry.status =
                     entry.currentMilestone < last ? EventStatus::Failed : EventStatus::Completed;
                 Log::Info(kTag, Format("Event {0} ends: {1}", entry.id, EnumName(entry.status)));
                 changed = true;
             }
             if (changed) battlePassRecord.Save();
         }});
}

void BattlePassProgressData::Save() { battlePassRecord.Save(); }

// Adds to the balance towards the next milestone without passing any; AdvanceMilestones does that.
// Without a current event the points are dropped.
void BattlePassProgressData::UpdateBPCurrencyEarned(int points) {
    if (EventBasicProgressData* entry = CurrentEventData())
        entry->battlePassCurrencyEarned += points;
    Save();
}

// milestone is an index from 0, while the signal counts from 1: index 2 is announced as 3. Points
// are left alone, so the caller has to take off the cost beforehand.
void BattlePassProgressData::UpdateCurrentMilestone(int milestone) {
    if (EventBasicProgressData* entry = CurrentEventData()) entry->currentMilestone = milestone;
    Fire(MilestoneCompletedSignal{milestone + 1});
    Save();
}

void BattlePassProgressData::UpdateClaimedRewardList(bool paid, int milestone) {
    if (EventBasicProgressData* entry = CurrentEventData()) {
        auto& list = paid ? entry->paidTierClaimedRewards : entry->freeTierClaimedRewards;
        // Each milestone is listed once, however often it is marked.
        if (!Contains(list, milestone)) list.push_back(milestone);
    }
    Save();
}

void BattlePassProgressData::UpdateIntroScreenStatus() {
    if (EventBasicProgressData* entry = CurrentEventData()) entry->isShownIntroScreen = true;
    Save();
}

void BattlePassProgressData::UpdateNarrationIndex() {
    if (EventBasicProgressData* entry = CurrentEventData()) ++entry->narrationIndex;
    Save();
}

void BattlePassProgressData::SetUnlockAnimationCompleted() {
    Record().unlockAnimationComplete = true;
    Save();
}

void BattlePassProgressData::FTUECompleted() {
    Record().isFTUECompleted = true;
    Save();
}

// True only when the ticket went to a live event. False means that it was put aside, and SetEvent
// applies it to the next event that it starts.
bool BattlePassProgressData::OnGoldenTicketPurchase() {
    EventBasicProgressData* entry = CurrentEventData();
    // Paid for with no event running, or for one that ended meanwhile: the payment is not lost,
    // it opens the next event's paid track.
    if (!entry || !entry->IsLive()) {
        Log::Warning(kTag, "No event runs: the golden ticket is kept for the next one");
        Record().heldGoldenTicket = true;
        Save();
        return false;
    }
    entry->isGoldenTicketPurchased = true;
    // The end of the ticket is the end of the event, in seconds since 1970. Reconcile reads 0 here
    // as no ticket bought at all.
    Record().expiryTime =
        static_cast<std::int64_t>((EndDateOf(*entry) - DateTime::UnixEpoch()).TotalSeconds());
    Save();
    return true;
}

// Makes azureExpiryTime equal to expiryTime; the two differ again once a later ticket brings a new
// end date.
void BattlePassProgressData::SetSyncInfo() {
    Record().azureExpiryTime = Record().expiryTime;
    Save();
}

// --- the controller

BPController::BPController() {
    SignalManager::Subscribe<account::OnServerTimeInitialised>(
        this, [this](const account::OnServerTimeInitialised& signal) {
            // Only the first signal initialises; repeats of it are dropped.
            if (std::exchange(serverTimeHeard, true)) return;
            InitializeEvent(signal.didServerTimeInitialised);
        });
    // This one has no such guard, so InitializeEvent has to bear being run more than once.
    SignalManager::Subscribe<backend::APIFailSignal>(
        this, [this](const backend::APIFailSignal&) { InitializeEvent(false); });
    SignalManager::Subscribe<BPTimerComplete>(this, &BPController::OnTimeEnd);
    // A won level's points are the event's with the level, in its grant.
    SignalManager::Subscribe<level::LevelEndGrantSignal>(this,
                                                         [](const level::LevelEndGrantSignal& end) {
                                                             if (end.isWon) CreditLevelPoints();
                                                         });
    SignalManager::Subscribe<BattlePassQuery>(this, [this](BattlePassQuery& query) {
        query.currentEventId = Progress().CurrentEventId();
        const EventBasicProgressData* entry = Progress().CurrentEventData();
        const EventListData* config = GetCurrentEventConfigData();
        query.isGoldenTicketPurchased = entry && entry->isGoldenTicketPurchased;
        query.currentMilestone = entry ? entry->currentMilestone : 0;
        // The full size, index 0 included: five milestones give 5 here, where TotalMilestoneCount
        // gives 4.
        query.milestoneCount = config ? static_cast<int>(config->milestoneData.size()) : 0;
        query.status = entry ? EnumName(entry->status) : "None";
    });
    // A level's report tells the points that its marked customers brought, and the season's own.
    SignalManager::Subscribe<analytics::LevelReportQuery>(
        this, [this](analytics::LevelReportQuery& report) {
            const EventBasicProgressData* entry = Progress().CurrentEventData();
            if (!IsBattlePassActive() || !entry) return;
            report.properties.emplace_back("bp_currency", PointsThisLevel());
            report.properties.emplace_back("bp_balance", entry->battlePassCurrencyEarned);
        });
    // The key of a player's custom info holds the end of their ticket, in epoch seconds.
    SignalManager::Subscribe<profile::GoldenFrameQuery>(
        this, [this](profile::GoldenFrameQuery& query) {
            query.isGolden = IsBattlePassActive() && Progress().GoldenTicketPurchased();
            query.playerInfoKey = CoreBattlePassConfigData::Me()->playerInfoKeyOnAzure;
        });
    Reconcile();
}

bool BPController::IsBattlePassUnlocked() const {
    return level::IsConditionMet(CoreBattlePassConfigData::Me()->unlockCondition);
}

bool BPController::IsIconConditionMet() const {
    return level::IsConditionMet(CoreBattlePassConfigData::Me()->iconEnableCondition);
}

bool BPController::FeatureEnabled() {
    if (!IsBattlePassUnlocked()) return false;
    // A live event is judged by its own switch, and without one the event that SetEvent would pick
    // next is. With neither, the id stays -1.
    int id = -1;
    if (Progress().IsAnyEventActive()) {
        const EventBasicProgressData* entry = Progress().CurrentEventData();
        id = entry ? entry->id : -1;
    } else if (const EventListData* next = Progress().GetHighPriorityEvent()) {
        id = next->eventId;
    }
    const EventListData* event = BasicBattlePassConfigData::Me()->GetBPData(id);
    return event && !CoreBattlePassConfigData::Me()->killSwitch && !event->killSwitch;
}

bool BPController::CanShowIcon() {
    if (!IsIconConditionMet() || CoreBattlePassConfigData::Me()->killSwitch) return false;
    const auto& config = *BasicBattlePassConfigData::Me();
    int id = -1;
    if (Progress().IsAnyEventActive()) {
        // Cannot be null here: IsAnyEventActive has just found a live entry, so CurrentEventData
        // has one to return.
        id = Progress().CurrentEventData()->id;
    } else if (const EventListData* next = Progress().GetHighPriorityEvent()) {
        id = next->eventId;
    }
    const EventListData* event = config.Find(id);
    if (!event || event->killSwitch) return false;
    // GetLastEventStats gives None when no event was ever recorded, so the icon may announce the
    // first season before it starts. After a season has ended as Failed or Completed, only an
    // active pass brings the icon back.
    return IsBattlePassActive() || GetLastEventStats() == EventStatus::None;
}

bool BPController::CanShowFTUE() {
    return Progress().Record().unlockAnimationComplete && IsBattlePassActive() &&
           !Progress().Record().isFTUECompleted;
}

// Null when there is no current event, and also when the configuration no longer lists it, so
// callers test the result even if they hold an entry. It also notes the id in configEventId.
const EventListData* BPController::GetCurrentEventConfigData() {
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    if (!entry) return nullptr;
    configEventId = entry->id;
    return BasicBattlePassConfigData::Me()->Find(configEventId);
}

std::string BPController::ActiveBattlePassAddressableLabel() {
    const EventListData* config = IsBattlePassActive() ? GetCurrentEventConfigData() : nullptr;
    return config ? config->addressableGroupLabel : std::string();
}

// The index of the last milestone rather than their number, which lets SkipMilestone compare it
// directly with currentMilestone. An empty ladder gives 0.
int BPController::TotalMilestoneCount() {
    const EventListData* config = GetCurrentEventConfigData();
    return config && !config->milestoneData.empty()
               ? static_cast<int>(config->milestoneData.size()) - 1
               : 0;
}

// Asks about the whole season: rewards not reached yet count as owed, and so does the paid track
// without a ticket. The overload below asks only about what the player has already earned.
bool BPController::IsClaimedAllRewards() {
    if (!IsBattlePassActive()) return false;
    const EventListData* config = GetCurrentEventConfigData();
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    if (!config || !entry) return false;
    const auto owed = [&](bool paid) {
        return std::ranges::count_if(Track(*config, paid), [&](const BattlePassRewards& reward) {
            return !reward.rewardId.empty() && !entry->IsClaimed(paid, reward.milestoneIndex);
        });
    };
    return owed(false) == 0 && owed(true) == 0;
}

// Looks at reached milestones only, and at the paid track only if the ticket was bought. An event
// gone from the configuration counts as fully claimed, as there is no track left to claim from.
bool BPController::IsClaimedAllRewards(const EventBasicProgressData* entry) const {
    if (!entry) return false;
    const EventListData* config = BasicBattlePassConfigData::Me()->Find(entry->id);
    if (!config) return true;
    if (HasUnclaimed(*config, *entry, false)) return false;
    return !(entry->isGoldenTicketPurchased && HasUnclaimed(*config, *entry, true));
}

EventStatus BPController::GetLastEventStats() const {
    const EventBasicProgressData* last = BattlePassProgressData::Me().GetLastEventData();
    return last ? last->status : EventStatus::None;
}

// Concerns the last ended event alone; what a running one still owes is told by HasPendingRewards.
bool BPController::CheckForPendingRewards() const {
    const EventBasicProgressData* ended = BattlePassProgressData::Me().GetLastEndedEvent();
    return ended && !IsClaimedAllRewards(ended);
}

std::string BPController::GetHUDIconAssetReference() {
    const auto resolver = Resources::Load<BattlePassIconResolver>("BattlePassIconResolver");
    if (!resolver) {
        Log::Error(kTag, "IconResolver SO NOT found");
        return {};
    }
    int id = -1;
    const bool active = Progress().IsAnyEventActive();
    if (active) {
        id = Progress().CurrentEventData()->id;
    } else if (const EventListData* next = Progress().GetHighPriorityEvent()) {
        id = next->eventId;
    }
    // Between seasons, a record of more than one event drops the next event's id, and the resolver
    // is asked for -1 instead.
    if (!active && Progress().Record().eventProgressData.size() > 1) id = -1;
    return resolver->GetIconReference(id);
}

// The order matters. The time flag comes first, as it decides which end dates count; perks are
// checked before the unlock test, so a locked pass keeps none; the old season ends before SetEvent
// looks for a new one.
void BPController::InitializeEvent(bool serverTimeKnown) {
    Progress().IsServerTimeInitialised = serverTimeKnown;
    Reconcile();
    if (!IsBattlePassUnlocked()) return;
    Progress().UpdateEventStatus();
    Progress().SetEvent();
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    // Set on the first run only. Later runs leave the remembered count as it is, so that it can
    // still differ from the points earned since.
    if (!isInitialized) SetPreviousBPCurrencyCount(entry ? entry->battlePassCurrencyEarned : 0);
    isInitialized = true;
    Fire<OnBPInitializationCompleted>();
    // Passing true restores the perks of a ticket already owned, without filling up the lives
    // again.
    if (Progress().GoldenTicketPurchased() && IsBattlePassActive()) GiveBPPerks(true);
    ScheduleEndTimer();
}

void BPController::ScheduleEndTimer() {
    // The old timer goes first, so that no more than one is pending however often this runs. An id
    // of 0 means that none is.
    if (endTimerId != 0) core::Timer::Me().Remove(std::exchange(endTimerId, 0));
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    if (!entry || !entry->IsLive()) return;
    endTimerId = core::Timer::Me().Schedule({.endTime = Progress().EndDateOf(*entry),
                                             .completeEvent = {this,
                                                               [this] {
                                                                   // Cleared before the signal, so that a new schedule
                                                                   // does not try to remove a timer that has already
                                                                   // run.
                                                                   endTimerId = 0;
                                                                   Fire<BPTimerComplete>();
                                                               }},
                                             .tag = "BattlePass"});
}

// Perks are held only while a live event's ticket is bought: an event that ended while the game
// was closed leaves none behind.
void BPController::Reconcile() {
    if (Progress().Record().expiryTime == 0) return;  // no ticket was ever bought
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    const bool holds = entry && entry->IsLive() && entry->isGoldenTicketPurchased &&
                       GameNow() < Progress().EndDateOf(*entry);
    // This only takes perks away. Giving them back is left to InitializeEvent, once the season's
    // state is settled.
    if (!holds) RemoveBPPerks();
}

void BPController::GiveBPPerks(bool alreadyAGoldenTicketUser) {
    const EventListData* config = GetCurrentEventConfigData();
    if (!config) return;
    economy::AddFollowerMultiplier(MakeShared<BPSubscriberMultiplier>(),
                                   Progress().Record().expiryTime);
    Log::Info(kTag, Format("Added {0}x multiplier for subscribers",
                           config->battlePassPaidTierData.subscriberMultiplier));
    auto& lives = economy::LifeSystem::Me();
    lives.AddLifeCount(kPerkFeature, config->battlePassPaidTierData.livesRewardCount);
    // A fresh ticket fills the lives up to Max: with 3 of 8, 5 are added. The comparison keeps a
    // balance at or above Max from being changed. AddLifeCount comes before it, so Max is read
    // with the perk in place.
    if (!alreadyAGoldenTicketUser && lives.Balance() < lives.Max()) {
        lives.Add(lives.Max() - lives.Balance());
    }
    upgrades::AddDeliveryTimeReducer(MakeShared<BPReduceDeliveryTimerPerk>());
    Log::Info(kTag, "Added delivery time reduce perk");
}

// Each perk is found by the key it was given under: kPerkFeature for lives and deliveries, the
// class for the multiplier. This is also called when no ticket was bought, so a removal may find
// nothing to remove.
void BPController::RemoveBPPerks() {
    economy::LifeSystem::Me().RemoveLifeCount(kPerkFeature);
    Log::Info(kTag, "Life perk removed");
    economy::RemoveFollowerMultiplier(typeid(BPSubscriberMultiplier));
    Log::Info(kTag, "Subs multiplier perk removed");
    upgrades::RemoveDeliveryTimeReducer(kPerkFeature);
    Log::Info(kTag, "Deliver time reduce perk removed");
}

// Closes the season before taking the perks. The next one is not started here but in
// InitializeEvent, which calls SetEvent.
void BPController::OnTimeEnd() {
    Progress().UpdateEventStatus();
    RemoveBPPerks();
    Log::Info(kTag, "The event's perks are removed");
}

// For an event whose end has passed while it is still marked live. It sends the signal that the
// timer would, so the end takes the same path through OnTimeEnd.
void BPController::SettleEnded() {
    const EventBasicProgressData* entry = Progress().CurrentEventData();
    if (entry && entry->IsLive() && !(GameNow() < Progress().EndDateOf(*entry))) {
        Fire<BPTimerComplete>();
    }
}

// Gives a reward only if the tier grants exactly one and that one is an AvatarSkin; a skin bundled
// with something else is not a look here. milestone is used as a position in the track.
std::optional<economy::Reward> BPController::LookOf(bool paid, int milestone) {
    const EventListData* config = GetCurrentEventConfigData();
    if (!config) return std::nullopt;
    const auto& track = Track(*config, paid);
    if (milestone < 0 || milestone >= static_cast<int>(track.size())) return std::nullopt;
    const auto rewards = economy::RewardsOf(GrantedRewardId(track[milestone].rewardId));
    if (rewards.size() != 1 || rewards[0].type != economy::RewardType::AvatarSkin) {
        return std::nullopt;
    }
    return rewards[0];
}

// Serves a live event only; ClaimUnclaimedRewards takes over after its end. The tier is read by
// position but marked by milestone number, so each reward's place in its track must equal its
// milestoneIndex.
bool BPController::CollectReward(bool paid, int milestone) {
    EventBasicProgressData* entry = Progress().CurrentEventData();
    const EventListData* config = GetCurrentEventConfigData();
    if (!entry || !config || !entry->IsLive()) return false;
    const auto& track = Track(*config, paid);
    if (milestone < 0 || milestone >= static_cast<int>(track.size())) return false;
    const std::string& rewardId = track[milestone].rewardId;
    // Refused without any change: a tier with no reward, one not reached, one already taken, and a
    // paid one without the ticket.
    if (rewardId.empty() || milestone > entry->currentMilestone ||
        entry->IsClaimed(paid, milestone) || (paid && !entry->isGoldenTicketPurchased)) {
        return false;
    }
    // A look is credited at once; what it failed to credit is not told.
    const auto isCredited = std::make_shared<bool>(true);
    // Execute borrows the locals of this method, while Tell holds its own copies, with isCredited
    // shared between them. That flag turns false if Credit reports a failure, and Tell then finds
    // an empty list.
    economy::Run(
        {.name = "pass_reward",
         .Execute =
             [&] {
                 if (LookOf(paid, milestone)) {
                     economy::Credit(tierRewards, GrantedRewardId(rewardId), {},
                                     [isCredited] { *isCredited = false; });
                 } else {
                     economy::ClaimRewards({.rewardId = GrantedRewardId(rewardId),
                                            .source = kSource,
                                            .subSource = paid ? "bp_golden_ticket" : kSource});
                 }
                 // Marked in the same step as the grant, so that the IsClaimed test above turns
                 // down a second tap on the tier.
                 Progress().UpdateClaimedRewardList(paid, milestone);
             },
         .Tell =
             [isCredited, rewardId = GrantedRewardId(rewardId), eventId = entry->id, paid,
              milestone] {
                 const auto told =
                     *isCredited ? economy::RewardsOf(rewardId) : std::vector<economy::Reward>{};
                 for (const economy::Reward& reward : told) {
                     // A new look is told as such, on either track.
                     if (reward.type == economy::RewardType::AvatarSkin) {
                         SendAvatarAnalytics("bp_golden_ticket", reward, eventId);
                     }
                     Fire(MilestoneRewardSignal{reward, paid ? "bp_golden_ticket" : kSource,
                                                milestone + 1});
                 }
             },
         .Report = [] { Fire<RefreshBPHUDIcon>(); }});
    return true;
}

// Sells the missing points, not the milestone itself: the balance is raised to the cost, and
// AdvanceMilestones then passes it. False when the event is not live, the last milestone is
// reached or Run does not end in Done.
bool BPController::SkipMilestone() {
    const EventListData* config = GetCurrentEventConfigData();
    EventBasicProgressData* entry = Progress().CurrentEventData();
    if (!config || !entry || !entry->IsLive() || entry->currentMilestone >= TotalMilestoneCount()) {
        return false;
    }
    const auto skipped = economy::Run(
        {.name = "pass_skip",
         .price = {.currencies = {economy::Gems(
                       static_cast<std::uint32_t>(config->gemsCountToSkipMilestone))},
                   .source = kSource,
                   .itemPurchased = "milestone_skip"},
         .Execute = [&] {
             const int required = config->RequiredFor(entry->currentMilestone + 1);
             // Adds only the difference: with 12 points of 30, 18 are added and the balance stands
             // at 30.
             Progress().UpdateBPCurrencyEarned(required - entry->battlePassCurrencyEarned);
             SetPreviousBPCurrencyCount(required);
         }});
    return skipped == economy::GrantResult::Done;
}

// Passes every milestone that the balance pays for and returns how many. From milestone 0 with 50
// points and costs of 20, 20 and 30, it passes two, keeps 10 points and returns 2.
int BPController::AdvanceMilestones() {
    const EventListData* config = GetCurrentEventConfigData();
    EventBasicProgressData* entry = Progress().CurrentEventData();
    if (!config || !entry) return 0;
    const int count = static_cast<int>(config->milestoneData.size());
    int passed = 0;
    const auto isDue = [&] {
        const int next = entry->currentMilestone + 1;
        return next < count && entry->battlePassCurrencyEarned >= config->RequiredFor(next);
    };
    economy::Run({.name = "pass_milestones", .Query = isDue, .Execute = [&] {
                      for (int next = entry->currentMilestone + 1;
                           next < count &&
                           entry->battlePassCurrencyEarned >= config->RequiredFor(next);
                           ++next) {
                          // Paid before UpdateCurrentMilestone, which saves: the other way round,
                          // that save would hold the new milestone with its cost still in the
                          // balance.
                          entry->battlePassCurrencyEarned -= config->RequiredFor(next);
                          Progress().UpdateCurrentMilestone(next);
                          ++passed;
                      }
                      // The remembered count starts again from what is left, as the points before
                      // it were spent on the milestones passed.
                      if (passed > 0) SetPreviousBPCurrencyCount(entry->battlePassCurrencyEarned);
                      Progress().Save();
                  }});
    return passed;
}

// Lists what the last ended event still owes, paid track first and only with a ticket. Chest ids
// are already cut by GrantedRewardId, and an id that two tiers share appears twice. Empty when the
// configuration no longer lists the event.
std::vector<std::string> BPController::UnclaimedRewardIds() const {
    std::vector<std::string> ids;
    const EventBasicProgressData* entry = BattlePassProgressData::Me().GetLastEndedEvent();
    const EventListData* config =
        entry ? BasicBattlePassConfigData::Me()->Find(entry->id) : nullptr;
    if (!config) return ids;
    for (const bool paid : {true, false}) {
        if (paid && !entry->isGoldenTicketPurchased) continue;
        for (const BattlePassRewards& reward : Track(*config, paid)) {
            if (reward.milestoneIndex > entry->currentMilestone) break;
            if (!reward.rewardId.empty() && !entry->IsClaimed(paid, reward.milestoneIndex)) {
                ids.push_back(GrantedRewardId(reward.rewardId));
            }
        }
    }
    return ids;
}

bool BPController::ClaimUnclaimedRewards() {
    EventBasicProgressData* entry = Progress().GetLastEndedEvent();
    const EventListData* config =
        entry ? BasicBattlePassConfigData::Me()->Find(entry->id) : nullptr;
    if (!config) return false;
    // Read before anything is marked: once the marks below are set, the same call would return
    // nothing.
    const std::vector<std::string> ids = UnclaimedRewardIds();
    const auto claimed = economy::Run(
        {.name = "pass_unclaimed",
         .Query = [&] { return !ids.empty(); },
         .Execute =
             [&] {
                 economy::ClaimRewards(
                     {.rewardIds = ids, .source = kSource, .subSource = "bp_unclaimed"});
                 for (const bool paid : {true, false}) {
                     if (paid && !entry->isGoldenTicketPurchased) continue;
                     auto& marks =
                         paid ? entry->paidTierClaimedRewards : entry->freeTierClaimedRewards;
                     for (const BattlePassRewards& reward : Track(*config, paid)) {
                         if (reward.milestoneIndex > entry->currentMilestone) break;
                         // Every reached tier is marked, even one with an empty rewardId.
                         // Afterwards HasUnclaimed finds nothing for this event, and
                         // CheckForPendingRewards stops reporting it.
                         if (!Contains(marks, reward.milestoneIndex))
                             marks.push_back(reward.milestoneIndex);
                     }
                 }
                 Progress().Save();
             },
         .Tell =
             [ids, eventId = entry->id, milestone = entry->currentMilestone + 1] {
                 // All these rewards are told under one milestone, the last that the season
                 // reached, counted from 1, whichever tier they came from.
                 for (const std::string& id : ids) {
                     for (const economy::Reward& reward : economy::RewardsOf(id)) {
                         if (reward.type == economy::RewardType::AvatarSkin) {
                             SendAvatarAnalytics(kUnclaimedTier, reward, eventId);
                         }
                         Fire(MilestoneRewardSignal{reward, kUnclaimedTier, milestone});
                     }
                 }
             }});
    return claimed == economy::GrantResult::Done;
}

// Kept in Preferences, apart from the saved record, and deleted by Forget at logout.
int BPController::PreviousBPCurrencyCount() const { return Preferences::GetInt(kPreviousCountKey); }

void BPController::SetPreviousBPCurrencyCount(int value) {
    Preferences::SetInt(kPreviousCountKey, value);
}

}  // namespace corvane::battlepass
