#pragma once

#include "engine/Engine.h"
#include "game/persistence/level/BoosterSignals.h"

namespace corvane::kitchen {

/// While the boom box plays, its music hangs over everyone who was at the counter when it began.
class DazzlerCounterVisualController : public Component {
    COMPONENT(DazzlerCounterVisualController, Component, customerBubbleVfxContoller,
              boosterHudAnimationTargetOffset)

public:
    /// The HUD's button, from which the music flies, carries this tag.
    static constexpr char kButtonTag[] = "BoomBoxButton";

private:
    void OnEnable() override;
    void OnActivated(const level::ActivatedBoosterSignal& signal);
    void OnDeactivated(const level::DeactivatedBoosterSignal& signal);

    Template<> customerBubbleVfxContoller;  ///< a flight of the customers' kind
    Vec2 boosterHudAnimationTargetOffset{40, 0};
    std::vector<Ref<GameObject>> dazzlerCounterObjectList;
};

}  // namespace corvane::kitchen
