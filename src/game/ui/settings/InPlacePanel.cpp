/*
 * Shows and hides the panel through its object's ScreenUIController; closing never destroys it, so
 * it can be reopened.
 */
#include "game/ui/settings/InPlacePanel.h"

#include "game/core/ui/ScreenUIController.h"

namespace corvane::ui {

REGISTER(InPlacePanel);

void InPlacePanel::Open() { Object()->GetOrAddComponent<ScreenUIController>()->Show(); }

void InPlacePanel::Close() { Object()->GetOrAddComponent<ScreenUIController>()->Close(false); }

}  // namespace corvane::ui
