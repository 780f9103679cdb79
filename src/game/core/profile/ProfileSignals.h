#pragma once

#include <string>

#include "game/core/Core.h"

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

/// Whether the player's name and profile frame are golden, and the key of a player's custom info
/// that holds until when another player's are; the feature that gives the golden frame answers.
struct GoldenFrameQuery {
    bool isGolden = false;
    std::string playerInfoKey;
};
inline bool IsFrameGolden() { return Fire(GoldenFrameQuery{}).isGolden; }

}  // namespace corvane::profile
