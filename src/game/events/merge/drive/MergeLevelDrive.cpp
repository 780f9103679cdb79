// The merge event's levels in the driver: which level the hub plays next.

#include "game/core/drive/Command.h"
#include "game/core/drive/Driver.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"

namespace corvane::drive {

namespace {

/// "merge level N": the hub's next level is N, as if those before it were won, lessons and all.
void SetLevel(Driver&, const Arguments& arguments) {
    auto& adapter = merge::MergeEventAdapter::Me();
    merge::MergeEvent* current = adapter.CurrentEvent();
    if (!current) throw Failure("no merge event runs");
    const int level = static_cast<int>(arguments.Number(0));
    current->UpdateLevelFinished(level);
    if (level > 1) {
        const merge::EventCoreData* data = merge::ResourcesManager::Me().Data();
        std::size_t steps = 0;
        for (const auto& lesson : data ? data->levelFtue : std::vector<merge::LevelFtueInfo>{}) {
            steps = std::max(steps, lesson.ftueSteps.size());
        }
        adapter.EventData().completedGPFtueStepId = static_cast<std::uint8_t>(steps);
        adapter.EventData().isFtueRunning = false;
    }
    adapter.SaveProgression(false);
}

const Command commands[] = {{"merge level", SetLevel}};

}  // namespace

}  // namespace corvane::drive
