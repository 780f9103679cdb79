#pragma once

#include "engine/ui/Image.h"
#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::engine {
class Text;
}

namespace corvane::level {

/// The HUD's combo meter: a light for each step, the time that is left, and the step's bonus.
class ComboVisualController : public Component {
    COMPONENT(ComboVisualController, Component, levelScoreDataSO, comboMeterObjects, comboTimer,
              comboCoinWidget, bonusText)

    void OnEnable() override;
    void Update() override;
    void StartCombo(int streak);
    void ResetCombo();
    void Light(int count);

    Ref<LevelScoreDataSO> levelScoreDataSO;
    Ref<GameObject> comboMeterObjects;  ///< one child per step, with its light as its child
    Ref<Image> comboTimer;
    Ref<GameObject> comboCoinWidget;
    Ref<Text> bonusText;
    RoutineHandle hiding;
    bool startCombo = false;
};

}  // namespace corvane::level
