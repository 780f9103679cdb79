/*
 * Serves the level's questions about tutorials through ILevelTutorials. A static object is
 * registered as the service when the program starts. Asked for the due tutorial, it tries the
 * guided levels, the boosters and the hard level in turn and returns the first match, or an empty
 * name. Preparing a tutorial level is passed straight on to the sequence data.
 */
#include "game/core/tutorials/DueTutorials.h"

#include "game/core/services/ServedBy.h"
#include "game/level/public/BoosterStock.h"
#include "game/level/public/GameBoosterUnlockData.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/tutorials/sequences/FTUELevelDataManager.h"

namespace corvane::tutorials {

namespace {

using level::BoosterTypes;

constexpr unsigned kLastGuidedLevel = 2;
constexpr unsigned kFirstHardLevel = 11;

const flow::Event kHardLevelLesson{"StartHardLevelTutorial"};
const flow::Event kInstantCookLesson{"StartInstantCookTutorial"};
const flow::Event kBurnProofLesson{"StartBurnProofTutorial"};
const flow::Event kPriceDoublerLesson{"StartPriceDoublerTutorial"};

/// The lesson of each booster, in the order they are offered.
struct BoosterLesson {
    BoosterTypes type;
    // A reference, so the event must live as long as the table; the constants above do.
    const flow::Event& lesson;
};
const BoosterLesson kBoosterLessons[] = {
    {BoosterTypes::InstantCook, kInstantCookLesson},
    {BoosterTypes::BurnProof, kBurnProofLesson},
    {BoosterTypes::PriceDoubler, kPriceDoublerLesson},
};

bool IsBoosterNew(BoosterTypes type) {
    using Stock = level::BoosterStock;
    // The booster must unlock at this level, be untaught and be in stock; failing one, the search
    // goes on to the next booster.
    return level::GameBoosterUnlockData::Get()->IsThisBoosterUnlockLevel(type) &&
           !Stock::IsFTUECompletedForBooster(type) && Stock::IsBoosterAvailable(type);
}

/// The tutorials' answers to the level's questions of them.
class LevelTutorials final : public ILevelTutorials {
public:
    flow::EventName DuePreLevelTutorial() override;
    void PrepareTutorialLevel(const std::string& restaurantID, unsigned level) override {
        FTUELevelDataManager::Get()->PrepareLevel(restaurantID, level);
    }
};

LevelTutorials answers;
// Declared after the object it registers, since statics in one file are built in order.
const core::ServedBy<ILevelTutorials> served(answers);

}  // namespace

flow::EventName LevelTutorials::DuePreLevelTutorial() {
    using Progress = level::LevelProgressManager;
    const unsigned reached = Progress::GetLevel(1, 1);
    if (Progress::GetLastUnlockedRestaurant() == 1 && reached <= kLastGuidedLevel) {
        if (IsTaught(kPlayButtonPref)) return {};
        return level::kPlayButtonTutorialEvent;
    }
    for (const auto& [type, lesson] : kBoosterLessons) {
        if (IsBoosterNew(type)) return lesson;
    }
    // An exact match: a player who has reached level 12 is no longer offered this lesson.
    if (reached == kFirstHardLevel && !IsTaught(kHardLevelPref)) return kHardLevelLesson;
    return {};
}

}  // namespace corvane::tutorials
