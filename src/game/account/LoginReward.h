#pragma once

namespace corvane::account {

/// Shows and grants the one-time reward for logging in with an account; false if none is due.
bool TryGiveLoginReward();

}  // namespace corvane::account
