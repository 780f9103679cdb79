/*
 * Holds the game's time in one shared state that moves once a frame, and reads the system clocks
 * for dates and measuring. Advance feeds the whole real step to Skip, which moves real time and
 * the virtual date, and a capped step to the frame times. Once a virtual date is set, nothing here
 * returns to the system's date.
 */
#include "engine/support/Clock.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace corvane::engine {

namespace {

// In seconds; a longer gap, such as a suspend, counts as this much in the frame times.
constexpr double kLongestFrame = 1.0 / 3;

struct {
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    std::uint64_t frames = 0;
    std::optional<DateTime> virtualNow;
} state;

double Read(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

double Clock::Time() { return state.time; }
float Clock::DeltaTime() { return state.delta; }
float Clock::UnscaledDeltaTime() { return state.unscaledDelta; }
double Clock::RealTime() { return state.realTime; }
double Clock::UnscaledTime() { return state.unscaledTime; }
std::uint64_t Clock::FrameCount() { return state.frames; }
float Clock::TimeScale() { return state.scale; }
// A negative scale becomes 0, which stops game time while unscaled and real time go on.
void Clock::SetTimeScale(float scale) { state.scale = std::max(scale, 0.f); }

DateTime Clock::UtcNow() {
    return state.virtualNow ? *state.virtualNow : DateTime::FromUnixSeconds(Read(CLOCK_REALTIME));
}

TimeSpan Clock::UtcOffset() {
    if (state.virtualNow) return {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

// After 2 real seconds at scale 0.5, real time grows by 2, unscaled time by 1/3 and game time by
// 1/6.
void Clock::Advance(double realSeconds) {
    const double step = std::min(realSeconds, kLongestFrame);
    Skip(realSeconds);
    state.unscaledDelta = static_cast<float>(step);
    state.delta = state.unscaledDelta * state.scale;
    state.unscaledTime += step;
    state.time += step * state.scale;
    ++state.frames;
}

void Clock::UseVirtual(DateTime utcNow) { state.virtualNow = utcNow; }

void Clock::Skip(double seconds) {
    // Real time never goes back, though a negative value does move the virtual date back.
    state.realTime += std::max(seconds, 0.0);
    if (state.virtualNow) state.virtualNow = state.virtualNow->AddSeconds(seconds);
}

void Clock::MoveDate(double seconds) {
    if (state.virtualNow) state.virtualNow = state.virtualNow->AddSeconds(seconds);
}

double Clock::WallSeconds() { return Read(CLOCK_BOOTTIME); }

double Clock::WallSecondsSinceLaunch() {
    // The process's start, in ticks of the same clock since boot: the 22nd field of its stat.
    static const double launch = [] {
        std::ifstream file("/proc/self/stat");
        std::string stat((std::istreambuf_iterator<char>(file)), {});
        // The second field is the program's name in parentheses and may itself contain spaces or
        // parentheses, so counting starts after the last one. What follows ") " is field 3, which
        // is why the loop starts at 3.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {
        }
        const double ticks = std::strtod(field.c_str(), nullptr);
        // For example, 500000 ticks at 100 a second put the start 5000 seconds after boot.
        return ticks > 0 ? ticks / static_cast<double>(sysconf(_SC_CLK_TCK)) : Read(CLOCK_BOOTTIME);
    }();
    return WallSeconds() - launch;
}

}  // namespace corvane::engine
