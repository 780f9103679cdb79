/*
 * Keeps the follower count and the milestones in `subscribersRecord` and works out, from the
 * config tables, what customers bring and levels stake. Adding followers raises the milestone
 * reached, a reached milestone without a collected mark is pending, and claiming grants the
 * pending ones together and marks them. The count reaches the leaderboard through FollowersReport:
 * TryPostSubscriberDataToAzure puts the whole count in once, and the level's handler adds the
 * changes after that.
 */
#include "game/economy/followers/SubscriberDataManager.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/UserProperty.h"
#include "game/backend/public/BackendSignals.h"
#include "game/backend/public/DataPrefetch.h"
#include "game/core/level/Levels.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/states/WorldMapStateSignals.h"
#include "game/economy/followers/FollowersReport.h"
#include "game/economy/followers/SubscriberMultipliers.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/economy/rewards/RewardController.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/EconomySettings.h"

namespace corvane::economy {

namespace {

/// The tutorial funnel's steps for claiming the first milestones.
constexpr const char* kClaimSteps[] = {"318_subscriber_ms1_claim", "409_subscriber_ms2_claim"};

SubscribersConfigData LoadConfig() {
    return persistence::LoadConfigFromResources<SubscribersConfigData>(
        "ConfigSOs/Subscribers/SubscribersConfigData");
}

unsigned ForCurrentLevel(const SubsByLevelType& row) {
    auto& levels = level::Levels();
    // Hard is asked first, so a level that is both hard and infinite takes the hard number.
    if (levels.IsHardLevel()) return row.subscribersForHardLevel;
    return levels.IsInfiniteLevel() ? row.subscribersForInfiniteLevel
                                    : row.subscribersForStoryLevel;
}

const analytics::UserProperty subscribers("Subscribers", [] {
    return ToString(SubscriberDataManager::SubscriberCount());
});

const ContentRule milestonesRule(
    [](ContentReport& report) {
        const SubscribersConfigData config = LoadConfig();
        report.Require(!config.Settings.empty(), "the followers need their settings");
        // The blank start has level 0 and count 0, so the first milestone must be level 1 and ask
        // for at least 1 follower. The lookup by count takes the last match in the table and
        // relies on this order.
        MilestoneRewardInfo previous;
        for (const auto& milestone : config.MilestoneRewardsData) {
            report.Require(
                milestone.milestoneLevel == previous.milestoneLevel + 1 &&
                    milestone.milestoneSubscriberCount > previous.milestoneSubscriberCount,
                "follower milestones count from 1 and ask for more each time");
            report.Require(RewardController::Me().IsKnown(milestone.rewardId),
                           "a follower milestone has the unknown reward " + milestone.rewardId);
            previous = milestone;
        }
    },
    {"Subscribers"});

}  // namespace

SubscriberDataManager::SubscriberDataManager() : config(LoadConfig()) {
    SignalManager::Subscribe<flow::WorldMapStateEnteredSignal>(
        this, &SubscriberDataManager::TryPostSubscriberDataToAzure);
    // A report that could not go goes now; one that went and whose answer was lost goes again with
    // every kept call, under its id.
    SignalManager::Subscribe<backend::PrefetchDoneSignal>(this, [] { FollowersReport::Send(); });
    SignalManager::Subscribe<core::NetworkStateChanged>(
        this, [](const core::NetworkStateChanged& changed) {
            if (changed.hasInternetConnectivity) FollowersReport::Send();
        });
}

bool SubscriberDataManager::FeatureUnlocked() const {
    using Switch = persistence::DataController<persistence::SubscriberDataVariables>;
    const int level = static_cast<int>(level::LevelProgressManager::GetLevel(1, 1));
    // A true `subscriberKillSwitch` leaves the feature on. The check for empty settings must come
    // before `front()`.
    return Switch::Data()->subscriberKillSwitch && !config.Settings.empty() &&
           level >= config.Settings.front().unlockLevel;
}

void SubscriberDataManager::AddSubs(unsigned subs) {
    if (!FeatureUnlocked()) return;
    SubscribersData& data = *subscribersRecord;
    data.subscriberCount += subs;
    data.maxSubscriberCount = std::max(data.maxSubscriberCount, data.subscriberCount);
    // One gain may pass several milestones: with milestones at 100 and 250, going from 90 to 290
    // sets level 2 and leaves both rewards pending. Below the first milestone there is no match
    // and the level stays. Taking the larger level keeps a milestone that was reached before
    // followers were lost.
    if (const auto* reached = config.GetRewardInfoFromSubscriberCount(data.subscriberCount)) {
        data.milestoneLevel = std::max(data.milestoneLevel, reached->milestoneLevel);
    }
    subscribersRecord.Save();
}

void SubscriberDataManager::DeductSubs(unsigned subs) {
    if (!FeatureUnlocked()) return;
    // The count is unsigned, so taking 30 from 10 without this limit would wrap to a huge number;
    // it stops at 0.
    subscribersRecord->subscriberCount -= std::min<std::uint64_t>(subs, SubscriberCount());
    subscribersRecord.Save();
}

unsigned SubscriberDataManager::GetSubCountFromPatienceValue(float patience) const {
    // The rows may stand in any order: of those not above the patience, the highest wins. With
    // rows at 0, 0.5 and 0.8, a patience of 0.6 takes the 0.5 row; below every row the customer
    // brings nothing.
    const SubsGainInfo* best = nullptr;
    for (const auto& row : config.SubscribersGainData) {
        if (row.patienceUpto > patience) continue;
        if (!best || row.patienceUpto > best->patienceUpto) best = &row;
    }
    if (!best) return 0;
    // The product is cut, not rounded: 3 followers times 2.5 give 7.
    return static_cast<unsigned>(ForCurrentLevel(*best) *
                                 SubscriberMultipliers::Me().TotalMultiplier());
}

unsigned SubscriberDataManager::GetSubscriberLossCountForWorld(unsigned world) const {
    // The text may be in any case, but anything other than "true" means that no level takes a
    // stake.
    if (config.Settings.empty() || ToLower(config.Settings.front().deductSubscribers) != "true") {
        return 0;
    }
    const auto row =
        std::ranges::find(config.SubscribersLossData, world, &SubsLossInfo::worldNumber);
    return row == config.SubscribersLossData.end() ? 0 : ForCurrentLevel(*row);
}

bool SubscriberDataManager::IsRewardCollected(unsigned level) {
    return std::ranges::count(subscribersRecord->milestoneRewadsCollectedList, level) > 0;
}

std::vector<MilestoneRewardInfo> SubscriberDataManager::GetPendingRewards() const {
    // What is left of this copy keeps the table's order, so the first entry is the lowest pending
    // level.
    auto pending = config.MilestoneRewardsData;
    std::erase_if(pending, [](const MilestoneRewardInfo& milestone) {
        return !IsMilestoneUnlocked(milestone.milestoneLevel) ||
               IsRewardCollected(milestone.milestoneLevel);
    });
    return pending;
}

unsigned SubscriberDataManager::GetFirstUncollectedRewardMilestone() const {
    const auto pending = GetPendingRewards();
    if (!pending.empty()) return pending.front().milestoneLevel;
    const unsigned reached = subscribersRecord->milestoneLevel;
    // With all collected, a player at level 2 of 5 aims for 3, and one at 5, with no level 6 in
    // the table, stays at 5.
    return config.GetRewardInfoFromMilestoneLevel(reached + 1) ? reached + 1 : reached;
}

bool SubscriberDataManager::ClaimPendingRewards() {
    const auto pending = GetPendingRewards();
    CurrentReward claim{.source = "claim_subscribers_reward", .subSource = "home_screen"};
    for (const auto& milestone : pending) claim.rewardIds.push_back(milestone.rewardId);
    const auto claimed =
        Run({.name = "follower_milestones",
             .Query = [&] { return !pending.empty(); },
             .Execute =
                 [&] {
                     // A reward stays pending until its level is in the collected list, so the
                     // grant and the marks belong in one step. `pending` is a copy and does not
                     // shrink as the marks are added.
                     ClaimRewards(claim);
                     for (const auto& milestone : pending) {
                         const unsigned level = milestone.milestoneLevel;
                         subscribersRecord->milestoneRewadsCollectedList.push_back(level);
                         // Only levels 1 and 2 have a step. The subtraction is unsigned, so a
                         // level of 0 would wrap and fail this test as well.
                         if (level - 1 < std::size(kClaimSteps)) {
                             Fire(analytics::FTUEAnalyticsSignal{kClaimSteps[level - 1], "", ""});
                         }
                     }
                     subscribersRecord.Save();
                     Fire<UpdateSubscriberHUDUI>();
                 }});
    return claimed == GrantResult::Done;
}

void SubscriberDataManager::TryPostSubscriberDataToAzure() {
    FollowersReport::Send();
    if (subscribersRecord->subscriberCountReportedToAzure) return;
    // The whole count joins the report in the step that marks it posted: it is counted once.
    const persistence::Transaction step;
    subscribersRecord->subscriberCountReportedToAzure = true;
    subscribersRecord.Save();
    // With no followers yet this adds nothing, but the mark stays set and later changes are
    // reported one by one.
    FollowersReport::Add(static_cast<std::int64_t>(SubscriberCount()));
}

std::uint64_t FollowerCount() { return SubscriberDataManager::SubscriberCount(); }

}  // namespace corvane::economy
