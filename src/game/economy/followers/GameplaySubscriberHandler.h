#pragma once

#include "game/core/Core.h"

namespace corvane::economy {

/// The followers of one level. Its start takes a stake and its served customers earn more; a win
/// pays both, and anything else keeps the stake.
class GameplaySubscriberHandler : public Singleton<GameplaySubscriberHandler> {
public:
    GameplaySubscriberHandler();

    /// What giving the running level up would cost.
    unsigned SubsAtStake() const { return gameplayStarted ? subsCount + subsDeductedInitially : 0; }
    std::uint64_t SubsBeforeGameplay() const { return subsBeforeGameplay; }
    /// Whether the followers were unlocked when the latest level began.
    bool DidLevelCount() const { return didLevelCount; }
    /// The current level's stake, even if the player has fewer.
    static unsigned GetSubCountToDeduct();

private:
    void OnGameplayStart();
    void OnLevelResult(bool isWon);

    std::uint64_t subsBeforeGameplay = 0;
    unsigned subsCount = 0;
    unsigned subsDeductedInitially = 0;
    bool gameplayStarted = false;
    bool didLevelCount = false;
};

}  // namespace corvane::economy
