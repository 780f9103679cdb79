#pragma once

#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/states/StateManager.h"

namespace corvane::level {

/// The state in which a level is played. Clock, input, boosters and animations run while it is on
/// top, and it watches for whatever ends the level.
class GameplayStateManager : public flow::StateManager {
    COMPONENT(GameplayStateManager, StateManager, levelScoreData)

public:
    void Enter(const flow::StateEvent& event) override;
    void Pause() override;
    void Resume() override;
    void Exit() override;

    /// These end the level at once, for testing by hand.
    void WinLevel();
    void LoseLevel();
    /// True from one of those two until the result is known.
    static inline bool usingDebugButton = false;

protected:
    void OnEnable() override;
    /// Starts, or stops, the clock and the player's hands.
    virtual void SetPlaying(bool value);
    void GameEnd();

    Ref<LevelScoreDataSO> levelScoreData;

private:
    void OnCustomerGone();
    static void ReportStart();

    bool isPlaying = false;
};

}  // namespace corvane::level
