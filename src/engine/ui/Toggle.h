#pragma once

#include <vector>

#include "engine/ui/Selectable.h"

namespace corvane::engine {

class ToggleGroup;

/// A switch, tick box or tab. It belongs to the nearest `ToggleGroup` above it.
class Toggle : public Selectable, public IPointerClickHandler {
    COMPONENT(Toggle, Selectable, isOn, Optional(whenOn), Optional(whenOff), Optional(knob),
              Optional(page))

public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Event<bool> onValueChanged;

protected:
    void OnEnable() override;
    void OnPointerClick(const PointerEvent&) override;

private:
    void Set(bool value, bool notifies);
    void ShowState(bool slides);
    Routine SlideKnob();
    float KnobTarget() const;

    bool isOn = false;
    Ref<GameObject> whenOn;
    Ref<GameObject> whenOff;
    Ref<Transform> knob;   ///< slides to its authored x when on, and to the opposite when off
    Ref<GameObject> page;  ///< shown while on: the page of a tab
    RoutineHandle sliding;
    float knobTravel = 0;
};

/// Keeps at most one of the toggles below it on.
class ToggleGroup : public Component {
    COMPONENT(ToggleGroup, Component, allowSwitchOff)

public:
    std::vector<Ref<Toggle>> Toggles() const;
    /// The toggle that is on, and its place among them: empty and -1 if there is none.
    Ref<Toggle> Selected() const;
    int SelectedIndex() const;
    void Select(int index) { Toggles().at(index)->SetIsOn(true); }

    bool allowSwitchOff = false;  ///< whether a tap may leave none on
    Event<int> onSelected;
};

}  // namespace corvane::engine
