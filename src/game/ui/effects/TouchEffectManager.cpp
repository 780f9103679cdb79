/*
 * Checks the first touch each frame and, if it has just begun, plays a tick and emits one particle
 * at the pointer.
 */
#include "game/ui/effects/TouchEffectManager.h"

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "game/persistence/records/Settings.h"

namespace corvane::ui {

REGISTER(TouchEffectManager);

void TouchEffectManager::Update() {
    if (Input::Touches().empty() || Input::Touches().front().phase != Touch::Phase::Began) return;
    PlayTapSound();
    burst->GetTransform()->SetWorldPosition(EventSystem::ToWorld(Input::PointerPosition(), burst));
    burst->Emit(1);
}

void TouchEffectManager::PlayTapSound() {
    // Sound is optional: without a source or clip, or with effects switched off, the ripple still
    // shows.
    if (!tapAudioSource || !tapClip || !persistence::settingsRecord->audio.isSFXOn) return;
    tapAudioSource->pitch = Random::Cosmetic().Range(minPitch, maxPitch);
    tapAudioSource->PlayOneShot(tapClip);
}

}  // namespace corvane::ui
