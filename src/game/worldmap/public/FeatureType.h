#pragma once

#include "engine/reflect/Enum.h"
#include "engine/scene/Callback.h"

namespace corvane::worldmap {

ENUM(FeatureType, None, PiggyBank, Clans, StalkerStreak, Cookathon, PlayerRoom, KVR, BattlePass,
     Common, RaceEvent, MergeEvent);

/// Asks the map to celebrate a feature that has just opened.
struct ShowFeatureUnlockAnimation {
    FeatureType featureType = FeatureType::None;
    engine::Action<> onComplete{};
};

}  // namespace corvane::worldmap
