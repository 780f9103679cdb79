#pragma once

#include <memory>

#include "engine/render/DrawList.h"

struct SDL_Window;

namespace corvane::engine {

/// Puts draw lists on a window.
class Presenter {
public:
    /// Uses the graphics card if there is one, and the processor otherwise.
    static std::unique_ptr<Presenter> For(SDL_Window* window);
    virtual ~Presenter() = default;

    virtual void Present(const DrawList& list, Color background) = 0;
    /// The window's pixels were lost, to another window say: all are shown again.
    virtual void Expose() {}
    virtual bool IsAccelerated() const = 0;
};

}  // namespace corvane::engine
