/*
 * Turns moments of the race into custom analytics signals, fired at once with nothing kept between
 * calls. They all go through one helper that takes an event name, texts and numbers. The texts
 * carry no labels, so their order in each call is part of the event's format.
 */
#include "game/events/race/RaceAnalytics.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/persistence/economy/RewardCatalogue.h"

namespace corvane::race {

namespace {

void FireAnalyticsEvent(const char* eventName, analytics::Texts texts,
                        analytics::Numbers numbers = std::vector<double>{}) {
    Fire(analytics::CustomAWSAnalytics{eventName, std::move(texts), std::move(numbers)});
}

}  // namespace

void RaceAnalyticsManager::TriggerRaceStartAnalytics(int roundNumber, int playerPos) const {
    // The round is the third text here and in the finish event, so the two line up.
    FireAnalyticsEvent(race_start, {std::to_string(playerPos), "", std::to_string(roundNumber)});
}

void RaceAnalyticsManager::TriggerRaceFinishedAnalytics(int roundNumber, int playerPos,
                                                        bool hasPlayerWonRace) const {
    FireAnalyticsEvent(race_fin, {std::to_string(playerPos), hasPlayerWonRace ? "Success" : "Fail",
                                  std::to_string(roundNumber)});
}

void RaceAnalyticsManager::TriggerFuelCansEarned(std::uint32_t fuelCansEarned,
                                                 int coinsEarned) const {
    FireAnalyticsEvent(level_progress, {"", "", std::to_string(fuelCansEarned)}, {coinsEarned});
}

// Only the first reward counts: coins followed by gems send just the coins, and a first reward of
// another kind sends nothing even if gems follow.
void RaceAnalyticsManager::SendRewardGainedAnalytics(const std::string& rewardId, int roundNumber,
                                                     int playerPos) const {
    const std::vector<economy::Reward> rewards = economy::RewardsOf(rewardId);
    if (rewards.empty()) return;
    const economy::Reward& reward = rewards.front();
    const char* name = reward.type == economy::RewardType::GrindCurrency     ? coin_sourced
                       : reward.type == economy::RewardType::PremiumCurrency ? gems_sourced
                                                                             : nullptr;
    if (!name) return;
    FireAnalyticsEvent(name, {source, std::to_string(roundNumber), std::to_string(playerPos)},
                       {reward.Quantity});
}

}  // namespace corvane::race
