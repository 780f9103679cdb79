#include "game/core/tutorials/DueTutorials.h"

#include "engine/support/Preferences.h"

namespace corvane::tutorials {
namespace {

// Constant-initialised, so it is there before any static of the tutorials serves it.
ILevelTutorials* answers = nullptr;

}  // namespace

LevelTutorialsServer::LevelTutorialsServer(ILevelTutorials& served) { answers = &served; }

bool IsTaught(std::string_view preference) { return Preferences::GetInt(preference) == 1; }

flow::EventName DuePreLevelTutorial() {
    return answers ? answers->DuePreLevelTutorial() : flow::EventName();
}

void PrepareTutorialLevel(const std::string& restaurantID, unsigned level) {
    if (answers) answers->PrepareTutorialLevel(restaurantID, level);
}

}  // namespace corvane::tutorials
