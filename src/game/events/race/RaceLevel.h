#pragma once

#include "game/events/race/RaceRecords.h"
#include "game/level/public/LevelStatus.h"

namespace corvane::race {

/// "st", "nd", "rd" or "th" for a number in English.
std::string GetOrdinalSuffix(int number);
/// The number as an ordinal in the player's language: "3rd".
std::string Ordinal(int number);

/// The fuel that the next won level will add: set as the pre-level screen opens, and again
/// after a loss, for the next attempt; credited on a win.
class RaceFuelTracker : public Singleton<RaceFuelTracker> {
public:
    RaceFuelTracker();

    void TrackFuel();
    std::uint32_t GetFuelToAdd() const { return fuelToAdd; }
    /// The online attempt that the fuel was tracked for, from 1.
    int AttemptNumber() const { return attemptNumber; }
    void ResetTrackedFuelCount() { fuelToAdd = 0; }

private:
    void OnLevelStatus(const level::UpdateLevelStatusSignal& status);

    std::uint32_t fuelToAdd = 0;
    int attemptNumber = 1;
};

/// From start-up on, the pre-level screen is offered the race's toast.
void OfferProgressToast();

}  // namespace corvane::race
