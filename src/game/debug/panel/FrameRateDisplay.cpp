/*
 * Counts frames and writes their average rate to the label about every half second of real time,
 * while the static Show and IsShown use `shown` to keep to a single display.
 */
#include "game/debug/panel/FrameRateDisplay.h"

#include <cmath>

#include "engine/ui/Text.h"

namespace corvane::debug {

REGISTER(FrameRateDisplay);

namespace {

constexpr double kSecondsPerReading = 0.5;

Ref<FrameRateDisplay> shown;

}  // namespace

void FrameRateDisplay::Show(bool isShown) {
    if (isShown == IsShown()) return;
    if (!isShown) return Destroy(shown->Object());
    shown = Template<FrameRateDisplay>("DebugFrameRate").Instantiate();
    DontDestroyOnLoad(shown.Get());
}

bool FrameRateDisplay::IsShown() { return static_cast<bool>(shown); }

void FrameRateDisplay::Update() {
    const double now = engine::Clock::RealTime();
    if (since < 0) since = now;
    ++frames;
    if (now - since < kSecondsPerReading) return;
    // Divides by the time that really passed: 31 frames in 0.51 seconds show as 61.
    label->SetText(Format("{0} FPS", std::lround(frames / (now - since))));
    frames = 0;
    since = now;
}

}  // namespace corvane::debug
