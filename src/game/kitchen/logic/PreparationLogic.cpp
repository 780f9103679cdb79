#include "game/kitchen/logic/PreparationLogic.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(PreparationLogic);

void PreparationLogic::StartPreparation() {
    if (preparing.IsDone()) preparing = StartRoutine(Preparing());
}

Routine PreparationLogic::Preparing() {
    float lastTimeLogged = levelScoreData->timePassed;
    while (true) {
        co_await NextFrame();
        // A dispenser starts before level set-up has wound the last level's clock back.
        const float delta = std::max(0.f, levelScoreData->timePassed - lastTimeLogged);
        lastTimeLogged = levelScoreData->timePassed;
        for (const auto& entity : preparationAppliance->PreparableEntities()) {
            if (entity) entity->Prepare(delta);
        }
    }
}

}  // namespace corvane::kitchen
