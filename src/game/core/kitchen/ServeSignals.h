#pragma once

// Kitchen and customers hold no references to each other. A serve is this exchange, all of it
// inside the delivery of the first record:
//   FoodItemServeSignalData -> ServedFoodItemData, DishData
//   -> ServeResultData or UnsuccessfulServeResultSignal
//   -> SuccessfulFoodItemServeResultData or UnsuccessfulFoodItemServeSignalData

#include "game/core/kitchen/Food.h"

namespace corvane::level {
class ScoreCategory;
}

namespace corvane::kitchen {

/// The player offers an item to the customers.
struct FoodItemServeSignalData {
    Ref<FoodItem> foodItem;
};

/// An offered item got its serve id.
struct ServedFoodItemData {
    int serveId = 0;
    Ref<FoodItem> foodItem;
    int price = 0;
};

/// The offer as customers see it. They answer exactly once, before their handler returns.
struct DishData {
    int id = 0;
    IngredientNames ingredients;
    int comboStreak = 1;  ///< the combo step that this serve will reach
};

/// A customer took the offer; the item is to fly to this world position.
struct ServeResultData {
    int id = 0;
    Vec2 calloutPosition{0, 0};
};

/// Nobody took the offer with this serve id.
struct UnsuccessfulServeResultSignal {
    int value = 0;
};

/// A tutorial serves an item without asking the customers.
struct ServeFoodItemSuccessfullyData {
    Ref<FoodItem> foodItem;
    Vec2 calloutPosition{0, 0};
};

struct SuccessfulFoodItemServeResultData {
    Ref<FoodItem> foodItem;
    Vec2 calloutPosition{0, 0};
};

struct UnsuccessfulFoodItemServeSignalData {
    Ref<FoodItem> foodItem;
};

/// Credits coins or points to one part of the level's score.
struct CustomerPaymentData {
    Ref<level::ScoreCategory> scoreCategory;
    int amount = 0;
};

/// A customer's patience ran out.
struct CustomerFailedSignal {};

/// A combo step paid out.
struct ComboServedSignal {
    int streak = 0;
};

/// Refills the patience of everyone at the counter.
struct FillCustomersPatienceMeterSignal {};

}  // namespace corvane::kitchen
