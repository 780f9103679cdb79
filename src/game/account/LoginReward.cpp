#include "game/account/LoginReward.h"

#include "engine/ui/Text.h"
#include "game/account/PlayFabHandler.h"
#include "game/account/SdkLoginConfig.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardSource.h"
#include "game/flow/public/PreGameStep.h"
#include "game/persistence/economy/RewardCatalogue.h"

namespace corvane::account {

using persistence::gameDataRecord;

/// Promises the login reward on a button until it has been given.
class SdkLoginRewardIconHandler : public Component {
    COMPONENT(SdkLoginRewardIconHandler, Component, gemIconParent, gemRewardText)

    void OnEnable() override {
        Refresh();
        Subscribe<SyncTheDataWithServerSingal>(&SdkLoginRewardIconHandler::Refresh);
    }

    void Refresh() {
        gemIconParent->SetActive(!gameDataRecord->hasGivenCvLoginReward &&
                                 SdkLoginConfig::Me()->isCvLoginEnabled);
        gemRewardText->SetText(ToString(SdkLoginConfig::Me()->cvLoginGemRewardAmount));
    }

    Ref<GameObject> gemIconParent;
    Ref<Text> gemRewardText;
};

REGISTER(SdkLoginRewardIconHandler);

namespace {

constexpr char kRewardSource[] = "login_successful";
constexpr auto kLoginType = AuthenticationType::CorvaneId;

/// The login reward, once credited: its gems or coins, under the way the player logged in.
void ReportLoginReward(const std::string& rewardId) {
    const auto rewards = economy::RewardsOf(rewardId);
    if (rewards.empty()) return;
    const economy::Reward& reward = rewards.front();
    if (reward.type != economy::RewardType::PremiumCurrency &&
        reward.type != economy::RewardType::GrindCurrency) {
        return;
    }
    Fire(
        analytics::CustomCurrencyAnalyticsValues{*economy::CurrencyTypeOf(reward.type),
                                                 {kRewardSource, std::string(EnumName(kLoginType))},
                                                 {static_cast<double>(reward.Quantity)}});
}

const economy::RewardSource loginReward(kRewardSource, kRewardSource, ReportLoginReward);

/// The flag and the gems go up together, or another device could get the flag alone.
Routine SyncOnceCollected() {
    co_await Until([] { return !flow::IsStateQueued(economy::kRewardsState); });
    Fire<SyncTheDataWithServerSingal>();
}

/// The reward that may be given now, or empty.
std::string DueReward() {
    const auto hub = PlayFabHandler::Instance();
    // Until the save is settled with the account's, the flag may be another player's.
    if (!hub || !hub->loginHandler.HasToken(LoginAPIs::CorvaneIdLogin) ||
        !ReadWriteManager::IsDataFetched() || gameDataRecord->hasGivenCvLoginReward) {
        return {};
    }
    return SdkLoginConfig::Me()->GetRewardFor(kLoginType);
}

/// Gives the reward, whose popup `later` shows once it is on the disk. `refused` runs if the disk
/// refuses it: the popup then waits for a retry to write it, and what waits for the popup need not.
bool Give(const std::string& rewardId, const flow::LaterShow& later,
          const std::function<void()>& refused = {}) {
    const auto hub = PlayFabHandler::Instance();

    // The gems and the mark that they were given are one step: a kill at any moment pays once.
    const auto given = economy::Run(
        {.name = "login_reward",
         .Query = [] { return !gameDataRecord->hasGivenCvLoginReward; },
         .Execute =
             [&] {
                 economy::ClaimRewards({.rewardId = rewardId,
                                        .source = kRewardSource,
                                        .subSource = std::string(EnumName(kLoginType))});
                 gameDataRecord->hasGivenCvLoginReward = true;
                 gameDataRecord.Save();
             },
         .Report =
             [hub, later] {
                 if (!hub) return;
                 later.Show([&] { flow::Raise(*hub, economy::kShowRewardsEvent); });
                 hub->StartRoutine(SyncOnceCollected());
             },
         .Refused =
             [later, refused] {
                 later.LetGo();
                 if (refused) refused();
             }});
    return given == economy::GrantResult::Done;
}

// Before the map, the way there waits for the popup as it waits for any step's state, unless the
// disk refuses the gems: then the popup comes by itself once a retry has written them.
const flow::PreGameStep beforeMap(flow::PreGamePlace::LoginReward, [] {
    const std::string rewardId = DueReward();
    if (rewardId.empty()) return false;
    const flow::PreGameHold hold = flow::PreGameStep::Hold();
    return Give(rewardId, {}, [hold] { hold.LetGo(); });
});

// The popup comes once the gems are on the disk, frames later: the chain waits for it.
const flow::AutoPopupStep onMap("LoginReward", [](flow::WorldMapStateManager& map) {
    const std::string rewardId = DueReward();
    if (rewardId.empty()) return flow::AutoPopupResult::Pass;
    return Give(rewardId, map.ShowLater()) ? flow::AutoPopupResult::Shown
                                           : flow::AutoPopupResult::Pass;
});

}  // namespace

bool TryGiveLoginReward() {
    const std::string rewardId = DueReward();
    return !rewardId.empty() && Give(rewardId, {});
}

}  // namespace corvane::account
