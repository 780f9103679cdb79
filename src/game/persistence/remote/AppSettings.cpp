/*
 * Registers the app's remote settings types, hands the connectivity settings to core through a
 * callback and decides when the feedback button is unlocked.
 */
#include "game/persistence/remote/AppSettings.h"

#include "game/core/network/InternetCheckSettings.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::persistence {

REGISTER(InternetCheckDataVariables);
REGISTER(PrivacyPolicyDataVariables);
REGISTER(DebugToolEnableDataVariable);
REGISTER(FeedbackDataVariables);
REGISTER(RateUsTriggerConditionData);

namespace {

// The network's watchers in core look for the internet as the remote settings say.
const bool givesInternetChecks = (core::TakeInternetCheckSettingsFrom([] {
                                      // The asset is looked up inside the callback, so each call
                                      // reads the values it holds at that moment, including any
                                      // that a fetch has since changed.
                                      const auto remote =
                                          DataController<InternetCheckDataVariables>::Data();
                                      return core::InternetCheckSettings{
                                          .internetCheckInterval = remote->internetCheckInterval,
                                          .bufferTime = remote->bufferTime,
                                          .killSwitch = remote->killSwitch,
                                          .urlToCheckInternet = remote->urlToCheckInternet,
                                          .timeOut = remote->timeOut,
                                      };
                                  }),
                                  true);

}  // namespace

bool FeedbackDataVariables::IsUnlocked(std::int64_t level, std::int64_t restaurantId) const {
    // Both level bounds are inclusive. With the defaults, restaurant 1 passes at levels 1 and 2
    // and fails at 3; a hide level below the trigger level means the button is never unlocked.
    return !killSwitch && restaurantId == feedbackButtonRestaurantId &&
           level >= feedbackButtonTriggerLvl && level <= feedbackButtonHideLvl;
}

}  // namespace corvane::persistence
