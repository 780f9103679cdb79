#pragma once

// The moments of a merge level that stay between the level, its customers and its screens.

#include <string>

#include "game/events/merge/level/MergeLevel.h"

namespace corvane::merge {

/// A level was won: the tokens it earned and the customers served in full.
struct LevelFinishSignal {
    int LevelNo = 0;
    long long EarnedToken = 0;
    int CustomerFullyServedCount = 0;
};
struct LevelFailSignal {
    int LevelNo = 0;
    long long EarnedToken = 0;
    int CustomerFullyServedCount = 0;
    int TotalCustomer = 0;
};
/// The level would be lost, but a revive may be bought: the board stays as it is.
struct DontDestroyGamePlaySignal {
    long long tokenEarned = 0;
    int customerLostCount = 0;
};
/// A revive was bought: the waiting customers' patience fills and more customers will come.
struct RefillPatientMeterAndAddCustomerSignal {};
struct LevelResumeSignal {};
/// Back to the hub; the quit from the pause popup is the one reported.
struct QuitSignal {
    bool shouldTrackAnalytics = false;
};

struct CustomerSpawnTimeStartedSignal {};
struct CustomerSpawnTimeStoppedSignal {};
/// A customer left without all it wanted.
struct CustomerFailedSignal {};
/// The last dish of an order was served; the tokens fly to the HUD when `IsTokenFlyBy`.
struct CustomerFullyServedSignal {
    int Slot = 0;
    int CustomerId = 0;
    int Token = 0;
    bool IsTokenFlyBy = false;
};
struct PatientMeeterOverSignal {
    int CustomerId = 0;
};

}  // namespace corvane::merge
