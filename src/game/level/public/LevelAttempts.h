#pragma once

namespace corvane::level {

/// The number, from 1, that the next attempt at this level will have among those made online.
unsigned OnlineAttemptNumber(unsigned world, unsigned restaurant, unsigned level);

}  // namespace corvane::level
