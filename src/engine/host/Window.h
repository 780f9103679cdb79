#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/host/HostEvents.h"
#include "engine/render/Bitmap.h"

namespace corvane::engine {

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool isFullscreen = false;
};

/// The game's window. The main loop is: `PumpEvents`, `Frame::Step`, `Present`, and `Show` before
/// the next of these; other threads may finish drawing the picture while the loop sleeps between.
class Window {
public:
    /// Throws `std::runtime_error`, with a sentence for the player, if there is no display.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Passes input to `HostEvents`, size to `Screen`, and focus, pause and quit to `Frame`.
    void PumpEvents();
    /// Begins to show the last draw list. It may or may not wait for the display: pace the loop
    /// yourself.
    void Present();
    /// Waits for what `Present` began, and puts it on the window.
    void Show();
    bool IsAccelerated() const;
    /// What the window shows, as the last `Show` left it; empty where that cannot be read back,
    /// as from a graphics card.
    Bitmap Picture() const;

    /// F11 and Alt+Enter switch between the two.
    bool IsFullscreen() const;
    /// Brings the window to the front, restored if it was minimised, as a second launch asks.
    void Raise();
    /// Width and height, as in `WindowOptions`, when it last was not full screen.
    std::pair<int, int> WindowedSize() const;

private:
    struct Data;
    std::unique_ptr<Data> data;
};

}  // namespace corvane::engine
