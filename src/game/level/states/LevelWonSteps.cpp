// Between a won level and its win screen, each feature that has something to add takes a turn.

#include "engine/support/Boundary.h"
#include "engine/support/Seams.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/states/StepPlaces.h"
#include "game/level/public/LevelWonStep.h"

namespace corvane::level {
namespace {

const flow::Event kShowLevelWinEvent{"ShowLevelWin"};

flow::StepsOf<LevelWonStep>& Steps() {
    static flow::StepsOf<LevelWonStep> steps(LevelWonStep::kChain);
    return steps;
}

}  // namespace

LevelWonStep::LevelWonStep(const char* place, Run run, std::source_location where)
    : place(place), run(run) {
    Steps().Add(place, this);
    NoteSeam("LevelWonStep", place, where);
}

LevelWonStep::~LevelWonStep() { Steps().Remove(this); }

int LevelWonStep::RunFrom(int done) {
    const auto places = flow::StepPlaces::Of(kChain);
    for (int index = done; index < static_cast<int>(places.size()); ++index) {
        for (const LevelWonStep* step : Steps().At(places[index].name)) {
            bool isShown = false;
            // A broken feature must not keep the player from the win screen.
            engine::Guard("a step after a won level", [&] { isShown = step->run(); });
            if (isShown) return index + 1;
        }
    }
    return static_cast<int>(places.size());
}

/// Gives each place its turn, one at a time, and then opens the win screen.
class LevelWonStepsStateManager : public flow::StateManager {
    COMPONENT(LevelWonStepsStateManager, StateManager)

    void Enter(const flow::StateEvent& event) override {
        StateManager::Enter(event);
        done = 0;
        Next();
    }

    void Pause() override {
        StateManager::Pause();
        isCovered = true;
    }

    void Resume() override {
        StateManager::Resume();
        isCovered = false;
        Next();
    }

    void Next() {
        const auto count = static_cast<int>(flow::StepPlaces::Of(LevelWonStep::kChain).size());
        while (done < count) {
            done = LevelWonStep::RunFrom(done);
            // A step that said it opened a state, and opened none, would leave the player here.
            if (isCovered) return;
            if (done < count) Log::Error("Level", "A step after a won level opened no state");
        }
        flow::Raise(*this, kShowLevelWinEvent);
    }

    int done = 0;
    bool isCovered = false;
};
REGISTER(LevelWonStepsStateManager);

}  // namespace corvane::level
