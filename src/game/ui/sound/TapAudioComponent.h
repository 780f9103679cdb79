#pragma once

#include "engine/input/PointerEvents.h"
#include "game/core/Core.h"
#include "game/core/ui/SoundIds.h"

namespace corvane::ui {

/// Sounds a click on its object's widget or button, if either of them reacts.
class TapAudioComponent : public Component, public IPointerClickHandler {
    COMPONENT(TapAudioComponent, Component, soundId)

public:
    void OnPointerClick(const PointerEvent&) override;

private:
    UISoundID soundId = UISoundID::ButtonTap;
};

}  // namespace corvane::ui
