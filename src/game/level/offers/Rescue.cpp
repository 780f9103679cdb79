#include "game/level/offers/Rescue.h"

#include "game/level/public/LevelGoalManager.h"

namespace corvane::level {

using enum BoosterTypes;

REGISTER(ReappearanceLimitPerLevelData);

BoosterTypes GetRequiredBooster() {
    const auto goals = LevelGoalManager::Instance();
    const auto failed = goals ? goals->TryGetFailedSubGoal() : std::nullopt;
    if (!failed) return ExtraCustomerPremium;
    return failed->subGoalType == SubGoalType::Timer ? ExtraTimePremium : SecondChance;
}

BoosterTypes AdVariantOf(BoosterTypes type) {
    switch (type) {
        case SecondChance: return SecondChanceAd;
        case ExtraCustomerPremium: return ExtraCustomerPremiumAd;
        case ExtraTimePremium: return ExtraTimePremiumAd;
        default: return None;
    }
}

std::string GetConsumingBoosterName(BoosterTypes type) {
    switch (type) {
        case SecondChance: return "second_chance";
        case ExtraCustomerPremium: return "extra_customer";
        case ExtraTimePremium: return "extra_time";
        default: return "None";
    }
}

}  // namespace corvane::level
