#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Callback.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// The keys that the game tells apart. Escape is `Back`; F12 is `DeveloperTools`.
enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, DeveloperTools };

/// One finger, or the mouse while its button is down, as of this frame.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };

    int id = 0;
    Phase phase = Phase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  ///< since the last frame

    bool IsOver() const { return phase == Phase::Ended || phase == Phase::Canceled; }
};

/// What the player is doing this frame. Positions are on the screen: design pixels from its
/// centre, which is also the space of every screen canvas.
class Input {
public:
    /// Oldest first. A touch is listed in the frame it ends, and never begins and ends in one.
    static const std::vector<Touch>& Touches();
    /// Where the oldest touch is, or else where the mouse or a finger last was.
    static Vec2 PointerPosition();
    /// Whether a touch began this frame, is being held, or was lifted this frame.
    static bool WasPointerPressed();
    static bool IsPointerHeld();
    static bool WasPointerReleased();
    /// Notches turned this frame; positive y is away from the player.
    static Vec2 Wheel();
    static bool WasKeyPressed(Key key);
    static bool WasBackPressed() { return WasKeyPressed(Key::Back); }
    static const std::string& TypedText();

    /// While off, a finger that lands beside another is ignored.
    static void SetMultiTouchEnabled(bool isEnabled);

    /// Raised at the start of the frame, before any update.
    static Event<Key>& KeyPressed();
    static Event<const std::string&>& TextTyped();

    // For the window and the driver. What is injected takes effect, in order, from the next frame.
    static constexpr int kMouse = 0;
    static void InjectPointerDown(Vec2 position, int id = kMouse);
    static void InjectPointerMove(Vec2 position, int id = kMouse);
    static void InjectPointerUp(Vec2 position, int id = kMouse);
    /// A press in one frame and its release in the next.
    static void InjectTap(Vec2 position);
    static void InjectWheel(Vec2 notches);
    static void InjectKey(Key key);
    static void InjectText(std::string_view text);
    /// Ends every touch without a click, as when the window loses focus.
    static void CancelTouches();
    /// Forgets all touches and everything injected.
    static void Reset();
};

}  // namespace corvane::engine
