#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

// What the stand-ins for outside services share.
namespace corvane::platform {

/// On the bus: a service wants its own screen shown above the game.
struct SheetRequest {
    std::string sheet;  ///< a template
    /// By the name of the object that shows it.
    std::map<std::string, std::string> texts{};
    /// The same for the name of a picture of the game's.
    std::map<std::string, std::string> pictures{};
    std::vector<std::string> disabledButtons{};
    /// Gets the name of each button that is tapped; after a closing one, the sheet has gone.
    engine::Action<const std::string&> onAnswer{};
};

/// Runs `action` on a later frame, once so many real seconds have passed, as an answer would.
void AfterLatency(double seconds, engine::Action<> action);

}  // namespace corvane::platform
