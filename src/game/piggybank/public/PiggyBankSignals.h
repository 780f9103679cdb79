#pragma once

#include <string>

// What the piggy bank tells the rest of the game.
namespace corvane::piggybank {

/// A purchase of the bank has been answered; on success its gems are already credited.
struct PiggyBankPurchaseComplete {
    bool purchaseSuccess = false;
};

/// The bank's rest after it expired has begun or ended.
struct PiggyBankCooldownUpdated {};

/// Twice a second while a full bank counts down, and once when it stops.
struct PiggyBankTimerEventSignal {
    std::string TimeRemaining;
    bool TimerEnded = false;
};

/// The countdown was dropped, or has started again.
struct RefreshPiggyBankTimerSignal {
    bool IsTimerRunning = false;
};

}  // namespace corvane::piggybank
