#pragma once

#include <vector>

#include "game/persistence/records/SuperfanData.h"

// What the superfans tell the rest of the game.

namespace corvane::clans {

/// The services took the player's request for superfans.
struct SuperfanRequestedSignal {};

/// The player's daily help for clan mates is used up (false), or open again (true).
struct SuperfanQuotaSignal {
    bool canSendHelp = true;
};

/// Superfans have arrived from clan mates or bots.
struct SendClanHelpReceivedSignal {
    std::vector<persistence::GiftData> superfanData;
};

/// The player sent a clan mate a superfan, and was paid for it.
struct SuperfanHelpSentSignal {
    std::string requestId;
};

/// The events that open the request for superfans, and the player's profile.
inline constexpr char kOpenSuperfanRequestEvent[] = "OpenSuperfanRequest";
inline constexpr char kOpenPlayerProfileEvent[] = "OpenPlayerProfile";

}  // namespace corvane::clans
