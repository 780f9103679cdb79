#pragma once

#include "game/persistence/records/UnlockCondition.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::ui {

struct UpgradeBtnCalloutData {
    bool isEnabled = false;
    persistence::UnlockCondition unlockCondition;
    FIELDS(isEnabled, unlockCondition)
};

/// Whether, and from when, the pre-level screen may point at its upgrade button.
class UpgradeBtnCalloutRemoteConfig : public persistence::FirebaseAsset {
    ASSET(UpgradeBtnCalloutRemoteConfig, FirebaseAsset, upgradeBtnCalloutData)

public:
    UpgradeBtnCalloutData upgradeBtnCalloutData;
};

}  // namespace corvane::ui
