/*
 * Requests `soundId` on a pointer click when the object's widget is in its interactive state or
 * its button is interactable; one of the two is enough.
 */
#include "game/ui/sound/TapAudioComponent.h"

#include "engine/ui/Button.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::ui {

REGISTER(TapAudioComponent);

void TapAudioComponent::OnPointerClick(const PointerEvent&) {
    Log::Debug("Sound", "[TapAudio]: " + Name());
    const auto widget = GetComponent<UIWidget>();
    const auto button = GetComponent<Button>();
    if ((widget && widget->State() == WidgetState::INTERACTIVE) ||
        (button && button->IsInteractable())) {
        PlaySound(soundId);
    }
}

}  // namespace corvane::ui
