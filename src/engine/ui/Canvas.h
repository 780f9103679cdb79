#pragma once

#include "engine/render/DrawGroup.h"
#include "engine/ui/layout/Layout.h"

namespace corvane::engine {

/// The root of a piece of UI. The outermost canvas covers the screen and ignores the camera,
/// unless it is in `worldSpace`; an inner one matters only if it overrides sorting.
class Canvas : public SortingGroup, public DrawModifier, public LayoutElement {
    COMPONENT(Canvas, SortingGroup, overrideSorting, worldSpace)

public:
    bool IsRoot() const;
    /// Whether an object is drawn by a canvas that ignores the camera.
    static bool IsOnScreen(AnyObject object);

    Scope GetScope() const override;
    void Modify(DrawState& state) const override;

private:
    void OnEnable() override;
    void LayOut() override;
    void CoverScreen();

    bool overrideSorting = false;
    bool worldSpace = false;
    bool coversScreen = false;
};

/// Fades its object and all below it, and can take them out of the player's reach.
class CanvasGroup : public DrawGroup {
    COMPONENT(CanvasGroup, DrawGroup, interactable, blocksRaycasts)

public:
    bool interactable = true;    ///< false: controls still stop taps, but do nothing
    bool blocksRaycasts = true;  ///< false: taps pass through
};

}  // namespace corvane::engine
