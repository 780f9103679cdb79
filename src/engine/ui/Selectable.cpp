/*
 * Tracks whether a control is held and runs its squash. A press starts one Squash routine, which
 * follows IsPressed frame by frame and ends by itself once the control is released and the spring
 * has settled. OnDisable cuts that short and puts the scale back.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/Collider.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/ui/Canvas.h"

namespace corvane::engine {

REGISTER(Selectable);

namespace {

// A spring that overshoots a little on release.
constexpr float kStiffness = 900;
constexpr float kDamping = 26;
constexpr float kLongestStep = 1 / 50.f;
constexpr float kAtRest = 0.002f;

}  // namespace

Event<Selectable&>& Selectable::Used() {
    // Allocated and never freed, so it stays valid while other statics are destroyed at exit.
    static auto& used = *new Event<Selectable&>;
    return used;
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const auto& group : Object()->GetComponents<CanvasGroup>(Reach::Parents)) {
        if (group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

void Selectable::Modify(DrawState& state) const { state.isGrey |= greysOut && !interactable; }

void Selectable::OnEnable() {
    if (!GetComponent<Drawable>()) Object()->AddComponent<Collider>();
}

void Selectable::OnDisable() {
    if (isSquashing) Face().SetScale(restScale);
    squashing.Stop();
    isSquashing = isHeld = isUnderPointer = false;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    isHeld = IsInteractable();
    // A press during a running squash joins it; a second routine would take the squashed scale for
    // the resting one.
    if (isHeld && pressedScale != 1 && !isSquashing) squashing = StartRoutine(Squash());
}

void Selectable::OnPointerUp(const PointerEvent&) { isHeld = false; }

Routine Selectable::Squash() {
    isSquashing = true;
    restScale = Face().Scale();
    float scale = 1;
    float speed = 0;
    do {
        // A long frame is cut to 1/50 second, since a large step would make the spring swing ever
        // wider.
        const float seconds = std::min(Clock::UnscaledDeltaTime(), kLongestStep);
        const float target = IsPressed() ? pressedScale : 1;
        speed += ((target - scale) * kStiffness - speed * kDamping) * seconds;
        scale += speed * seconds;
        Face().SetScale(restScale * scale);
        co_await NextFrame();
    } while (isHeld || std::abs(scale - 1) + std::abs(speed) * kLongestStep > kAtRest);
    Face().SetScale(restScale);
    isSquashing = false;
}

}  // namespace corvane::engine
