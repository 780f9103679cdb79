#pragma once

#include "game/core/states/StateManager.h"
#include "game/economy/public/CurrentReward.h"

namespace corvane::economy {

/// Shows the catalogue rewards of `CurrentReward` and grants them when the state is left. They
/// are on the pending list all the while, so no way of ending the game loses or doubles them.
class RewardStateManager : public flow::StateManager {
    COMPONENT(RewardStateManager, StateManager, collectsAfter)

public:
    void Enter(const flow::StateEvent& event) override;
    void Exit() override;

protected:
    /// Grants one id with `RewardController::PayDue`, which takes it off the pending list once it
    /// is paid, and reports it.
    virtual void GiveRewards(const std::string& rewardId);

private:
    /// Above 0, the popup collects by itself after so many seconds.
    float collectsAfter = 0;

    /// Its own copy, as another feature may prepare the next popup while this one is open.
    CurrentReward shown;
};

/// Shows `CurrentReward::dynamicReward`, and grants nothing.
class DynamicRewardStateManager : public flow::StateManager {
    COMPONENT(DynamicRewardStateManager, StateManager)

public:
    void Exit() override;
};

}  // namespace corvane::economy
