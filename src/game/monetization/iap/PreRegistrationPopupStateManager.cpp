#include "game/core/flow/StateManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/EconomyEvents.h"
#include "game/monetization/iap/PreRegConfigData.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::monetization {

/// Hands the pre-registration gift to the common reward popup, once in a player's life.
class PreRegistrationPopupStateManager : public flow::StateManager {
    COMPONENT(PreRegistrationPopupStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        using persistence::gameDataRecord;
        constexpr auto kGiven = persistence::PreRegisterStatuses::PreGlobalOrRegisterRewardGiven;
        StateManager::Enter(event);
        if (gameDataRecord->preRegisterRewardStatus == kGiven) return flow::Pop();

        const auto config = persistence::DataController<PreRegConfigData>::Data();
        {
            const persistence::Transaction claim;
            economy::ClaimRewards({.rewardId = config->preRegData.rewardID});
            gameDataRecord->preRegisterRewardStatus = kGiven;
            gameDataRecord.Save();
        }
        flow::Raise(economy::kShowRewardsEvent);
    }

    void Resume() override {
        StateManager::Resume();
        flow::Pop();
    }
};

REGISTER(PreRegConfigData);
REGISTER(PreRegistrationPopupStateManager);

}  // namespace corvane::monetization
