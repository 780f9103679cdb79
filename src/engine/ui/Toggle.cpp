/*
 * Switches a state on and off and keeps at most one toggle of a group on when one is switched on.
 * A click passes the group's rule, announces the use and calls Set, which turns the others off
 * before it shows and reports its own state. Groups store no selection: they search their toggles
 * for it each time.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/reflect/Serialize.h"
#include "engine/support/Clock.h"
#include "engine/support/MathUtil.h"

namespace corvane::engine {

REGISTER(Toggle);
REGISTER(ToggleGroup);

namespace {
constexpr float kSlideSeconds = 0.12f;
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState(false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    const auto group = GetComponentInParent<ToggleGroup>();
    // Clicking the selected toggle does nothing unless the group may be left with none on.
    if (isOn && group && !group->allowSwitchOff) return;
    Used().Invoke(*this);
    SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notifies) {
    // The state is stored before anything else runs, so a listener that sets the same value again
    // returns here.
    if (std::exchange(isOn, value) == value) return;
    const Ref<ToggleGroup> group = isOn ? GetComponentInParent<ToggleGroup>() : nullptr;
    if (group) {
        for (const Ref<Toggle>& other : group->Toggles()) {
            // Listeners run inside this call and may destroy toggles, hence the test of each one
            // here and of this one below.
            if (other && other != this) other->Set(false, notifies);
        }
    }
    if (!IsAlive()) return;
    ShowState(notifies && IsActiveAndEnabled());
    if (!notifies) return;
    onValueChanged(value);
    // Raised only for the toggle that went on, by when the others are off, so a change of
    // selection is reported once.
    if (group) group->onSelected(group->SelectedIndex());
}

void Toggle::ShowState(bool slides) {
    if (whenOn) whenOn->SetActive(isOn);
    if (whenOff) whenOff->SetActive(!isOn);
    if (page) page->SetActive(isOn);
    if (!knob) return;
    // The authored distance from the middle, on either side, is read once: a knob at -20 or 20
    // travels between those two.
    if (knobTravel == 0) knobTravel = std::abs(knob->Position().x);
    sliding.Stop();
    if (slides) {
        sliding = StartRoutine(SlideKnob());
    } else {
        knob->SetPosition({KnobTarget(), knob->Position().y});
    }
}

float Toggle::KnobTarget() const { return isOn ? knobTravel : -knobTravel; }

Routine Toggle::SlideKnob() {
    // Starts from wherever the knob is, so a slide that replaces another one does not jump.
    const Vec2 from = knob->Position();
    for (float t = 0; t < 1;) {
        co_await NextFrame();
        t = Clamp01(t + Clock::UnscaledDeltaTime() / kSlideSeconds);
        knob->SetPosition({Lerp(from.x, KnobTarget(), t), from.y});
    }
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
    auto toggles = GetComponentsInChildren<Toggle>(true);
    std::erase_if(toggles, [this](const Ref<Toggle>& toggle) {
        // Leaves out toggles that belong to a group nested inside this one.
        return toggle->GetComponentInParent<ToggleGroup>() != this;
    });
    return toggles;
}

Ref<Toggle> ToggleGroup::Selected() const {
    const int index = SelectedIndex();
    return index < 0 ? nullptr : Toggles()[index];
}

int ToggleGroup::SelectedIndex() const {
    const auto toggles = Toggles();
    const auto on = std::ranges::find_if(toggles, [](const auto& it) { return it->IsOn(); });
    return on == toggles.end() ? -1 : static_cast<int>(on - toggles.begin());
}

}  // namespace corvane::engine
