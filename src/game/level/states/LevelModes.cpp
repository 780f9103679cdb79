/*
 * Keeps the mode being played and answers what depends on it: the level that the mode supplies,
 * the rules it follows, and the status signal that names it. Level sources enlist in one shared
 * list as they are constructed and leave it as they are destroyed, and a lookup walks that list
 * for the current mode.
 */
#include "game/core/level/LevelMode.h"
#include "game/level/states/LevelStatusReport.h"
#include "game/persistence/level/LevelProgressManager.h"

#include <algorithm>
#include <vector>

namespace corvane::level {
namespace {

LevelMode currentMode = LevelMode::Normal;

// Built on the first call, so a source that is a static object in another file can enlist before
// this file's own statics are set up.
std::vector<const ModeLevelSource*>& Sources() {
    static std::vector<const ModeLevelSource*> sources;
    return sources;
}

}  // namespace

REGISTER(LevelModeRules);

LevelMode CurrentLevelMode() { return currentMode; }

void SetLevelMode(LevelMode mode) { currentMode = mode; }

ModeLevelSource::ModeLevelSource(LevelMode mode, Get get) : mode(mode), get(get) {
    Sources().push_back(this);
}

ModeLevelSource::~ModeLevelSource() { std::erase(Sources(), this); }

const LevelData* ModeLevelSource::Current() {
    for (const ModeLevelSource* source : Sources()) {
        if (source->mode != currentMode) continue;
        // A source may answer null, and the next one of the same mode is then asked, so the order
        // of enlisting decides between two that both have a level.
        if (const LevelData* level = source->get()) return level;
    }
    return nullptr;
}

void ReportLevelStatus(GameLevelStatus status, bool gaveUp) {
    Fire(UpdateLevelStatusSignal{
        status, gaveUp, currentMode, LevelProgressManager::GetCurrentWorld(),
        LevelProgressManager::GetCurrentRestaurant(), LevelProgressManager::GetLevel()});
}

Ref<LevelModeRules> LevelModeRules::Of(LevelMode mode) {
    for (const auto& rules : Resources::LoadAll<LevelModeRules>()) {
        if (rules->mode == mode) return rules;
    }
    // A mode without rules of its own gets this default set, created once and shared by later
    // calls.
    static Ref<LevelModeRules> story = Resources::Create<LevelModeRules>("StoryLevelMode");
    return story;
}

void LevelModeRules::Check(ContentReport& report) {
    const auto all = Resources::LoadAll<LevelModeRules>();
    // The count includes this asset itself, so 1 means unique. With two assets for a mode, `Of`
    // would return whichever is loaded first.
    const auto sameMode =
        std::ranges::count_if(all, [this](const auto& rules) { return rules->mode == mode; });
    report.Require(sameMode == 1, Format("the mode {0} has more than one set of rules", mode));
}

}  // namespace corvane::level
