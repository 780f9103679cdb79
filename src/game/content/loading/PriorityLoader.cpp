/*
 * Queues loads by priority level and starts them as the levels above fall idle. `Load` and
 * `LoadUrl` wrap their request in a `Start`; when it ends, `answered` lowers the level's count and
 * runs `StartWhatMay` again.
 */
#include "game/content/loading/PriorityLoader.h"

namespace corvane::content {

void PriorityLoader::Enqueue(AssetDownloadPriority priority, Start start) {
    levels[static_cast<int>(priority)].waiting.push_back(std::move(start));
    StartWhatMay();
}

void PriorityLoader::Load(std::string key, AssetDownloadPriority priority,
                          AssetLoad::Answer answer) {
    Enqueue(priority, [key, answer](Action<> answered) {
        const auto onAnswer = [=](const AddressableLoadAssetResponse& response) {
            answered();
            answer(response);
        };
        AssetLoad::Start(key, onAnswer, true);
    });
}

void PriorityLoader::LoadUrl(std::string url, AssetDownloadPriority priority,
                             ResourceEventhandler answer) {
    Enqueue(priority, [url, answer](Action<> answered) {
        ResourceManager::Me().Load(url, [=](const ResourceEvent& outcome) {
            // The count may drop only once per load, so progress must not reach `answered`.
            if (outcome.event == ResourceLoadEvent::Progress) return;
            answered();
            answer(outcome);
        });
    });
}

void PriorityLoader::StartWhatMay() {
    for (Level& level : levels) {
        const Action<> answered(this, [this, &level] {
            --level.running;
            StartWhatMay();
        });
        // The list is emptied before the loop, so a start that enqueues another load does not
        // change the vector being walked.
        for (const Start& start : std::exchange(level.waiting, {})) {
            ++level.running;
            start(answered);
        }
        // With one High load running and two Low ones waiting, the walk ends here until High is
        // back at 0.
        if (level.running > 0) return;
    }
}

}  // namespace corvane::content
