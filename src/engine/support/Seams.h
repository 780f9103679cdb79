#pragma once

#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::engine {

/// A static that plugs a part of the game in (a step of the popup chain, a start-up module, a
/// cheat), as its constructor notes it: `zivoduv-check --where` finds it by its name or its kind.
struct SeamPlace {
    std::string kind;       ///< the type of the static, as "AutoPopupStep"
    std::string name;       ///< what it is called, if anything
    std::string_view file;  ///< from the top of the checkout
    int line = 0;
};

void NoteSeam(std::string kind, std::string name, const std::source_location& where);
/// In the order they were noted.
const std::vector<SeamPlace>& Seams();

}  // namespace corvane::engine
