#pragma once

#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

struct SDL_Window;

namespace corvane::engine {

/// Puts draw lists on a window.
class Presenter {
public:
    /// Uses the graphics card if there is one, and the processor otherwise.
    static std::unique_ptr<Presenter> For(SDL_Window* window);
    virtual ~Presenter() = default;

    /// Begins to put the list on the window; `Show` ends it. A presenter may go on drawing on
    /// other threads in between, while the list's textures stay as they are.
    virtual void Present(const DrawList& list, Color background) = 0;
    /// Waits for what `Present` began to be drawn, and shows it.
    virtual void Show() {}
    /// The window's pixels were lost, to another window say: all are shown again.
    virtual void Expose() {}
    /// The window changed size: the memory it shows may be made anew.
    virtual void Resize() {}
    virtual bool IsAccelerated() const = 0;
    /// What the window's memory holds, as the last `Show` left it; empty where it cannot be read.
    virtual Bitmap Picture() const { return {}; }
};

}  // namespace corvane::engine
