/*
 * Answers from the stored records at each call, so a new age or ads setting counts at once.
 */
#include "game/ui/public/PlayerAge.h"

#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/records/Settings.h"

namespace corvane::ui {

bool IsChild() { return persistence::profileRecord->playerAge < kUnderAgeThreshold; }

bool IsUnderAgeForAds() { return IsChild() || !persistence::settingsRecord->personalisedAdsStatus; }

}  // namespace corvane::ui
