#pragma once

#include <functional>

namespace corvane::engine {

/// Threads that wait, started once, for work that the game's thread shares out and waits for.
/// There are as many as the cores that the process may use, or ZIVODUV_JOBS if that is fewer.
/// Only as many are asked to join as there are cores that other programs leave free: a worker on
/// a core that another program keeps busy gets it only in turns, and the work it holds waits.
class Workers {
public:
    /// The threads that may take part in `RunEverywhere`, the calling one included.
    static int Count();
    /// Of those, how many are asked to join now.
    static int Joining();
    /// How many threads to ask, the calling one included, on cores of which `othersBusy` (in
    /// cores' worth of time) went to other programs. For tests.
    static int JoiningFor(int count, double othersBusy);
    /// Runs `work` on the calling thread and at most once on each worker that joins before the
    /// calling thread is done with it, and returns when all that joined have finished. `work`
    /// shares the job out itself, through an atomic counter say, so that the calling thread alone
    /// would do it all. `pieces` says into how many the job is cut: no more threads are asked.
    static void RunEverywhere(const std::function<void()>& work, int pieces = kAnyNumber);

    static constexpr int kAnyNumber = 1 << 30;
};

}  // namespace corvane::engine
