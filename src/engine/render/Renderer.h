#pragma once

#include <string>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace corvane::engine {

/// Turns the scene into a draw list in every frame's render phase. That needs no window and loads
/// no picture; `Window::Present` and screenshots do.
class Renderer {
public:
    /// Makes the list from the scene as it is now.
    static const DrawList& Build();
    /// Whether the render phase makes the list, as it does unless told otherwise. With no window,
    /// nothing may read it until a picture or its draw calls are asked for: `LastList` then makes
    /// it from the scene as it is.
    static void SetBuiltEachFrame(bool isBuilt);
    static const DrawList& LastList();
    /// Of the last list.
    static int DrawCalls();
    static Color Background();

    /// The scene as it is now, at the screen's size.
    static Bitmap Capture();
    /// Writes a PNG file, making its folder; throws if that fails.
    static void SaveScreenshot(const std::string& file);
};

}  // namespace corvane::engine
