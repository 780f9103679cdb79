/*
 * Brings pending milestone rewards to the player and reports their payment. On the map, a popup
 * step opens the tablet whenever rewards are pending and otherwise passes. In the reward popup,
 * GiveRewards pays first and then sends one analytics signal that fits the kind of reward.
 */
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/Whereabouts.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/economy/followers/SubscriberDataManager.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/SubscriberSignals.h"
#include "game/economy/rewards/RewardController.h"
#include "game/economy/rewards/popup/RewardStateManager.h"
#include "game/persistence/economy/RewardSignals.h"

namespace corvane::economy {

namespace {

constexpr char kRewardSource[] = "subscribers_reward";
/// The tutorial funnel's steps for showing the first milestones.
constexpr const char* kPopupSteps[] = {"317_subscriber_popup", "408_subscriber_popup"};

const flow::AutoPopupStep step("SubscriberMilestone", [](flow::WorldMapStateManager& map) {
    if (SubscriberDataManager::Me().GetPendingRewards().empty()) return flow::AutoPopupResult::Pass;
    // Levels 1 and 2 give indexes 0 and 1 and report a funnel step; level 3 gives 2 and reports
    // none. Level 0 wraps to a huge unsigned value, which the size check also turns away.
    const unsigned index = subscribersRecord->milestoneLevel - 1;
    if (index < std::size(kPopupSteps))
        Fire(analytics::FTUEAnalyticsSignal{kPopupSteps[index], "", ""});
    map.Raise(kOpenTabletEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

/// The reward popup for follower milestones, which are reported with the follower count.
class SubscriberRewardsStateManager : public RewardStateManager {
    COMPONENT(SubscriberRewardsStateManager, RewardStateManager)

    void GiveRewards(const std::string& rewardId) override {
        RewardController::Me().PayDue(rewardId);

        // An id that is not found yields a default Reward, so the lines below need no empty case;
        // the payment above does not depend on this lookup.
        const Reward reward = RewardController::Me().FindReward(rewardId).value_or(Reward{});
        const auto here = analytics::Whereabouts::Current();
        const analytics::Numbers numbers{reward.Quantity, SubscriberDataManager::SubscriberCount(),
                                         here.WorldId(), here.RestaurantId(), here.level};
        // Currency is tried before booster. A reward that is neither is paid without a signal from
        // here.
        if (const auto currency = CurrencyTypeOf(reward.type)) {
            Fire(analytics::CustomCurrencyAnalyticsValues{*currency, {kRewardSource}, numbers});
        } else if (const auto booster = reward.Booster()) {
            Fire(analytics::CustomGetConsumableAnalyticsValues{
                {CreateBoosterNameAttribute(*booster), kRewardSource}, numbers});
        }
    }
};
REGISTER(SubscriberRewardsStateManager);

}  // namespace corvane::economy
