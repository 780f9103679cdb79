#pragma once

#include "game/kitchen/items/FoodItem.h"

namespace corvane::kitchen {

/// Holds food until it is served or handed on.
class Plate : public Component {
    COMPONENT(Plate, Component, id)

public:
    bool Holds(Ref<FoodItem> item) const;
    int Count() const { return static_cast<int>(foodItemList.size()); }

    FoodItems foodItemList;  ///< in the order added; a dish is always alone
    std::string id;          ///< of the upgrade that adds more plates like this
};

/// Where a dish is assembled before it goes into an appliance.
class PreparationPlate : public Plate {
    COMPONENT(PreparationPlate, Plate)
};

/// Holds a batch of portions that are served one by one.
class FrittatasPlate : public Plate {
    COMPONENT(FrittatasPlate, Plate)
};

/// Holds a batch of portions that go onto other plates one by one.
class ScallopedPotatoPlate : public Plate {
    COMPONENT(ScallopedPotatoPlate, Plate)
};

}  // namespace corvane::kitchen
