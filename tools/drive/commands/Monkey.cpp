// Random input, to find what no player was meant to do.

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/drive/Driver.h"

namespace corvane::drive {

namespace {

// The braces fix the order of the two draws, x before y, so the same stream gives the same point.
Vec2 AnyPoint(RandomStream& whim) {
    const Rect view = Screen::ViewRect();
    return {whim.Range(view.x, view.Right()), whim.Range(view.y, view.Bottom())};
}

// Takes the first object in shuffled order that has a tap point, and falls back to any point of
// the view if none has.
Vec2 AnyLivePoint(RandomStream& whim) {
    auto objects = EventSystem::Reactive();
    whim.Shuffle(objects);
    for (const auto& object : objects) {
        if (const auto point = EventSystem::TapPointOf(object)) return *point;
    }
    return AnyPoint(whim);
}

void DoAnything(Driver& driver) {
    RandomStream& whim = driver.whim;
    const int percent = whim.Range(0, 100);
    if (percent < 78) {
        driver.TapAt(AnyLivePoint(whim));
    } else if (percent < 85) {
        driver.TapAt(AnyPoint(whim));
    } else if (percent < 91) {
        // Drawn in a statement of its own, because the order in which arguments are evaluated is
        // not fixed and both points draw from the same stream.
        const Vec2 from = AnyLivePoint(whim);
        driver.Drag(from, AnyPoint(whim));
    } else if (percent < 96) {
        driver.Back();
    } else if (percent < 99) {
        Input::InjectText("Zoë 7");
    } else {
        driver.Suspend(whim.Range(1, 900));
    }
    // Cubing favours short waits: 0.5 becomes an eighth of a second, 0.9 about 0.73.
    const float haste = whim.Value();
    driver.Wait(haste * haste * haste);
}

// Zero or a negative count does nothing.
const Command monkey("monkey", [](Driver& driver, const Arguments& count) {
    for (int left = RoundToInt(count.Number(0)); left > 0; --left) DoAnything(driver);
});

}  // namespace

}  // namespace corvane::drive
