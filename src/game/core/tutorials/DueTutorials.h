#pragma once

#include "game/core/states/StateEvent.h"

namespace corvane::tutorials {

/// A story scene, told over whatever shows.
inline const flow::State kNarrativeState{"Narrative"};

// The preferences that keep a tutorial from coming again. Levels and boosters have their own.
inline constexpr char kPlayButtonPref[] = "FTUEPlayButton";
inline constexpr char kContinuePref[] = "FTUEContinue";
inline constexpr char kUpgradeMartPref[] = "FTUEUpgradeMart";
inline constexpr char kHardLevelPref[] = "HardLevelFtueKey";
inline constexpr char kBurntFoodPref[] = "BurntFoodFTUE";
inline constexpr char kTrashFoodPref[] = "TrashFoodFTUE";
inline constexpr char kTrashPlatePref[] = "TrashPlateFoodFTUE";
/// This one counts: the loyal customer is explained a few times.
inline constexpr char kLoyalCustomerCountPref[] = "LoyalCustomerFTUECount";
inline constexpr int kMaxLoyalCustomerCount = 4;

bool IsTaught(std::string_view preference);

/// The event of the tutorial that the pre-level screen opens with; empty if there is none.
flow::EventName DuePreLevelTutorial();

/// Decides whether the level that is being loaded opens with a scripted tutorial.
void PrepareTutorialLevel(const std::string& restaurantID, unsigned level);

/// How the tutorials answer the two functions above, each as the function of its name.
class ILevelTutorials {
public:
    virtual ~ILevelTutorials() = default;

    virtual flow::EventName DuePreLevelTutorial() = 0;
    virtual void PrepareTutorialLevel(const std::string& restaurantID, unsigned level) = 0;
};

}  // namespace corvane::tutorials
