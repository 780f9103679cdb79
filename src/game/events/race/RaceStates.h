#pragma once

#include "engine/Engine.h"

namespace corvane::race {

/// The reward screen's Continue: the round's reward is claimed, marked and the next round set
/// up, as one; then the rewards popup. The screen is the one tapped.
void ClaimRoundReward(const Component& screen);
/// The main screen's Play: the newest restaurant's next level, or the lives popup.
void PlayFromRace(const Component& screen);

}  // namespace corvane::race
