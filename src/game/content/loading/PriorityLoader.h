#pragma once

#include <array>

#include "game/content/loading/AssetLoad.h"
#include "game/content/web/ResourceManager.h"

namespace corvane::content {

ENUM(AssetDownloadPriority, High, Medium, Low);

/// Holds a load back for as long as loads of a higher priority are outstanding.
class PriorityLoader : public Singleton<PriorityLoader> {
public:
    /// An asset by key; it is released after the answer.
    void Load(std::string key, AssetDownloadPriority priority, AssetLoad::Answer answer);
    /// A resource of the `ResourceManager`. Only its outcome is passed on, not its progress.
    void LoadUrl(std::string url, AssetDownloadPriority priority, ResourceEventhandler answer);

private:
    /// Starts a load, which calls `answered` once when it is over.
    using Start = Action<Action<> /*answered*/>;

    struct Level {
        std::vector<Start> waiting;
        int running = 0;
    };

    void Enqueue(AssetDownloadPriority priority, Start start);
    void StartWhatMay();

    std::array<Level, 3> levels;
};

}  // namespace corvane::content
