#pragma once

#include <cstdint>

#include "engine/support/DateTime.h"
#include "game/core/states/StateEvent.h"

namespace corvane::economy {

inline const flow::Event kOpenTabletEvent{"OpenTablet"};

/// A level is about to start or was given up: what it had earned is dropped.
struct ResetSubscriberCount {};
/// What a finished level earned.
struct SubscriberCountUpdated {
    unsigned subsAddedCount = 0;
};
/// A milestone's reward has been claimed.
struct UpdateSubscriberHUDUI {};
/// A multiplier has begun or ended.
struct RefreshSubscriberUISignal {};
/// Twice a second while a multiplier runs, and once at its end.
struct SubscriberMultiplierTimerSignal {
    engine::TimeSpan remainingTime{};
    bool timerEnded = false;
};

/// What giving the running level up would cost in followers; 0 outside a level.
unsigned FollowersAtStake();
/// The player's followers now: what a clan's minimum is checked against.
std::uint64_t FollowerCount();

}  // namespace corvane::economy
