#pragma once

#include "engine/input/PointerEvents.h"
#include "game/tutorials/overlay/HighlightInfo.h"

namespace corvane::tutorials {

/// The frame of one lit spot, with its hand. It follows its target, and reports presses.
class Highlight : public Component, public IPointerPressHandler {
    COMPONENT(Highlight, Component, highlightShape, cornerRadius, padding, handTap)

public:
    void SetData(const HighlightInfo& value);
    const HighlightInfo& Info() const { return info; }
    HighlightShape Shape() const { return highlightShape; }
    /// No more than half of either side.
    Vec2 CornerRadii() const;

private:
    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& event) override;

    HighlightShape highlightShape = HighlightShape::Circle;
    float cornerRadius = 0;
    float padding = 0;  ///< round the target of a rectangle
    Ref<Transform> handTap;
    HighlightInfo info;
};

}  // namespace corvane::tutorials
