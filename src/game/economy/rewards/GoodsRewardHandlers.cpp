// How money, boosters and skins are credited.

#include <algorithm>

#include "game/core/Core.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/RewardCurrency.h"
#include "game/economy/public/RewardHandler.h"
#include "game/persistence/level/BoosterSignals.h"
#include "game/persistence/level/IInfiniteBoosterProgressController.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::economy {

namespace {

using persistence::BoosterTypes;

/// From an unlimited booster to the booster that it makes free.
constexpr int kInfiniteBoosterOffset = static_cast<int>(BoosterTypes::InfiniteInstantCook) -
                                       static_cast<int>(BoosterTypes::InstantCook);

/// A reward never credits more than this at once.
constexpr int kLargestCredit = 2147483646;

bool CreditCurrency(const Reward& reward) {
    CollectCurrencySignalData grant{
        {CurrencyTypeOf(reward.type).value(),
         static_cast<std::uint32_t>(std::clamp(reward.Quantity, 0, kLargestCredit)), 0}};
    if (reward.type == RewardType::PremiumCurrency) grant.source = "rewarded";
    if (reward.type == RewardType::GrindCurrency) {
        grant.source = "level_completion";
        grant.currency.worldId = reward.World() != 0
                                     ? reward.World()
                                     : persistence::gameDataRecord->progress.currentWorld;
    }
    Fire(grant);
    return true;
}

bool CreditBooster(const Reward& reward) {
    const std::optional<BoosterTypes> booster = reward.Booster();
    if (!booster) return false;
    if (!reward.IsTimed()) {
        Fire(level::CollectBoosterSignal{{*booster, reward.Quantity}, "reward"});
        return true;
    }
    // Without the unlimited boosters there is nothing to add the time to, and the reward is
    // still taken as given.
    auto* controller = DependencyResolver::Resolve<level::IInfiniteBoosterProgressController>();
    if (!controller) return true;
    controller->AddDuration(BoosterTypes{static_cast<int>(*booster) - kInfiniteBoosterOffset},
                            reward.Quantity);
    return true;
}

bool CreditSkin(const Reward& reward) {
    persistence::profileRecord->avatarData.CollectNewSkin(reward.InteralSystemID);
    persistence::profileRecord.Save();
    return true;
}

const RewardHandler handlers[] = {
    {RewardType::PremiumCurrency, CreditCurrency}, {RewardType::GrindCurrency, CreditCurrency},
    {RewardType::CashCurrency, CreditCurrency},    {RewardType::Booster, CreditBooster},
    {RewardType::AvatarSkin, CreditSkin},
};

}  // namespace

}  // namespace corvane::economy
