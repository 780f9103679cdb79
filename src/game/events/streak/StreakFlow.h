#pragma once

#include "game/core/states/StateEvent.h"

// The events that lead through the win streak's screens, and where its screens come from.

namespace corvane::streak {

inline const flow::Event kOpenStreakEvent{"OpenStreakEvent"};
inline const flow::Event kOpenStreakMilestone{"OpenStreakMilestone"};
inline const flow::Event kOpenStreakRestore{"OpenStreakRestore"};
inline const flow::State kStreakEventState{"StreakEvent"};
/// The content bundle of the streak's screens.
inline constexpr char kSELabel[] = "SSE";
inline constexpr char kStreakTitleKey[] = "ServeStreakTitle";

/// From start-up on, the pre-level screen is offered the streak's toast.
void OfferProgressToast();

}  // namespace corvane::streak
