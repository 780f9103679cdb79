#pragma once

#include <vector>

#include "game/core/states/StateEvent.h"
#include "game/persistence/records/SuperfanData.h"

// What the superfans tell the rest of the game. A request that the services took is
// `SuperfanRequestedSignal` (QuestEligibility.h), the day's allowance `SuperfanQuotaSignal`
// (core's CommonSignals.h).

namespace corvane::clans {

/// Superfans have arrived from clan mates or bots.
struct SendClanHelpReceivedSignal {
    std::vector<persistence::GiftData> superfanData;
};

/// The player sent a clan mate a superfan, and was paid for it.
struct SuperfanHelpSentSignal {
    std::string requestId;
};

/// The services would not take the player's superfan for that request, and say why.
struct SuperfanHelpRefusedSignal {
    std::string requestId;
    std::string reason;
};

/// The events that open the request for superfans, and the player's profile.
inline const flow::Event kOpenSuperfanRequestEvent{"OpenSuperfanRequest"};

}  // namespace corvane::clans
