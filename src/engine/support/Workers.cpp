#include "engine/support/Workers.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace corvane::engine {

namespace {

int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 0;
    if (count <= 0) count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (const char* jobs = std::getenv("ZIVODUV_JOBS")) {
        if (const int most = std::atoi(jobs); most > 0) count = std::min(count, most);
    }
    return count;
}

/// What the cores that the process may use have done since the last look, from the system's
/// counts in ticks: the time that went to other programs, in cores' worth.
class CoreWatch {
public:
    CoreWatch() {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) return;
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &set)) cores.push_back(core);
        }
        Look();
    }

    /// Nothing until enough time has passed for a fair judgement.
    std::optional<double> OthersBusy() {
        const auto before = last;
        const long ownBefore = ownTicks;
        if (!Look()) return std::nullopt;
        long busy = 0, total = 0;
        for (std::size_t i = 0; i < cores.size(); ++i) {
            busy += last[i].busy - before[i].busy;
            total += last[i].total - before[i].total;
        }
        const double perCore = static_cast<double>(total) / static_cast<double>(cores.size());
        if (perCore < kFewestTicks) {
            last = before;
            ownTicks = ownBefore;
            return std::nullopt;
        }
        const long others = std::max(0L, busy - (ownTicks - ownBefore));
        return static_cast<double>(others) / perCore;
    }

private:
    struct Ticks {
        long busy = 0, total = 0;
    };
    /// A quarter of a second at the usual hundred ticks a second.
    static constexpr double kFewestTicks = 25;

    bool Look() {
        std::ifstream stat("/proc/stat");
        std::vector<Ticks> now(cores.size());
        std::size_t found = 0;
        for (std::string line; std::getline(stat, line);) {
            // The first line adds up all cores: "cpu " with no number.
            int core = -1;
            if (line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[3])) ||
                std::sscanf(line.c_str(), "cpu%d", &core) != 1) {
                continue;
            }
            const auto slot = std::ranges::find(cores, core);
            if (slot == cores.end()) continue;
            std::istringstream fields(line.substr(line.find(' ')));
            long value = 0;
            Ticks& ticks = now[static_cast<std::size_t>(slot - cores.begin())];
            // user nice system idle iowait irq softirq steal: idle and iowait are idle.
            for (int field = 0; field < 8 && fields >> value; ++field) {
                ticks.total += value;
                if (field != 3 && field != 4) ticks.busy += value;
            }
            ++found;
        }
        std::ifstream self("/proc/self/stat");
        std::string text((std::istreambuf_iterator<char>(self)), std::istreambuf_iterator<char>());
        const std::size_t end = text.rfind(')');
        long user = 0, system = 0;
        if (found != cores.size() || end == std::string::npos ||
            std::sscanf(text.c_str() + end + 1,
                        " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &user,
                        &system) != 2) {
            return false;
        }
        last = std::move(now);
        ownTicks = user + system;
        return true;
    }

    std::vector<int> cores;
    std::vector<Ticks> last;
    long ownTicks = 0;
};

class Pool {
public:
    explicit Pool(int count) {
        for (int i = 1; i < count; ++i) std::thread([this] { Serve(); }).detach();
    }

    void Run(const std::function<void()>& work, int helpers) {
        {
            std::lock_guard lock(mutex);
            job = &work;
            invited = helpers;
            ++round;
        }
        for (int i = 0; i < helpers; ++i) started.notify_one();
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
                started.wait(lock, [&] { return invited > 0 && job && round != seen; });
                seen = round;
                --invited;
                work = job;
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
    int working = 0;
};

/// How often, in rounds, the cores are looked at again: some ten times a second in frames.
constexpr int kRoundsBetweenLooks = 6;

}  // namespace

int Workers::Count() {
    static const int count = UsableCores();
    return count;
}

int Workers::JoiningFor(int count, double othersBusy) {
    const int free = static_cast<int>(std::lround(static_cast<double>(count) - othersBusy));
    return std::clamp(free, 1, count);
}

int Workers::Joining() {
    static int joining = Count();
    static int rounds = 0;
    if (Count() > 1 && ++rounds % kRoundsBetweenLooks == 0) {
        static CoreWatch& watch = *new CoreWatch;
        if (const auto busy = watch.OthersBusy()) joining = JoiningFor(Count(), *busy);
    }
    return joining;
}

void Workers::RunEverywhere(const std::function<void()>& work, int pieces) {
    const int joining = std::min(Joining(), pieces);
    if (joining <= 1) return work();
    // Never destroyed: its threads wait until the process ends.
    static Pool& pool = *new Pool(Count());
    pool.Run(work, joining - 1);
}

}  // namespace corvane::engine
