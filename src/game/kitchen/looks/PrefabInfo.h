#pragma once

#include "game/kitchen/entities/PreparableEntity.h"
#include "game/kitchen/entities/TaggedEntity.h"

namespace corvane::kitchen {

ENUM(PrefabInfoType, Ingredient, Capacity, PreparationStatus, Upgrade, Tag);

/// The state of a thing, by which its look is chosen.
struct PrefabLoadInput {
    std::optional<IngredientNames> ingredientList;
    int capacity = 0;
    PreparationStatus preparationStatus = PreparationStatus::Raw;
    std::optional<EntityTags> entityTagList;
};

/// Says when the look on its object applies. A condition that is left empty always holds.
class PrefabInfo : public Component {
    COMPONENT(PrefabInfo, Component, ingredientList, matchList, capacityList, preparationStatusList,
              upgradeId, upgradeList, entityTagList)

public:
    bool IsValid(PrefabInfoType condition, const PrefabLoadInput& input) const;

private:
    bool FitsIngredients(const PrefabLoadInput& input) const;
    bool FitsUpgrade() const;

    FoodItemConfigs ingredientList;  ///< the thing holds some of these
    bool matchList = false;          ///< it holds exactly these
    std::vector<int> capacityList;
    std::vector<PreparationStatus> preparationStatusList;
    std::string upgradeId;
    std::vector<int> upgradeList;
    EntityTags entityTagList;  ///< it has no tags but these
};

}  // namespace corvane::kitchen
