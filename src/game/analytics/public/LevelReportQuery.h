#pragma once

#include "game/analytics/public/ZAVEventsManager.h"

namespace corvane::analytics {

/// What each outlet calls one way for a level to end.
struct Ending {
    bool isWon;
    const char* cloud;
    const char* firebase;
};
inline constexpr Ending kWon{true, "success", "Won"};
inline constexpr Ending kLost{false, "fail", "Lost"};
inline constexpr Ending kAbandoned{false, "abandoned", "Abandoned"};

/// Fired when a level's end is reported, for other features to fill in what they add to it.
struct LevelReportQuery {
    bool isWon = false;

    unsigned subsCount = 0;  ///< the followers gained in this level
    unsigned subsToDeduct = 0;
    std::uint64_t subscriberCount = 0;
    /// For the events service: "bp_currency", "race_balance" and the like.
    EventProperties properties;
};

}  // namespace corvane::analytics
