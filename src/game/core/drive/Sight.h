#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace corvane::drive {

/// What a player sees. A name is an object's, or "outer/inner" for one inside another.
class Sight {
public:
    /// The active objects of this name, visible or not.
    static std::vector<Ref<GameObject>> Named(std::string_view name);
    /// Whether something is drawn on the screen at or below the object.
    static bool IsVisible(AnyObject object);
    /// Whether an object of this name is visible, or a `Probe` knows the name to hold.
    static bool Shows(std::string_view name);
    /// Whether a visible text contains this one, tags aside.
    static bool ShowsText(std::string_view text);
    /// What is drawn over a visible object of this name, as its path: the first thing outside it,
    /// drawn after it, whose rectangle meets one of its own. Empty when none is.
    static std::string CoverOf(std::string_view name);
    /// Where a tap would reach an object of this name, if anywhere.
    static std::optional<Vec2> TapPoint(std::string_view name);
    /// All that is visible as an outline, with names, texts and rectangles in screen pixels.
    static std::string Tree();

    /// As a static, gives `expect` and `until` more names, such as those of active states.
    struct Probe {
        explicit Probe(bool (*holds)(std::string_view name));
    };
};

/// `FindObjectsOfType<T>()`, looked for again only once the scenes' tree, or what is active or
/// enabled in it, has changed: the driver asks in every frame.
template <class T>
const std::vector<Ref<T>>& ObjectsOfType() {
    static std::vector<Ref<T>> found;
    static std::optional<std::uint64_t> version;
    if (version != Scenes::StructureVersion()) {
        found = FindObjectsOfType<T>();
        version = Scenes::StructureVersion();
    }
    return found;
}

}  // namespace corvane::drive
