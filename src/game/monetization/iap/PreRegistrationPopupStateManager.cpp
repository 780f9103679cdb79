/*
 * Grants a configured reward once and leaves its display to a shared popup. Enter gives
 * economy::Run a question, a grant and a report: preRegisterRewardStatus answers the first, the
 * second claims and saves, and the third raises the event for the rewards screen. The state then
 * waits until Resume closes it, or closes at once if nothing was granted. The reward's id is also
 * checked here against the catalogue.
 */
#include "game/core/economy/EconomyEvents.h"
#include "game/core/states/StateManager.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/public/Grant.h"
#include "game/monetization/iap/PreRegConfigData.h"
#include "game/persistence/economy/RewardCatalogue.h"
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
        const auto given =
            economy::Run({.name = "pre_registration",
                          .Query = [] { return gameDataRecord->preRegisterRewardStatus != kGiven; },
                          .Execute =
                              [] {
                                  const auto config =
                                      persistence::DataController<PreRegConfigData>::Data();
                                  economy::ClaimRewards({.rewardId = config->preRegData.rewardID});
                                  // Marked and saved in the same step as the claim, so that the
                                  // next Enter finds kGiven and Query turns the grant down.
                                  gameDataRecord->preRegisterRewardStatus = kGiven;
                                  gameDataRecord.Save();
                              },
                          .Report =
                              [self = Ref(this)] {
                                  // Execute has claimed and saved the gift, so a state that is
                                  // gone by now loses only the display.
                                  if (!self) return;
                                  self->isRewardShown = true;
                                  self->Raise(economy::kShowRewardsEvent);
                              }});
        // Without this, a player who already has the gift would be left in a state that shows
        // nothing.
        if (given != economy::GrantResult::Done) Close();
    }

    /// The rewards popup above it has closed; another screen that closes over it first leaves it.
    void Resume() override {
        StateManager::Resume();
        if (isRewardShown) Close();
    }

    bool isRewardShown = false;
};

void PreRegConfigData::Check(ContentReport& report) {
    report.Require(economy::IsKnownReward(preRegData.rewardID),
                   "the pre-registration's reward \"" + preRegData.rewardID +
                       "\" is no reward of the catalogue");
}

REGISTER(PreRegConfigData);
REGISTER(PreRegistrationPopupStateManager);

}  // namespace corvane::monetization
