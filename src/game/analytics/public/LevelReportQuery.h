#pragma once

#include "game/analytics/public/ZAVEventsManager.h"

namespace corvane::analytics {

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
