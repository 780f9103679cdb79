#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Callback.h"

namespace corvane::worldmap {

ENUM(FeatureType, None, PiggyBank, Clans, StalkerStreak, Cookathon, PlayerRoom, KVR, BattlePass,
     Common, RaceEvent, MergeEvent);

/// `Common` always is; a feature without a check never is.
bool IsFeatureUnlocked(FeatureType feature);
/// As a static in a feature's own .cpp, says when that feature is unlocked.
struct FeatureUnlockCheck {
    FeatureUnlockCheck(FeatureType feature, bool (*isUnlocked)());
};

/// Asks the map to celebrate a feature that has just opened.
struct ShowFeatureUnlockAnimation {
    FeatureType featureType = FeatureType::None;
    engine::Action<> onComplete{};
};

}  // namespace corvane::worldmap
