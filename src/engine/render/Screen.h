#pragma once

#include "engine/scene/Callback.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// The surface that is drawn on, with or without a window.
///
/// *Screen space* is in design pixels with its origin at the centre. The 1920x1080 design is
/// always whole on screen: a 4:3 screen shows 1920x1440, a 19.5:9 one 2340x1080.
class Screen {
public:
    static constexpr float kDesignWidth = 1920;
    static constexpr float kDesignHeight = 1080;

    /// In real pixels.
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    static Event<>& Resized();

    /// Real pixels per design pixel.
    static float Scale();
    /// All that is visible, in screen space.
    static Vec2 ViewSize();
    static Rect ViewRect();
    /// Between real pixels, counted from the top left, and screen space.
    static Vec2 FromPixels(Vec2 pixel);
    static Vec2 ToPixels(Vec2 point);
};

}  // namespace corvane::engine
