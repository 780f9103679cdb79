/*
 * Stops animators by setting their speed to 0 and pauses the particle systems that are playing,
 * then sets both going again. Pause records the effects it stopped and Play resumes just those, so
 * the two belong together. The derived class reuses both and differs only in the signals that call
 * them.
 */
#include "game/kitchen/visuals/GameplayAnimationController.h"

#include "engine/animation/Animator.h"
#include "game/core/kitchen/GameplaySignals.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::kitchen {

REGISTER(GameplayAnimationController);
REGISTER(PauseAnimationAndParticles);

void GameplayAnimationController::OnEnable() {
    Subscribe<PlayGameplayAnimations>(&GameplayAnimationController::Play);
    Subscribe<PauseGameplayAnimations>(&GameplayAnimationController::Pause);
}

void GameplayAnimationController::Start() {
    // A scene that opens before the clock runs starts frozen, until a signal calls Play.
    if (!levelScoreData->timeRunning) Pause();
}

void GameplayAnimationController::Play() {
    for (const auto& animator : GetComponentsInChildren<Animator>(true)) animator->speed = 1;
    for (const auto& effect : std::exchange(pausedEffects, {})) {
        // An effect may have been destroyed or switched off during the pause, and is then dropped
        // from the list without being played.
        if (effect && effect->IsActiveAndEnabled()) effect->Play();
    }
}

void GameplayAnimationController::Pause() {
    for (const auto& animator : GetComponentsInChildren<Animator>(true)) animator->speed = 0;
    for (const auto& effect : GetComponentsInChildren<ParticleSystem>()) {
        if (!effect->IsPlaying()) continue;
        effect->Pause();
        pausedEffects.push_back(effect);
    }
}

// Does not call the base's OnEnable, so the base's play and pause signals have no effect on this
// class.
void PauseAnimationAndParticles::OnEnable() {
    Subscribe<level::GameplayTimerStartedSignal>(&PauseAnimationAndParticles::Play);
    Subscribe<level::GameplayTimerStoppedSignal>(&PauseAnimationAndParticles::Pause);
}

}  // namespace corvane::kitchen
