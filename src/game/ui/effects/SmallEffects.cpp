/*
 * Drives small effects from enabling, frame updates and a clip event.
 */
#include "game/ui/effects/SmallEffects.h"

#include "engine/animation/Animator.h"

namespace corvane::ui {

REGISTER(GrayscaleHelper);
REGISTER(RotateScript);
REGISTER(UIShineController);
REGISTER(DisableOnAnimationEnd);

void GrayscaleHelper::OnEnable() {
    if (applyOnEnable) EnableGrayscale();
}

void RotateScript::Update() {
    const Ref<Transform> transform = GetTransform();
    // The remainder keeps the angle under one full turn, so it cannot grow and lose precision.
    transform->SetRotation(std::fmod(transform->Rotation() - speed * Clock::DeltaTime(), 360.f));
}

void UIShineController::Update() {
    // At offset 0.5 on a width of 200, the streak stands at x = 50 with alpha 0.75; at -1 and 1 it
    // is invisible.
    shine->GetTransform()->SetPosition({offset * GetTransform()->Size().x / 2, 0});
    shine->SetAlpha(Clamp01(1 - offset * offset));
}

void DisableOnAnimationEnd::Awake() {
    GetComponent<Animator>()->On("Disable", {this, &DisableOnAnimationEnd::Disable});
}

}  // namespace corvane::ui
