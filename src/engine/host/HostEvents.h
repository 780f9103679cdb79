#pragma once

#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/support/Geometry.h"

namespace corvane::engine {

/// What the player does to the window, as it arrives between frames. Points are in screen space.
struct HostEvents {
    enum class Touch { Down, Move, Up, Cancel };
    enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, DeveloperTools };

    static HostEvents& Get();

    /// The mouse is finger 0, and moves only while it is down.
    Event<int, Touch, Vec2> touched;
    /// Where, and by how many notches; positive is away from the player.
    Event<Vec2, float> scrolled;
    Event<Key> keyPressed;
    Event<std::string_view> typed;
};

}  // namespace corvane::engine
