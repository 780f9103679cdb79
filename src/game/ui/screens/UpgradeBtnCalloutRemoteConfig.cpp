/*
 * Registers the callout's remote settings, which are disabled by default.
 */
#include "game/ui/public/UpgradeBtnCalloutRemoteConfig.h"

namespace corvane::ui {

REGISTER(UpgradeBtnCalloutRemoteConfig);

}  // namespace corvane::ui
