/*
 * Shares one job at a time between the calling thread and a pool of detached threads. `Begin`
 * posts a pointer to the job, wakes helpers and works itself; `Finish` calls the job once more,
 * withdraws it and waits for the threads that joined. The pool's mutex guards its counters, but
 * `begun` has no lock, so one thread must make these calls.
 */
#include "engine/support/Workers.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace corvane::engine {

namespace {

int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    // `hardware_concurrency` may answer 0 when it does not know, hence the 1.
    if (count <= 0) count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const char* jobs = std::getenv("ZIVODUV_JOBS")) {
        // Can only lower the count: 12 on 8 cores stays 8. Text that is no number reads as 0 and
        // is ignored.
        if (const int most = std::atoi(jobs); most > 0) count = std::min(count, most);
    }
    return count;
}

class Pool {
public:
    explicit Pool(int count) {
        // Starts at 1 because the calling thread counts as one: a count of 4 makes 3 threads.
        for (int i = 1; i < count; ++i) std::thread([this] { Serve(); }).detach();
    }

    void Start(const std::function<void()>& work, int helpers) {
        {
            std::lock_guard lock(mutex);
            job = &work;
            invited = helpers;
            ++round;
        }
        if (helpers >= Workers::Count() - 1) {
            started.notify_all();
        } else {
            for (int i = 0; i < helpers; ++i) started.notify_one();
        }
    }

    void Finish(const std::function<void()>& work) {
        work();
        std::unique_lock lock(mutex);
        // When the machine is busy, a worker may get no core until long after the work is shared
        // out: only those that have joined are waited for, and the rest find nothing to do.
        job = nullptr;
        invited = 0;
        finished.wait(lock, [&] { return working == 0; });
    }

private:
    void Serve() {
        for (unsigned seen = 0;;) {
            const std::function<void()>* work;
            {
                std::unique_lock lock(mutex);
                // `seen` keeps a thread from joining the same round twice, and `invited` turns
                // away those beyond the number asked for.
                started.wait(lock, [&] { return round != seen && invited > 0; });
                seen = round;
                work = job;
                if (!work) continue;
                --invited;
                ++working;
            }
            (*work)();
            std::lock_guard lock(mutex);
            if (--working == 0) finished.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable started, finished;
    const std::function<void()>* job = nullptr;
    unsigned round = 0;
    int invited = 0;
    // Threads inside the job now; the job must outlive them.
    int working = 0;
};

}  // namespace

int Workers::Count() {
    static const int count = UsableCores();
    return count;
}

namespace {

Pool& ThePool() {
    // Never destroyed: its threads wait until the process ends.
    static Pool& pool = *new Pool(Workers::Count());
    return pool;
}

/// What `Begin` left to the workers, until `Finish`.
const std::function<void()>* begun = nullptr;

}  // namespace

void Workers::RunEverywhere(const std::function<void()>& work, int pieces) {
    Begin(work, pieces);
    Finish();
}

void Workers::Begin(const std::function<void()>& work, int pieces) {
    // An earlier job still open is ended first, as the pool holds only one.
    Finish();
    begun = &work;
    // 3 pieces on 8 cores wake 2 helpers.
    const int joining = std::min(Count(), pieces);
    if (joining > 1) ThePool().Start(work, joining - 1);
    work();
}

void Workers::Finish() {
    const std::function<void()>* work = std::exchange(begun, nullptr);
    if (work && Count() > 1) ThePool().Finish(*work);
}

}  // namespace corvane::engine
