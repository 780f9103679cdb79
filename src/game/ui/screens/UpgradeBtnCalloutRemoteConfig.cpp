#include "game/ui/screens/UpgradeBtnCalloutRemoteConfig.h"

namespace corvane::ui {

REGISTER(UpgradeBtnCalloutRemoteConfig);

}  // namespace corvane::ui
