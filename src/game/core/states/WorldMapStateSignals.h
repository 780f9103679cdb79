#pragma once

#include <string>

namespace corvane::flow {

/// The map became the top state, coming from elsewhere.
struct WorldMapStateEnteredSignal {};
/// What was stacked over the map has closed.
struct WorldMapResumedSignal {};
/// Something was stacked over the map.
struct WorldMapPausedSignal {};
/// A pass of the popup chain begins.
struct EnteredWorldMapSignal {};
/// Asks for another pass, after something shown outside the state machine has closed.
struct ContinueWithAutopopup {};

/// The map is loading again for the player who logged in from the settings.
struct LoginSuccessFromSettings {};

/// The map's HUD slides in, and out.
struct HudIntroSignal {};
struct HudOutroSignal {};

/// Where the player is, as analytics names it.
struct CurrentOpenState {
    std::string state;
};
struct OnEnterWorldMapState {
    std::string state;
};

}  // namespace corvane::flow
