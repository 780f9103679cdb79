/*
 * Maps between a pointer, a fraction and a value. Presses and drags go through MoveTo to SetValue,
 * and Set rounds and limits the value, redraws the fill and handle, then notifies if it changed.
 */
#include "engine/ui/Slider.h"

#include "engine/input/EventSystem.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/MathUtil.h"

namespace corvane::engine {

REGISTER(Slider);

float Slider::NormalizedValue() const { return InverseLerp(minValue, maxValue, value); }

void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsInteractable()) return;
    Used().Invoke(*this);
    MoveTo(event.position);
}

void Slider::MoveTo(Vec2 screenPoint) {
    // The handle is anchored across its parent, so the pointer is measured along that same width.
    const Ref<Transform> track =
        handle ? handle->Object()->Parent()->GetTransform() : GetTransform();
    const Rect rect = track->LocalRect();
    const float x = track->ToLocal(EventSystem::ToWorld(screenPoint, this)).x;
    SetNormalizedValue(InverseLerp(rect.x, rect.Right(), x));
}

void Slider::Set(float newValue, bool notifies) {
    // NaN would pass through the clamp and, being unequal to itself, count as a change each time.
    if (std::isnan(newValue)) newValue = minValue;
    // Rounding comes first so that the limits win: with a maximum of 4.5, 4.6 becomes 5 and then
    // 4.5.
    newValue = Clamp(wholeNumbers ? std::round(newValue) : newValue, minValue, maxValue);
    const bool hasChanged = std::exchange(value, newValue) != newValue;
    // Needed even for an unchanged value: 5 moves from 0.5 to 0.25 when the range grows from 0-10
    // to 0-20.
    ShowValue();
    if (hasChanged && notifies) onValueChanged(value);
}

void Slider::ShowValue() {
    const float fraction = NormalizedValue();
    if (fill) fill->SetAnchors({0, 0}, {fraction, 1});
    if (handle) handle->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
}

}  // namespace corvane::engine
