// Loaded into the game by the benchmark (LD_PRELOAD): every flush to the disk, of a file or of a
// folder, is made BENCHMARK_FLUSH_MS milliseconds slower, as on a busy disk or a slow phone's
// flash, and one byte is added to the file BENCHMARK_FLUSHES for each, so that its size counts
// them. Each waits on the thread that asked for it, as a slow disk makes it wait.

#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int Counter() {
    static const int file = [] {
        const char* path = std::getenv("BENCHMARK_FLUSHES");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600) : -1;
    }();
    return file;
}

void Slower() {
    static const long milliseconds = [] {
        const char* setting = std::getenv("BENCHMARK_FLUSH_MS");
        return setting ? std::atol(setting) : 0L;
    }();
    if (Counter() >= 0) (void)!write(Counter(), "f", 1);
    if (milliseconds <= 0) return;
    timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

template <class Call>
Call Next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int file) {
    static const auto next = Next<int (*)(int)>("fsync");
    Slower();
    return next(file);
}

extern "C" int fdatasync(int file) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Slower();
    return next(file);
}
