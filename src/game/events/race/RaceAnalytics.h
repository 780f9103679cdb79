#pragma once

// The race's events for the cloud analytics sink. Rounds and places go out counted from 1.

#include <string>

namespace corvane::race {

class RaceAnalyticsManager {
public:
    // The round's start goes out with a leading blank in its name, as the dashboards know it.
    static constexpr char race_start[] = " race_start";
    static constexpr char race_fin[] = "race_fin";
    static constexpr char level_progress[] = "level_progress";
    static constexpr char gems_sourced[] = "gems_sourced";
    static constexpr char coin_sourced[] = "coin_sourced";
    static constexpr char source[] = "Race";

    void TriggerRaceStartAnalytics(int roundNumber, int playerPos) const;
    void TriggerRaceFinishedAnalytics(int roundNumber, int playerPos, bool hasPlayerWonRace) const;
    void TriggerFuelCansEarned(std::uint32_t fuelCansEarned, int coinsEarned) const;
    /// A sourced event when the first reward that the id holds is coins or gems.
    void SendRewardGainedAnalytics(const std::string& rewardId, int roundNumber,
                                   int playerPos) const;
};

}  // namespace corvane::race
