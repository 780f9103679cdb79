#pragma once

#include <functional>

namespace corvane::engine {

/// Threads that wait, started once, for work that the game's thread shares out and waits for.
/// There are as many as the cores that the process may use, or ZIVODUV_JOBS if that is fewer.
class Workers {
public:
    /// The threads that take part in `RunEverywhere`, the calling one included.
    static int Count();
    /// Runs `work` once on each of them, the calling thread included, and returns when all have
    /// finished. `work` shares the job out itself, through an atomic counter say.
    static void RunEverywhere(const std::function<void()>& work);
};

}  // namespace corvane::engine
