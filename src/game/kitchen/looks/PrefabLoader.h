#pragma once

#include "game/kitchen/looks/PrefabInfo.h"

namespace corvane::kitchen {

/// Picks the look of a thing: the first one below `looks` whose conditions all hold.
class PrefabLoader : public Component {
    COMPONENT(PrefabLoader, Component, looks, prefabInfoTypeArray,
              Named("status", prefabLoadInput.preparationStatus))

public:
    /// The sleeping original; empty if none applies, or no condition is to be tested.
    Ref<GameObject> GetValidPrefab(const PrefabLoadInput& input) const;

    /// Callers overwrite what they know; the rest keeps its last value.
    PrefabLoadInput prefabLoadInput;

private:
    Ref<GameObject> looks;
    std::vector<PrefabInfoType> prefabInfoTypeArray = EnumValues<PrefabInfoType>();
};

/// Shows the look that applies, in place of the one before.
class PrefabInstantiator : public PrefabLoader {
    COMPONENT(PrefabInstantiator, PrefabLoader, Named("look", loadedPrefabInstanceContainer))

public:
    /// Keeps the instance if the choice has not changed. When no look applies it answers empty,
    /// and the old one stays.
    Ref<GameObject> InstantiateValidPrefab();
    Ref<GameObject> CurrentlyLoadedPrefabInstance() const { return currentlyLoadedPrefabInstance; }
    Ref<GameObject> Container() const { return loadedPrefabInstanceContainer; }

private:
    Ref<GameObject> loadedPrefabInstanceContainer;
    Ref<GameObject> currentlyLoadedPrefab;
    Ref<GameObject> currentlyLoadedPrefabInstance;
};

}  // namespace corvane::kitchen
