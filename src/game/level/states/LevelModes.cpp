#include "game/level/progress/LevelProgressManager.h"
#include "game/level/public/LevelMode.h"
#include "game/level/states/LevelStatusReport.h"

#include <algorithm>

namespace corvane::level {
namespace {

LevelMode currentMode = LevelMode::Normal;

}  // namespace

REGISTER(LevelModeRules);

LevelMode CurrentLevelMode() { return currentMode; }

void SetLevelMode(LevelMode mode) { currentMode = mode; }

void ReportLevelStatus(GameLevelStatus status, bool gaveUp) {
    Fire(UpdateLevelStatusSignal{
        status, gaveUp, currentMode, LevelProgressManager::GetCurrentWorld(),
        LevelProgressManager::GetCurrentRestaurant(), LevelProgressManager::GetLevel()});
}

Ref<LevelModeRules> LevelModeRules::Of(LevelMode mode) {
    for (const auto& rules : Resources::LoadAll<LevelModeRules>()) {
        if (rules->mode == mode) return rules;
    }
    static Ref<LevelModeRules> story = Resources::Create<LevelModeRules>("StoryLevelMode");
    return story;
}

void LevelModeRules::Check(ContentReport& report) {
    const auto all = Resources::LoadAll<LevelModeRules>();
    const auto sameMode =
        std::ranges::count_if(all, [this](const auto& rules) { return rules->mode == mode; });
    report.Require(sameMode == 1, Format("the mode {0} has more than one set of rules", mode));
}

}  // namespace corvane::level
