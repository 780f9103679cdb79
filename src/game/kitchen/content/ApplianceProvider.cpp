/*
 * Searches for the appliances on first use and keeps the list; an empty result is searched for
 * again.
 */
#include "game/kitchen/content/ApplianceProvider.h"

namespace corvane::kitchen {

REGISTER(ApplianceProvider);

const std::vector<Ref<Appliance>>& ApplianceProvider::GetAllAppliances() {
    if (applianceList.empty()) applianceList = GetComponentsInChildren<Appliance>(true);
    return applianceList;
}

}  // namespace corvane::kitchen
