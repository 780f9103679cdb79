#pragma once

// Food that a tutorial puts into the kitchen without the player's taps.

#include "game/core/kitchen/Food.h"

namespace corvane::tutorials {

/// Lays the plate on its object as if the player had.
class FTUEAddToPlateLogic : public Component {
    COMPONENT(FTUEAddToPlateLogic, Component)

public:
    /// The item takes the place of what is there, and the ingredients are added to it. Ends with
    /// the tutorial event `Placed`.
    void AddFromList(Ref<kitchen::FoodItem> foodItem, const std::vector<std::string>& ingredients);
};

}  // namespace corvane::tutorials
