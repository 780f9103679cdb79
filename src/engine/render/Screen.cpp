/*
 * Holds the surface's size in pixels and works out the scale, the visible area and both
 * conversions from it at each call, so a resize leaves nothing stale.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace corvane::engine {

namespace {

int screenWidth = static_cast<int>(Screen::kDesignWidth);
int screenHeight = static_cast<int>(Screen::kDesignHeight);

Vec2 PixelSize() { return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)}; }

}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }

// Ignoring sizes of zero or less keeps `Scale` above zero, which `ViewSize` and `FromPixels`
// divide by. Listeners run once both values are stored.
void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == screenWidth && height == screenHeight)) return;
    screenWidth = width;
    screenHeight = height;
    Resized().Invoke();
}

Event<>& Screen::Resized() {
    static Event<> resized;
    return resized;
}

// At 1600x1200 the ratios are 0.833 and 1.111: the smaller one wins, and `ViewSize` becomes
// 1920x1440.
float Screen::Scale() { return std::min(screenWidth / kDesignWidth, screenHeight / kDesignHeight); }

Vec2 Screen::ViewSize() { return PixelSize() / Scale(); }

Rect Screen::ViewRect() { return Rect::Around({0, 0}, ViewSize()); }

Vec2 Screen::FromPixels(Vec2 pixel) { return (pixel - PixelSize() / 2.f) / Scale(); }
Vec2 Screen::ToPixels(Vec2 point) { return point * Scale() + PixelSize() / 2.f; }

}  // namespace corvane::engine
