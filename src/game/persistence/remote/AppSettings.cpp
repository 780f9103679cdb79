#include "game/persistence/remote/AppSettings.h"

namespace corvane::persistence {

REGISTER(InternetCheckDataVariables);
REGISTER(PrivacyPolicyDataVariables);
REGISTER(DebugToolEnableDataVariable);
REGISTER(FeedbackDataVariables);
REGISTER(RateUsTriggerConditionData);

bool FeedbackDataVariables::IsUnlocked(std::int64_t level, std::int64_t restaurantId) const {
    return !killSwitch && restaurantId == feedbackButtonRestaurantId &&
           level >= feedbackButtonTriggerLvl && level <= feedbackButtonHideLvl;
}

}  // namespace corvane::persistence
