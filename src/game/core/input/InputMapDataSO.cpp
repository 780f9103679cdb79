#include "game/core/input/InputMapDataSO.h"

#include "engine/support/Preferences.h"

namespace corvane::core {

REGISTER(InputMapDataSO);

// Until the player picks one, the double tap; asking saves nothing.
GameplayInputType InputMapDataSO::TrashInput() const {
    return static_cast<GameplayInputType>(
        Preferences::GetInt(trashInputKey, static_cast<int>(GameplayInputType::OnDoubleClick)));
}

void InputMapDataSO::SetTrashInput(GameplayInputType gesture) {
    Preferences::SetInt(trashInputKey, static_cast<int>(gesture));
}

}  // namespace corvane::core
