#pragma once

#include "engine/animation/Skeleton.h"
#include "game/worldmap/characters/AnchorMeta.h"

namespace corvane::worldmap {

/// A passer-by, who walks a closed curve through its anchors and stops at them to act.
class BaseWorldCharacterController : public Component {
    COMPONENT(BaseWorldCharacterController, Component, skelAnimation, anchors, Speed)

public:
    void Check(ContentReport& report) override;

protected:
    Ref<Skeleton> skelAnimation;

private:
    void OnEnable() override;
    AnchorMeta& AnchorAt(int index);
    Routine Live();
    /// Along a Catmull-Rom curve to the neighbouring anchor.
    Routine Walk(int from, int step);

    std::vector<AnchorMeta> anchors;
    float Speed = 60;  ///< design pixels a second
};

/// A passer-by whose figure is handed to it.
class PlayerWorldCharacterController : public BaseWorldCharacterController {
    COMPONENT(PlayerWorldCharacterController, BaseWorldCharacterController, playerHolder)

public:
    void UseThisCharacter(Ref<Skeleton> character);

private:
    Ref<GameObject> playerHolder;
};

}  // namespace corvane::worldmap
