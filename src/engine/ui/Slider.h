#pragma once

#include "engine/ui/Selectable.h"

namespace corvane::engine {

/// A value between two limits, shown left to right. With `interactable="false"` and
/// `greysOut="false"` it is a progress bar.
class Slider : public Selectable, public IDragHandler {
    COMPONENT(Slider, Selectable, minValue, maxValue, value, wholeNumbers, Optional(fill),
              Optional(handle))

public:
    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    /// From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    float MaxValue() const { return maxValue; }
    void SetRange(float min, float max);

    Event<float> onValueChanged;

protected:
    void OnEnable() override;
    bool TakesPointer() const override { return greysOut || IsInteractable(); }
    void OnPointerDown(const PointerEvent& event) override;
    bool AcceptsDrag(const PointerEvent&) const override { return IsInteractable(); }
    void OnDrag(const PointerEvent& event) override { MoveTo(event.position); }

private:
    void Set(float newValue, bool notifies);
    void MoveTo(Vec2 screenPoint);
    void ShowValue();

    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Ref<Transform> fill;    ///< stretched over its parent as far as the value
    Ref<Transform> handle;  ///< anchored across its parent at the value
};

}  // namespace corvane::engine
