/*
 * Gives each offer a running id, files its food under that id and announces it. The answer brings
 * back only the id, which is traded for the food and passed on as a success or a failure.
 */
#include "game/kitchen/serving/FoodItemServeInterface.h"

#include "game/core/level/LevelSignals.h"

namespace corvane::kitchen {

REGISTER(FoodItemServeInterface);

void FoodItemServeInterface::OnEnable() {
    Subscribe(&FoodItemServeInterface::OnFoodItemServe);
    Subscribe(&FoodItemServeInterface::OnSuccessfulFoodItemServe);
    Subscribe(&FoodItemServeInterface::OnUnsuccessfulFoodItemServe);
    Subscribe(&FoodItemServeInterface::ServeFoodItemSuccessfully);
}

void FoodItemServeInterface::OnFoodItemServe(const FoodItemServeSignalData& offer) {
    const int id = idCounter++;
    // Filed before the events go out, so an answer given while they are handled finds its offer.
    foodItemIdMap[id] = offer.foodItem;
    Fire(ServedFoodItemData{id, offer.foodItem});
    Fire(DishData{id, offer.foodItem->Ingredients(), NextComboStreak()});
}

int FoodItemServeInterface::NextComboStreak() const {
    const std::optional<int> longest = level::MaxComboStreak();
    const int steps = longest ? *longest + 1 : 0;
    const int next = levelScoreData->comboStreak + 1;
    // The streak wraps after the longest one: with a maximum of 4 there are 5 steps, so a streak
    // of 3 gives 4, and 4 gives 5 % 5 = 0. Without a maximum it just grows.
    return steps == 0 ? next : next % steps;
}

void FoodItemServeInterface::OnSuccessfulFoodItemServe(const ServeResultData& result) {
    // Extracting also forgets the offer, so a second answer or an unknown id does nothing.
    if (const auto offer = foodItemIdMap.extract(result.id)) {
        Fire(SuccessfulFoodItemServeResultData{offer.mapped(), result.calloutPosition});
    }
}

void FoodItemServeInterface::OnUnsuccessfulFoodItemServe(
    const UnsuccessfulServeResultSignal& result) {
    if (const auto offer = foodItemIdMap.extract(result.value)) {
        Fire(UnsuccessfulFoodItemServeSignalData{offer.mapped()});
    }
}

// Skips the customers' answer: nothing is filed and no DishData is fired.
void FoodItemServeInterface::ServeFoodItemSuccessfully(const ServeFoodItemSuccessfullyData& serve) {
    // The id is only borrowed: the next real offer gets it again.
    Fire(ServedFoodItemData{idCounter, serve.foodItem});
    Fire(SuccessfulFoodItemServeResultData{serve.foodItem, serve.calloutPosition});
}

}  // namespace corvane::kitchen
