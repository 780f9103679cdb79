#pragma once

namespace corvane::race {

/// The reward screen's Continue: the round's reward is claimed, marked and the next round set
/// up, as one; then the rewards popup.
void ClaimRoundReward();
/// The main screen's Play: the newest restaurant's next level, or the lives popup.
void PlayFromRace();

}  // namespace corvane::race
