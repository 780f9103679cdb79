#pragma once

#include "engine/Engine.h"
#include "game/core/input/GameplayInputType.h"

namespace corvane::core {

/// The player's choice of the gesture that throws food away, kept in the device's preferences.
class InputMapDataSO : public Asset {
    ASSET(InputMapDataSO, Asset, trashInputKey)

public:
    /// The first read on a device stores the double tap.
    GameplayInputType TrashInput() const;
    void SetTrashInput(GameplayInputType gesture);

private:
    std::string trashInputKey;
};

}  // namespace corvane::core
