/*
 * Sends taps and calls from code down one path, so both meet the same conditions.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Serialize.h"
#include "engine/ui/Text.h"

namespace corvane::engine {

REGISTER(Button);

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Comes before the button's own listeners.
    Used().Invoke(*this);
    onClick();
}

void Button::SetLabel(std::string text) {
    GetComponentInChildren<Text>(true)->SetText(std::move(text));
}

}  // namespace corvane::engine
