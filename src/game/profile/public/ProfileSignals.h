#pragma once

#include <string>

namespace corvane::profile {

/// The player has stored a new name, which the servers have yet to hear of.
struct PlayerNameChangedSignal {};

/// The avatar looks different, or has another skin to choose from.
struct SkinChangedSignal {};

/// The account login answers with the name that the player registered under, if any.
struct AccountNameQuery {
    std::string name;
};

/// Whether the name being typed can be accepted; if not, `Key` is the text that says why.
struct ConfirmButtonInfoSignal {
    bool Show = false;
    std::string InputTxt;
    std::string Key;
};

}  // namespace corvane::profile
