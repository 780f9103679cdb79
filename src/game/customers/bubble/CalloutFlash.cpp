/*
 * Plays a clip once at a world position, hides the object when the clip completes and then runs
 * the callback given to Show. A held flash stops at the clip's middle event, so its end and its
 * callback wait until Release sets the speed back to 1. The combo badge adds a sprite choice,
 * which has to come before Show.
 */
#include "game/customers/bubble/CalloutFlash.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

namespace corvane::customers {

REGISTER(CalloutFlash);
REGISTER(CustomerComboUi);

namespace {

constexpr char kClip[] = "Flash";
constexpr char kMiddle[] = "OnAnimationMid";

}  // namespace

void CalloutFlash::Awake() {
    animator->On(kMiddle, {this, &CalloutFlash::OnAnimationMid});
    animator->completed.Add(this, [this] {
        SetActive(false);
        // Emptied before the call, so a callback that shows this flash again keeps its new
        // whenOver.
        std::exchange(whenOver, {})();
    });
}

void CalloutFlash::Check(ContentReport& report) {
    animator->RequireStates(report, {kClip});
    animator->RequireEvents(report, {kMiddle});
}

void CalloutFlash::OnAnimationMid() {
    if (freezeAnimationMidway) animator->speed = 0;
}

void CalloutFlash::Show(Vec2 worldPosition, Action<> onEnd) {
    Reset();
    whenOver = std::move(onEnd);
    GetTransform()->SetWorldPosition(worldPosition);
    SetActive(true);
    animator->Play(kClip);
}

void CalloutFlash::ShowAndHold(Vec2 worldPosition) {
    Show(worldPosition);
    // Set after Show, because the Reset in there clears this flag.
    freezeAnimationMidway = true;
}

void CalloutFlash::Release() {
    freezeAnimationMidway = false;
    animator->speed = 1;
}

void CalloutFlash::Reset() {
    Release();
    SetActive(false);
}

bool CustomerComboUi::Choose(int comboStreak) {
    // Only an exact match counts; without one the old sprite stays.
    const auto badge =
        std::ranges::find(customerComboImageUi, comboStreak, &CustomerComboImageUi::comboStreak);
    if (badge == customerComboImageUi.end()) return false;
    GetComponentInChildren<SpriteRenderer>(true)->SetSprite(badge->comboSprite);
    return true;
}

}  // namespace corvane::customers
