/*
 * Declares an interface for fading in and out, and a component that does so over a list of
 * particle systems, each with its own full count.
 */
#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Tween.h"
#include "game/core/Core.h"

namespace corvane::ui {

class IFader {
public:
    virtual void FadeIn() = 0;
    virtual void FadeOut() = 0;

protected:
    // Protected, so code that holds only an IFader can fade it but can't delete it.
    virtual ~IFader() = default;
};

struct ParticleFadeData {
    Ref<ParticleSystem> particleSystem;
    int maxValue = 0;  ///< its full number of particles
    FIELDS(particleSystem, maxValue)
};

/// Thickens or thins out effects, running them faster meanwhile.
class ParticleFader : public Component, public IFader {
    COMPONENT(ParticleFader, Component, particleSystemData, fadeInEase, fadeOutEase, fadeInDuration,
              fadeOutDuration, speedMultiplier)

public:
    void FadeIn() override;
    // Doesn't deactivate the systems: they end up active with a limit of zero particles.
    void FadeOut() override { Fade(1, 0, fadeOutDuration, fadeOutEase); }

private:
    void Fade(float from, float to, float seconds, Ease ease);
    void SetFullness(float fullness);
    void SetSpeed(float multiplier);

    std::vector<ParticleFadeData> particleSystemData;
    Ease fadeInEase = Ease::OutQuad;
    Ease fadeOutEase = Ease::OutQuad;
    float fadeInDuration = 0.6f;
    float fadeOutDuration = 0.3f;
    float speedMultiplier = 2;
    // The factor now applied to the systems' speeds. SetSpeed divides by it, so it must match what
    // was last applied and must not be zero.
    float currentMultiplier = 1;
    Tween fading;
};

}  // namespace corvane::ui
