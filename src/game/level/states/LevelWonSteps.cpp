// Between a won level and its win screen, each feature that has something to add takes a turn.

#include <map>
#include <string>

#include "engine/support/Boundary.h"
#include "game/flow/public/StateManager.h"
#include "game/flow/public/StepPlaces.h"
#include "game/level/public/LevelWonStep.h"

namespace corvane::level {
namespace {

constexpr char kShowLevelWinEvent[] = "ShowLevelWin";

std::multimap<std::string, const LevelWonStep*, std::less<>>& Steps() {
    static std::multimap<std::string, const LevelWonStep*, std::less<>> steps;
    return steps;
}

const ContentRule everyStepHasAPlace([](ContentReport& report) {
    const auto places = flow::StepPlaces::Of(LevelWonStep::kChain);
    for (const auto& [name, step] : Steps()) {
        const bool isPlaced = std::ranges::count(places, name, &flow::StepPlace::name) != 0;
        report.Require(isPlaced, Format("the step '{0}' after a won level has no place in the "
                                        "chain '{1}'",
                                        name, LevelWonStep::kChain));
    }
});

}  // namespace

LevelWonStep::LevelWonStep(const char* place, Run run) : place(place), run(run) {
    Steps().emplace(place, this);
}

LevelWonStep::~LevelWonStep() {
    std::erase_if(Steps(), [this](const auto& entry) { return entry.second == this; });
}

int LevelWonStep::RunFrom(int done) {
    const auto places = flow::StepPlaces::Of(kChain);
    for (int index = done; index < static_cast<int>(places.size()); ++index) {
        const auto [first, last] = Steps().equal_range(places[index].name);
        for (auto it = first; it != last; ++it) {
            bool isShown = false;
            // A broken feature must not keep the player from the win screen.
            engine::Guard("a step after a won level", [&] { isShown = it->second->run(); });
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
        flow::Raise(kShowLevelWinEvent);
    }

    int done = 0;
    bool isCovered = false;
};
REGISTER(LevelWonStepsStateManager);

}  // namespace corvane::level
