#pragma once

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Core.h"

namespace corvane::ui {

/// Answers every touch, wherever it lands, with a ripple and a soft tick.
class TouchEffectManager : public SceneSingleton<TouchEffectManager> {
    COMPONENT(TouchEffectManager, SceneSingleton<TouchEffectManager>, burst,
              Optional(tapAudioSource), Optional(tapClip), minPitch, maxPitch)

    void Update() override;
    void PlayTapSound();

    Ref<ParticleSystem> burst;
    Ref<AudioSource> tapAudioSource;
    Ref<AudioClip> tapClip;
    float minPitch = 0.5f;
    float maxPitch = 3;
};

}  // namespace corvane::ui
