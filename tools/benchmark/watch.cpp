// Loaded into a program under test (LD_PRELOAD) to see what it does from outside: when each
// picture reaches the window, when the thread that shows them goes to sleep and wakes, and how many
// threads it starts. With SIGUSR2 the showing thread stops sleeping, so a frame takes only as long
// as its work. Writes one line an event to the file named by BENCHMARK_LOG:
//   show SECONDS THREADS_STARTED   ·   sleep SECONDS   ·   wake SECONDS
// where SECONDS is the monotonic clock.

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::FILE* logFile;
std::atomic<long> threadsStarted;
std::atomic<long> showingThread;
volatile sig_atomic_t isUncapped;

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long ThisThread() { return syscall(SYS_gettid); }

template <class Function>
Function* Real(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void Shown() {
    showingThread = ThisThread();
    if (logFile) std::fprintf(logFile, "show %.6f %ld\n", Now(), threadsStarted.load());
}

bool SkipsSleep() { return isUncapped && ThisThread() == showingThread; }

void Sleeps() {
    if (logFile && ThisThread() == showingThread) std::fprintf(logFile, "sleep %.6f\n", Now());
}

void Woke() {
    if (logFile && ThisThread() == showingThread) std::fprintf(logFile, "wake %.6f\n", Now());
}

__attribute__((constructor)) void Open() {
    if (const char* path = std::getenv("BENCHMARK_LOG")) logFile = std::fopen(path, "w");
    if (logFile) std::setvbuf(logFile, nullptr, _IOLBF, 0);
    signal(SIGUSR2, [](int) { isUncapped = !isUncapped; });
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(void* window) {
    static auto* real = Real<int(void*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    Shown();
    return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static auto* real = Real<int(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    Shown();
    return result;
}

void SDL_RenderPresent(void* renderer) {
    static auto* real = Real<void(void*)>("SDL_RenderPresent");
    real(renderer);
    Shown();
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
    static auto* real =
        Real<int(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    ++threadsStarted;
    return real(thread, attributes, start, argument);
}

int nanosleep(const timespec* duration, timespec* left) {
    static auto* real = Real<int(const timespec*, timespec*)>("nanosleep");
    if (SkipsSleep()) return 0;
    Sleeps();
    const int result = real(duration, left);
    Woke();
    return result;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* until, timespec* left) {
    static auto* real = Real<int(clockid_t, int, const timespec*, timespec*)>("clock_nanosleep");
    if (SkipsSleep()) return 0;
    Sleeps();
    const int result = real(clock, flags, until, left);
    Woke();
    return result;
}
}
