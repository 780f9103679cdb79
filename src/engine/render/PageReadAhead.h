#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace corvane::engine {

/// The atlas pages that a launch listed on its way to its first screen that takes taps, read again
/// on other threads as the next launch begins, so that its first pictures do not wait for them. A
/// page read ahead that nothing draws soon is let go.
class PageReadAhead {
public:
    /// Starts reading the pages that the last launch remembered.
    static void Start();
    /// Notes a page that this frame's list draws from, until `Remember`.
    static void NoteListed(const std::string& file);
    /// Remembers the pages listed so far, for the next launch, and stops noting them.
    static void Remember();
    /// The picture of a page that was read ahead, waiting for one still on its way.
    static std::optional<Bitmap> Take(const std::string& file, bool isHalved);
    static void Age(float seconds);
};

}  // namespace corvane::engine
