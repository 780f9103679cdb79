#pragma once

namespace corvane::profile {

/// The player has stored a new name, which the servers have yet to hear of.
struct PlayerNameChangedSignal {};

}  // namespace corvane::profile
