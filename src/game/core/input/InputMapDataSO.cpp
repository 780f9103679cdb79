#include "game/core/input/InputMapDataSO.h"

#include "engine/support/Preferences.h"

namespace corvane::core {

REGISTER(InputMapDataSO);

GameplayInputType InputMapDataSO::TrashInput() const {
    if (!Preferences::HasKey(trashInputKey)) {
        Preferences::SetInt(trashInputKey, static_cast<int>(GameplayInputType::OnDoubleClick));
    }
    return static_cast<GameplayInputType>(Preferences::GetInt(trashInputKey));
}

void InputMapDataSO::SetTrashInput(GameplayInputType gesture) {
    Preferences::SetInt(trashInputKey, static_cast<int>(gesture));
}

}  // namespace corvane::core
