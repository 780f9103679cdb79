#pragma once

#include "engine/Engine.h"

namespace corvane::kitchen {

/// Brings an ingredient's layer in with an animation that depends on its upgrade level.
class ItemUpgradeable : public Component {
    COMPONENT(ItemUpgradeable, Component, animObjects, id, Optional(componentObj))

public:
    std::string id;

private:
    void OnEnable() override;
    void OnAnimationEnd();

    std::vector<Ref<GameObject>> animObjects;  ///< one for each level
    Ref<GameObject> componentObj;              ///< shown when the animation has ended
};

}  // namespace corvane::kitchen
