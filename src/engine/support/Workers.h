#pragma once

#include <functional>

namespace corvane::engine {

/// Threads that wait, started once, for work that the game's thread shares out and waits for.
/// There are as many as the cores that the process may use, or ZIVODUV_JOBS if that is fewer.
class Workers {
public:
    /// The threads that may take part in `RunEverywhere`, the calling one included.
    static int Count();
    /// Runs `work` on the calling thread and at most once on each worker that joins before the
    /// calling thread is done with it, and returns when all that joined have finished. `work`
    /// shares the job out itself, through an atomic counter say, so that the calling thread alone
    /// would do it all. `pieces` says into how many the job is cut: no more threads are woken.
    static void RunEverywhere(const std::function<void()>& work, int pieces = kAnyNumber);
    /// Like `RunEverywhere`, but returns as soon as the calling thread finds nothing more to take,
    /// leaving the pieces that workers are still at: a worker that the system holds up holds up
    /// no one, and the calling thread may sleep meanwhile. `Finish` must follow before anything
    /// that the work reads changes or goes, and `work` must live until then.
    static void Begin(const std::function<void()>& work, int pieces = kAnyNumber);
    /// Returns when all of the work that `Begin` shared out is done.
    static void Finish();

    static constexpr int kAnyNumber = 1 << 30;
};

}  // namespace corvane::engine
