/*
 * Passes tutorial questions to whichever `ILevelTutorials` is being served, and falls back to an
 * empty event or no action when there is none.
 */
#include "game/core/tutorials/DueTutorials.h"

#include "engine/support/Preferences.h"
#include "game/core/services/ServedBy.h"

namespace corvane::tutorials {
namespace {

ILevelTutorials* Answers() { return core::ServedBy<ILevelTutorials>::Answers(); }

}  // namespace

// Exactly 1 counts as taught, so this does not suit a preference that counts: 2 would read as
// untaught.
bool IsTaught(std::string_view preference) { return Preferences::GetInt(preference) == 1; }

flow::EventName DuePreLevelTutorial() {
    const auto served = Answers();
    return served ? served->DuePreLevelTutorial() : flow::EventName();
}

void PrepareTutorialLevel(const std::string& restaurantID, unsigned level) {
    if (const auto served = Answers()) served->PrepareTutorialLevel(restaurantID, level);
}

}  // namespace corvane::tutorials
