/*
 * Answers which tutorial event, if one, is due before a level. The cases are tried in a fixed
 * order, guided opening levels, new boosters, then the hard level, and the first match wins. It
 * reads progress, preferences and booster stock but writes none of them.
 */
#include "game/core/tutorials/DueTutorials.h"

#include "engine/support/Preferences.h"
#include "game/level/public/BoosterStock.h"
#include "game/level/public/GameBoosterUnlockData.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::tutorials {

namespace {

using level::BoosterTypes;

constexpr unsigned kLastGuidedLevel = 2;
constexpr unsigned kFirstHardLevel = 11;

bool IsBoosterNew(BoosterTypes type) {
    using Stock = level::BoosterStock;
    return level::GameBoosterUnlockData::Get()->IsThisBoosterUnlockLevel(type) &&
           !Stock::IsFTUECompletedForBooster(type) && Stock::IsBoosterAvailable(type);
}

}  // namespace

bool IsTaught(std::string_view preference) { return Preferences::GetInt(preference) == 1; }

flow::StateEvent DuePreLevelTutorial() {
    using Progress = level::LevelProgressManager;
    const unsigned reached = Progress::GetLevel(1, 1);
    // At levels 1 and 2 of the first restaurant the answer is settled here, so no booster is
    // considered even once the play button is taught.
    if (Progress::GetLastUnlockedRestaurant() == 1 && reached <= kLastGuidedLevel) {
        return IsTaught(kPlayButtonPref) ? "" : level::kPlayButtonTutorialEvent;
    }
    // The order is the priority: with InstantCook and PriceDoubler both new, InstantCook is
    // returned.
    for (const auto type :
         {BoosterTypes::InstantCook, BoosterTypes::BurnProof, BoosterTypes::PriceDoubler}) {
        if (IsBoosterNew(type)) return Format("Start{0}Tutorial", type);
    }
    return reached == kFirstHardLevel && !IsTaught(kHardLevelPref) ? "StartHardLevelTutorial" : "";
}

}  // namespace corvane::tutorials
