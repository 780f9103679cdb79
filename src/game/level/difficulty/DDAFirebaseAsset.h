#pragma once

#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"

namespace corvane::level {

/// When the customers' patience adapts to the player, and by how many percent. A pinch level is
/// one that is marked hard.
class DDAFirebaseAsset : public persistence::FirebaseAsset {
    ASSET(DDAFirebaseAsset, FirebaseAsset, IsFeatureActive, WinComboPercentForDDA,
          WinWaitTimeDecreasePercentForPinchLevel, WinWaitTimeDecreasePercentForNormalLevel,
          LevelLostCountForDDA, LoseWaitTimeIncreasePercentage)

public:
    static engine::Ref<DDAFirebaseAsset> Get() {
        return persistence::DataController<DDAFirebaseAsset>::Data();
    }

    bool IsFeatureActive = false;
    float WinComboPercentForDDA = 10;  ///< of the possible full combos; a win must exceed it
    float WinWaitTimeDecreasePercentForPinchLevel = 5;
    float WinWaitTimeDecreasePercentForNormalLevel = 10;
    int LevelLostCountForDDA = 5;
    float LoseWaitTimeIncreasePercentage = 10;
};

}  // namespace corvane::level
