#pragma once

// The events that lead through the race's screens.

namespace corvane::race {

inline constexpr char kOpenRaceEvent[] = "OpenRace";
inline constexpr char kTeachRaceEvent[] = "TeachRace";
inline constexpr char kRaceStartEvent[] = "OpenRaceStart";
inline constexpr char kRaceMainEvent[] = "OpenRaceMain";
inline constexpr char kRaceInfoEvent[] = "OpenRaceInfo";
inline constexpr char kRaceEndEvent[] = "OpenRaceEnd";
inline constexpr char kRaceGiveRewardEvent[] = "RaceGiveReward";
inline constexpr char kRaceRoundLostEvent[] = "OpenRaceRoundLost";
inline constexpr char kRaceMainState[] = "RaceMain";
/// The race also opens from the race's card on the pre-level screen.
inline constexpr char kPreLevelState[] = "PreLevel";

}  // namespace corvane::race
