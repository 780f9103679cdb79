#pragma once

#include <memory>

#include "game/tutorials/sequences/FTUESequenceData.h"

namespace corvane::tutorials {

class FTUESequenceManager;

/// Plays scripted tutorials over the live game, one at a time. Boosters rest while one runs.
///
/// It listens from the start of the game, ahead of whatever might start a sequence in answer to an
/// event: so the first step never hears the event that began it.
class FTUEManager : public SingletonAuto<FTUEManager> {
    COMPONENT(FTUEManager, SceneSingleton<FTUEManager>)

public:
    /// A sequence that is running is dropped, and never completes.
    void ExecuteFTUESequence(const FTUESequenceData& sequence, Action<> onComplete = {});
    /// Drops the running sequence, if any, and gives the game back to the player.
    void StopFTUESequence();

private:
    void OnEnable() override;
    void OnFTUEEvent(const FTUEEventSignal& event);
    void OnCompleteFTUE();

    /// Shared with the calls under way: a run may be ended from inside one of its own actions.
    std::shared_ptr<FTUESequenceManager> ftueSequenceManager;
    Action<> onCompleteFTUE;
};

}  // namespace corvane::tutorials
