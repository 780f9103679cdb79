#pragma once

#include <optional>
#include <vector>

#include "engine/input/PointerEvents.h"

namespace corvane::engine {

/// Turns touches into pointer events for whatever is drawn on top under them.
class EventSystem {
public:
    /// The topmost object that stops a pointer at a point of the screen.
    static Ref<GameObject> Raycast(Vec2 screenPoint);
    /// All of them, topmost first.
    static std::vector<Ref<GameObject>> RaycastAll(Vec2 screenPoint);
    /// Whether something on a screen canvas stops a pointer there.
    static bool IsOverUI(Vec2 screenPoint);

    /// Between the screen and the world space that an object lives in: the same space on a screen
    /// canvas, through the camera anywhere else.
    static Vec2 ToWorld(Vec2 screenPoint, AnyObject object);
    static Vec2 ToScreen(Vec2 worldPoint, AnyObject object);
    /// Where the object's rectangle lies on the screen.
    static Rect ScreenRectOf(AnyObject object);
    /// A point of the screen where a tap would reach this object; none if it is hidden or covered.
    static std::optional<Vec2> TapPointOf(AnyObject object);
    /// Every object that would now take a press, click or drag; some may be covered.
    static std::vector<Ref<GameObject>> Reactive();

    /// While off, no pointer events are sent, and presses under way end without a click.
    static void SetEnabled(bool isEnabled);
    static bool IsEnabled();
    /// How far a press moves before it becomes a drag, in design pixels.
    static float DragThreshold();
};

}  // namespace corvane::engine
