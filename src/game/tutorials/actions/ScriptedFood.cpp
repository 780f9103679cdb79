/*
 * Lays a plate on the component's own object, then fires `Placed` with what the laying returned,
 * which is why the signal comes last.
 */
#include "game/tutorials/actions/ScriptedFood.h"

#include "game/core/signals/TutorialSignals.h"

namespace corvane::tutorials {

REGISTER(FTUEAddToPlateLogic);

void FTUEAddToPlateLogic::AddFromList(Ref<kitchen::FoodItem> foodItem,
                                      const std::vector<std::string>& ingredients) {
    const auto placed = kitchen::LayPlate(Object(), foodItem, ingredients);
    Fire(FTUEEventSignal{FTUEEventType::Placed, placed});
}

}  // namespace corvane::tutorials
