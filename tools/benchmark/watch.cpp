// Loaded into a program under test (LD_PRELOAD) to see what it does from outside: when each
// picture reaches the window, when the thread that shows them goes to sleep and wakes, and how many
// threads it starts. With SIGUSR2 the showing thread stops sleeping, so a frame takes only as long
// as its work. Writes one line an event to the file named by BENCHMARK_LOG:
//   show SECONDS THREADS_STARTED [SAMPLES]   ·   sleep SECONDS   ·   wake SECONDS
//   press SECONDS
// where SECONDS is the monotonic clock, and `press` is a mouse button's press read by the program.
// With BENCHMARK_SAMPLES set, each picture sent to a window's memory is followed by its pixels at
// the points of a grid of 32 by 18 over the window, each as six hexadecimal digits, red first.

#include <SDL.h>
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
bool isSampling;

constexpr int kSampleColumns = 32;
constexpr int kSampleRows = 18;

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

/// The window's pixels at the grid's points, as the log writes them; empty if they cannot be read.
void Sample(SDL_Window* window, char* text) {
    *text = '\0';
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) return;
    char* end = text;
    *end++ = ' ';
    for (int row = 0; row < kSampleRows; ++row) {
        for (int column = 0; column < kSampleColumns; ++column) {
            const int x = (2 * column + 1) * surface->w / (2 * kSampleColumns);
            const int y = (2 * row + 1) * surface->h / (2 * kSampleRows);
            const auto* line = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            const Uint32 pixel = reinterpret_cast<const Uint32*>(line)[x];
            Uint8 red = 0, green = 0, blue = 0;
            SDL_GetRGB(pixel, surface->format, &red, &green, &blue);
            end += std::snprintf(end, 7, "%02x%02x%02x", red, green, blue);
        }
    }
}

void Shown(SDL_Window* window = nullptr) {
    showingThread = ThisThread();
    if (!logFile) return;
    static char samples[kSampleColumns * kSampleRows * 6 + 2];
    samples[0] = '\0';
    if (isSampling) Sample(window, samples);
    std::fprintf(logFile, "show %.6f %ld%s\n", Now(), threadsStarted.load(), samples);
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
    isSampling = std::getenv("BENCHMARK_SAMPLES") != nullptr;
    signal(SIGUSR2, [](int) { isUncapped = !isUncapped; });
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto* real = Real<int(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    Shown(window);
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto* real =
        Real<int(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    Shown(window);
    return result;
}

int SDL_PollEvent(SDL_Event* event) {
    static auto* real = Real<int(SDL_Event*)>("SDL_PollEvent");
    const int result = real(event);
    if (result && event && event->type == SDL_MOUSEBUTTONDOWN && logFile) {
        std::fprintf(logFile, "press %.6f\n", Now());
    }
    return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto* real = Real<void(SDL_Renderer*)>("SDL_RenderPresent");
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
