#pragma once

#include "engine/animation/ParticleSystem.h"
#include "game/core/level/LevelScoreDataSO.h"

namespace corvane::kitchen {

/// Freezes every animation and effect below it while the level is paused.
class GameplayAnimationController : public Component {
    COMPONENT(GameplayAnimationController, Component, levelScoreData)

protected:
    void Play();
    void Pause();

private:
    void OnEnable() override;
    void Start() override;

    Ref<level::LevelScoreDataSO> levelScoreData;
    std::vector<Ref<ParticleSystem>> pausedEffects;  ///< effects that had ended stay so
};

/// The same by the level clock instead of the level's state.
class PauseAnimationAndParticles : public GameplayAnimationController {
    COMPONENT(PauseAnimationAndParticles, GameplayAnimationController)
    void OnEnable() override;
};

}  // namespace corvane::kitchen
