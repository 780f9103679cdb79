/*
 * Walks the looks in child order and returns the first that passes every listed condition, so
 * specific looks must stand before general ones. The instantiator swaps its instance only when
 * that choice changes.
 */
#include "game/kitchen/looks/PrefabLoader.h"

#include <algorithm>

namespace corvane::kitchen {

REGISTER(PrefabLoader);
REGISTER(PrefabInstantiator);

Ref<GameObject> PrefabLoader::GetValidPrefab(const PrefabLoadInput& input) const {
    // all_of is true for an empty list, so without this the first look would always win.
    if (prefabInfoTypeArray.empty()) return nullptr;
    for (const auto& info : looks->GetComponentsInChildren<PrefabInfo>(true)) {
        const auto holds = [&](PrefabInfoType condition) {
            return info->IsValid(condition, input);
        };
        if (std::ranges::all_of(prefabInfoTypeArray, holds)) return info->Object();
    }
    return nullptr;
}

Ref<GameObject> PrefabInstantiator::InstantiateValidPrefab() {
    const auto prefab = GetValidPrefab(prefabLoadInput);
    if (!prefab) return nullptr;
    // The second test builds the look again if its instance is gone.
    if (prefab != currentlyLoadedPrefab || !currentlyLoadedPrefabInstance) {
        Destroy(currentlyLoadedPrefabInstance);
        currentlyLoadedPrefab = prefab;
        currentlyLoadedPrefabInstance = Instantiate(prefab, loadedPrefabInstanceContainer);
    }
    return currentlyLoadedPrefabInstance;
}

}  // namespace corvane::kitchen
