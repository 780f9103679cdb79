/*
 * Registers the reactions to added and placed items, and holds the one body that is not inline.
 */
#include "game/kitchen/placement/PlacementReactions.h"

namespace corvane::kitchen {

REGISTER(AddedToEntityLogic);
REGISTER(PlacedEntityOnEntityLogic);
REGISTER(AddedToDishLogic);
REGISTER(AddedDishToGriddleLogic);
REGISTER(PlacedOnDishLogic);
REGISTER(AddedToPreparationApplianceLogic);
REGISTER(PlacedOnPreparationApplianceLogic);

void AddedDishToGriddleLogic::OnAdded(Ref<GameObject> entity) {
    const auto tagged = GetComponent<TaggedEntity>();
    // A dish without a TaggedEntity counts as untagged and reloads its look.
    if (!tagged || !tagged->ContainsTag(entityTag->Name())) AddedToDishLogic::OnAdded(entity);
}

}  // namespace corvane::kitchen
