/*
 * Raises the configured `event` whenever the button reports a click.
 */
#include "game/ui/widgets/RaiseOnClick.h"

#include "game/core/flow/StateEvent.h"

namespace corvane::ui {

REGISTER(RaiseOnClick);

void RaiseOnClick::Awake() {
    button->onClick.Add(this, [this] { flow::Raise(event); });
}

}  // namespace corvane::ui
