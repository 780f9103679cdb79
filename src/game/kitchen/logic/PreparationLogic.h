#pragma once

#include "game/core/level/LevelScoreDataSO.h"
#include "game/kitchen/entities/PreparationAppliance.h"

namespace corvane::kitchen {

/// Cooks all that is in an appliance by the level clock.
class PreparationLogic : public Component {
    COMPONENT(PreparationLogic, Component, levelScoreData, preparationAppliance)

public:
    /// Harmless while it runs already. It goes on, idle, when the appliance is empty.
    void StartPreparation();

private:
    Routine Preparing();

    Ref<level::LevelScoreDataSO> levelScoreData;
    Ref<PreparationAppliance> preparationAppliance;
    RoutineHandle preparing;
};

}  // namespace corvane::kitchen
