/*
 * Keeps the login calendar: which day the player has reached, what is still owed and what has been
 * shown. The saved dailyRewardRecord is the shared state. InitRewardData checks eligibility, pays
 * an old debt, moves on one day and saves that day's reward as pending; GiveRewards credits it and
 * clears the debt, and Collect marks it as shown. The map step settles debts left from earlier and
 * opens the popup, which calls InitRewardData itself.
 */
#include "game/dailyrewards/DailyRewardSystem.h"

#include <numeric>

#include "engine/support/Preferences.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"
#include "platform/cloud/Cloud.h"

namespace corvane::dailyrewards {

REGISTER(DailyRewardConfigData);

namespace {

constexpr char kTag[] = "DailyRewards";
constexpr char kDebugDaysPreference[] = "DailyRewardsDebugDays";
constexpr char kAnalyticsSource[] = "daily_reward";

// Cuts off the time of day, so the record holds the date of a collection and not its hour.
std::int64_t MidnightOf(DateTime time) { return time.Date().UnixSeconds(); }

/// Reports the first reward of the day, which stands for all of it.
void SendDailyRewardAnalytics(const std::string& rewardId) {
    const auto rewards = economy::RewardsOf(rewardId);
    if (rewards.empty()) return;
    const economy::Reward& reward = rewards.front();
    const double quantity = reward.Quantity;
    // CashCurrency sends no currency event, even if it maps to a currency; it goes on to the
    // booster check. A reward that is neither is not reported.
    if (const auto currency = economy::CurrencyTypeOf(reward.type);
        currency && reward.type != economy::RewardType::CashCurrency) {
        const auto here = analytics::Whereabouts::Current();
        Fire(analytics::CustomCurrencyAnalyticsValues{
            *currency,
            {kAnalyticsSource},
            {quantity, double(here.WorldId()), double(here.RestaurantId()), double(here.level)}});
    } else if (const auto booster = reward.Booster()) {
        Fire(analytics::CustomGetConsumableAnalyticsValues{
            {persistence::CreateBoosterNameAttribute(*booster), kAnalyticsSource}, {quantity}});
    }
}

// A day's reward is told once it is credited.
const economy::RewardSource dayRewards(kAnalyticsSource, kAnalyticsSource,
                                       SendDailyRewardAnalytics);

const persistence::GameModule module({.name = "DailyRewards",
                                      .forceResolve = [] { DailyRewardSystem::Me(); }});

/// The map's turn: owed rewards are credited without a screen, and the next day is offered once a
/// run.
const flow::AutoPopupStep onMap("DailyRewards", [](flow::WorldMapStateManager& map) {
    auto& system = DailyRewardSystem::Me();
    // Comes before the checks below, so a debt is paid even when the popup is not offered.
    system.CheckForPendingRewardsAndDistribute();
    if (system.hasOpenedThisRun || !system.IsEligibleToCollectRewards()) {
        return flow::AutoPopupResult::Pass;
    }
    // Set before the event is raised, so a later turn of the map passes, whether or not the player
    // collected.
    system.hasOpenedThisRun = true;
    map.Raise(kOpenEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

Ref<DailyRewardConfigData> DailyRewardConfigData::Me() {
    return persistence::DataController<DailyRewardConfigData>::Data();
}

void DailyRewardConfigData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    // The content check wants exactly kTotalDays entries, while IsDailyLoginRewardEnabled refuses
    // just a shorter list at run time.
    report.Require(dailyRewardData.size() == kTotalDays,
                   Format("dailyRewardData needs a reward for each of the {0} days", kTotalDays));
    for (const auto& id : dailyRewardData) {
        report.Require(economy::IsKnownReward(id), "\"" + id + "\" is no reward of the catalogue");
    }
}

// Debug days shift the calendar's clock: a setting of 2 makes today look like the day after
// tomorrow.
DateTime DailyRewardSystem::GetServerTime() const {
    return core::ServerTime::OptionBasedTime().AddDays(DebugDays());
}

int DailyRewardSystem::GetRemainingTimeSinceLastCollected() const {
    const DateTime last =
        DateTime::FromUnixSeconds(static_cast<double>(dailyRewardRecord->lastCollectTimeStamp));
    // Counts dates, not spans of 24 hours: from 23:50 to 00:10 is 1 day. A clock behind the stored
    // date gives a negative number, which none of the checks takes for a new day.
    return (GetServerTime().Date() - last.Date()).Days();
}

void DailyRewardSystem::CheckDailyRewardState() {
    const auto& record = *dailyRewardRecord;
    // A last day of -1 means that the calendar has not begun, so there is nothing to reset.
    if (record.lastRewardDay == -1) return;
    const int days = GetRemainingTimeSinceLastCollected();
    // After the last day the calendar starts over, but not before the next date, so the full
    // calendar stays up for the rest of that day.
    const bool hasReachedDayLimit = days > 0 && record.lastRewardDay + 1 > kTotalDays - 1;
    // With canPunish on, a collection on Monday still continues on Tuesday (1 day), but on
    // Wednesday (2 days) the calendar starts again.
    const bool hasFailedToCheckIn = days > 1 && DailyRewardConfigData::Me()->canPunish;
    if (hasReachedDayLimit || hasFailedToCheckIn) ResetLoginData();
}

void DailyRewardSystem::ResetLoginData() {
    // pendingRewards is left alone, so a debt outlives the reset. Dropping the two lists makes
    // Drawn shuffle new tags and pictures for the next round.
    dailyRewardRecord->lastRewardDay = -1;
    dailyRewardRecord->lastCollectTimeStamp = MidnightOf(core::ServerTime::OptionBasedTime());
    dailyRewardRecord->tagIndex.reset();
    dailyRewardRecord->characterIndex.reset();
    dailyRewardRecord.Save();
}

bool DailyRewardSystem::UpdateSession() {
    // The first session is noted in the record, and the calendar then stays shut for the rest of
    // that run, because ignoreForCurrentSession is kept set.
    if (!dailyRewardRecord->hasFirstSessionChecked) {
        dailyRewardRecord->hasFirstSessionChecked = true;
        ignoreForCurrentSession = true;
        dailyRewardRecord.Save();
    }
    return !ignoreForCurrentSession;
}

bool DailyRewardSystem::IsDailyLoginRewardEnabled() const {
    const auto config = DailyRewardConfigData::Me();
    if (config->killSwitch) return false;
    // A remote list that misses days would advance into nothing: the calendar stays closed.
    if (config->dailyRewardData.size() < kTotalDays) {
        Log::Error(kTag, Format("dailyRewardData holds {0} rewards, not {1}",
                                config->dailyRewardData.size(), kTotalDays));
        return false;
    }
    return true;
}

bool DailyRewardSystem::IsDailyLoginRewardActiveAndEnabled() {
    // UpdateSession stands first so that it runs even without a connection; further down the
    // chain, an offline first session would not be noted.
    return UpdateSession() && core::NetworkUtility::IsInternetConnection() &&
           platform::Cloud::IsClientLoggedIn() && IsDailyLoginRewardEnabled() &&
           level::IsConditionMet(DailyRewardConfigData::Me()->unlockCondition);
}

bool DailyRewardSystem::IsNextDayRewardAvailable() const {
    const int days = GetRemainingTimeSinceLastCollected();
    // The upper limit agrees with CheckDailyRewardState: with canPunish on, a gap of two days
    // leads to a reset and not to the next reward.
    return days > 0 && (!DailyRewardConfigData::Me()->canPunish || days < 2);
}

bool DailyRewardSystem::IsEligibleToCollectRewards() {
    // Has to come first: after a missed day it sets lastRewardDay to -1, which makes the player
    // eligible again at once for the first day.
    CheckDailyRewardState();
    if (!IsDailyLoginRewardActiveAndEnabled()) return false;
    return dailyRewardRecord->lastRewardDay == -1 || IsNextDayRewardAvailable();
}

void DailyRewardSystem::InitRewardData() {
    // A second call on the same date stops here, because no day has passed since the stored one.
    if (!IsEligibleToCollectRewards()) return;
    // Pays the previous day before pendingRewards is overwritten below; otherwise a reward not yet
    // credited would be lost.
    GiveRewards();
    auto& record = *dailyRewardRecord;
    record.lastCollectTimeStamp = MidnightOf(GetServerTime());
    // The first step goes from -1 to 0.
    record.lastRewardDay += 1;
    record.pendingRewards = RewardOf(record.lastRewardDay);
    // Saved as owed before anything is shown: if the app ends now, the next turn of the map pays
    // it.
    dailyRewardRecord.Save();
    collectedReward = record.pendingRewards;
    lastRewardDistributedDay = record.lastRewardDay;
    onDailyRewardDataChangedEvent.Invoke();
}

void DailyRewardSystem::GiveRewards() {
    // A copy, because the callback below clears the string in the record. The lambdas refer to
    // this local, so they rely on being run before the method returns.
    const std::string pending = dailyRewardRecord->pendingRewards;
    // The goods and the end of the debt are saved as one: a kill pays once, now or next launch.
    economy::Run({.name = "daily_reward",
                  .Query = [&pending] { return !pending.empty(); },
                  .Execute =
                      [&] {
                          economy::Credit(dayRewards, pending,
                                          {this, [] {
                                               dailyRewardRecord->pendingRewards.clear();
                                               dailyRewardRecord.Save();
                                           }});
                      }});
}

void DailyRewardSystem::Collect() {
    Fire<economy::UpdateAfterAction>();
    if (HasShownRewardClaimed) return;
    // Set before the event, since the calendar's Refresh reads it to draw today's slot as taken
    // and to hide the button.
    HasShownRewardClaimed = true;
    onDailyRewardDistributedEvent.Invoke();
}

// Gives the number drawn for a day. The list must be one of the record's own, because a new draw
// is kept by saving the record.
int& DailyRewardSystem::Drawn(std::optional<std::vector<int>>& list, int day) {
    if (!list || list->size() != kTotalDays) {
        list.emplace(kTotalDays);
        std::iota(list->begin(), list->end(), 0);
        for (int i = 0; i < kTotalDays - 1; ++i) {
            // Starts from 0, 1, 2 and so on, and swaps each place with itself or a later one: if
            // place 0 draws 4, then 4 comes first and 0 moves to place 4. The result holds each
            // number once, so no two days share a tag or a picture.
            std::swap((*list)[i], (*list)[Random::Stream("dailyrewards").Range(i, kTotalDays)]);
        }
        dailyRewardRecord.Save();
    }
    // A day outside the calendar takes the nearest end, so -1 reads the first entry.
    return (*list)[std::clamp(day, 0, kTotalDays - 1)];
}

int DailyRewardSystem::GetTagIndex(int day) { return Drawn(dailyRewardRecord->tagIndex, day); }

int DailyRewardSystem::GetCharacterImageIndex(int day) {
    return Drawn(dailyRewardRecord->characterIndex, day);
}

// Returns an empty string for a day outside the list; callers take that as no reward.
std::string DailyRewardSystem::RewardOf(int day) const {
    const auto& ids = DailyRewardConfigData::Me()->dailyRewardData;
    return day >= 0 && day < static_cast<int>(ids.size()) ? ids[day] : std::string();
}

int DailyRewardSystem::DebugDays() const { return Preferences::GetInt(kDebugDaysPreference, 0); }

void DailyRewardSystem::ForceUpdateDay(int days) {
    // Replaces the shift and does not add to it: 2 and then 3 gives 3 days.
    Preferences::SetInt(kDebugDaysPreference, days);
}

}  // namespace corvane::dailyrewards
