#pragma once

#include "game/core/states/StateEvent.h"

// The events that lead through the race's screens.

namespace corvane::race {

inline const flow::Event kOpenRaceEvent{"OpenRace"};
inline const flow::Event kTeachRaceEvent{"TeachRace"};
inline const flow::Event kRaceMainEvent{"OpenRaceMain"};
inline const flow::Event kRaceInfoEvent{"OpenRaceInfo"};
inline const flow::Event kRaceEndEvent{"OpenRaceEnd"};
inline const flow::Event kRaceGiveRewardEvent{"RaceGiveReward"};
inline const flow::Event kRaceRoundLostEvent{"OpenRaceRoundLost"};
inline const flow::State kRaceMainState{"RaceMain"};
/// The race also opens from the race's card on the pre-level screen.
inline const flow::State kPreLevelState{"PreLevel"};

}  // namespace corvane::race
