/*
 * Keeps the map through which tutorials find entities by id: they enter it in `Awake` and leave it
 * in `OnDestroy`.
 */
#include "game/tutorials/sequences/FTUEEntity.h"

namespace corvane::tutorials {

REGISTER(FTUEEntity);

void FTUEEntity::Awake() {
    // Fixes the id, so that a later change of the object's name cannot make `OnDestroy` look under
    // another key.
    id = ID();
    FTUEEntityRegistry::Me().ftueEntityMap[id].emplace_back(this);
}

void FTUEEntity::OnDestroy() {
    std::erase_if(FTUEEntityRegistry::Me().ftueEntityMap[id],
                  [this](const auto& entity) { return !entity || entity == this; });
}

std::vector<Ref<FTUEEntity>> FTUEEntityRegistry::TryGetFTUEEntities(const std::string& id) {
    const auto& map = Me().ftueEntityMap;
    // Uses `find` because `[]` would add an entry for each unknown id.
    const auto found = map.find(id);
    return found == map.end() ? std::vector<Ref<FTUEEntity>>() : found->second;
}

Ref<FTUEEntity> FTUEEntityRegistry::TryGetFTUEEntity(const std::string& id) {
    const auto entities = TryGetFTUEEntities(id);
    return entities.empty() ? nullptr : entities.front();
}

}  // namespace corvane::tutorials
