/*
 * Fades particle effects by tweening their particle limits between zero and `maxValue`, with their
 * simulation speed changed until the tween completes.
 */
#include "game/core/ui/ParticleFader.h"

namespace corvane::ui {

REGISTER(ParticleFader);

void ParticleFader::FadeIn() {
    for (const ParticleFadeData& data : particleSystemData) data.particleSystem->SetActive(true);
    Fade(0, 1, fadeInDuration, fadeInEase);
}

void ParticleFader::Fade(float from, float to, float seconds, Ease ease) {
    fading.Kill();
    SetSpeed(speedMultiplier);
    fading = Tween::Value(from, to, seconds, {this, &ParticleFader::SetFullness})
                 .SetEase(ease)
                 .OnComplete({this, [this] { SetSpeed(1); }});
}

void ParticleFader::SetFullness(float fullness) {
    for (const ParticleFadeData& data : particleSystemData) {
        data.particleSystem->maxParticles = RoundToInt(data.maxValue * fullness);
    }
}

void ParticleFader::SetSpeed(float multiplier) {
    // Multiplies by the ratio of new to old, so each system keeps its own base speed: 1 to 2
    // doubles it, a fade restarted midway gives 2 / 2 and changes nothing, and the end halves it.
    const float change = multiplier / std::exchange(currentMultiplier, multiplier);
    for (const ParticleFadeData& data : particleSystemData)
        data.particleSystem->simulationSpeed *= change;
}

}  // namespace corvane::ui
